// Which of the others' poses each receiver is sent, and how often. A player's snapshot and a bot's pose go to a
// receiver at the full rate while their owner is near him or has fought him lately, at lower rates farther away, and
// at the lowest while the level stands between them; what is not due is dropped, so the one that goes is always the
// newest. Sight is asked of the server's own level once for a pair of coarse cells and kept. The server's own state
// of every player stays at the rate that its owner sends: only what it forwards is thinned.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>

#include "shooter/net/property_table.h"

namespace pelmix::shooter {

// The game data's rates and distances of the forwarding.
struct InterestSettings {
    // Within this distance a player's movement is read: his poses come at the near rate.
    float NearDistance = 8;
    // Up to this distance they come at the middle rate, beyond it at the far rate.
    float MiddleDistance = 25;
    // Poses a second. The full rate is that of a fight, and of a receiver whose place is not known yet.
    double FullRate = 20;
    // Near and not fighting: the copy goes on at the last pose's velocity between two, which a walk keeps to.
    double NearRate = 10;
    double MiddleRate = 4;
    double FarRate = 2;
    // Beyond the near distance with the level between the two.
    double HiddenRate = 1;
    // One whom the receiver hurt this recently, or a bot that hurt him, is at the full rate wherever he is.
    double CombatSeconds = 0.5;
    // The side of the cells of the cached sight, in metres.
    float SightCell = 4;
};

enum class InterestRate : uint8_t { Full, Middle, Far, Hidden };
constexpr size_t InterestRateCount = 4;

class SnapshotInterest {
public:
    // Whether the level leaves the line between two points clear.
    using SightTest = std::function<bool(const Vector3& from, const Vector3& to)>;

    SnapshotInterest() = default;
    void Configure(const InterestSettings& settings, SightTest sees);

    // The one who is seen or who receives: a player by his actor, a bot by its view.
    static int32_t KeyOfView(int32_t viewId);

    // Where a player or bot is now; a receiver whose place is unknown is sent everything at the full rate.
    void NotePosition(int32_t key, const Vector3& position, double now);
    // The receiver fights the subject: he hurt it, or a bot hurt him. What he aims at is what his client judges his
    // hits on, so its poses come to him at the full rate; the one he hurt sees him at his own rate until he answers.
    void NoteCombat(int32_t receiver, int32_t subject, double now);
    // A new body of that key: the next pose goes to everybody at once.
    void NoteSpawn(int32_t key);
    // A new level: what the sight of the last one said is no longer true.
    void ClearSight();

    // The rate at which the receiver gets the subject's poses now.
    InterestRate RateFor(int32_t receiver, int32_t subject, double now);
    // Whether a pose of the subject goes to the receiver now; counted by its rate when it goes, as held when not.
    bool Take(int32_t receiver, int32_t subject, double now);

    // Poses forwarded since the start by rate, the players' and the bots' apart, and those held back.
    using Counts = std::array<uint64_t, InterestRateCount>;
    const Counts& PlayersForwarded() const { return _forwarded[0]; }
    const Counts& BotsForwarded() const { return _forwarded[1]; }
    uint64_t Held() const { return _held; }
    size_t SightCacheSize() const { return _sight.size(); }
    // Forgets pairs and places not heard of for a while, so that a long match holds no more than its players need.
    void Prune(double now);

private:
    struct Place {
        Vector3 Position;
        double At = 0;
    };
    struct Pair {
        double LastSent = -1e9;
        double LastUsed = 0;
        double LastCombat = -1e9;
    };
    static uint64_t PairKey(int32_t a, int32_t b);
    Pair& PairOf(int32_t receiver, int32_t subject);
    bool Sees(const Vector3& from, const Vector3& to);
    double IntervalOf(InterestRate rate) const;
    bool Fighting(const Pair& pair, double now) const;
    bool Placed(int32_t key) const;

    InterestSettings _settings;
    SightTest _sees;
    std::unordered_map<int32_t, Place> _places;
    std::unordered_map<uint64_t, Pair> _pairs;
    using CellPair = std::pair<uint64_t, uint64_t>;
    struct CellPairHash {
        size_t operator()(const CellPair& pair) const {
            return std::hash<uint64_t>{}(pair.first * 0x9E3779B97F4A7C15ull ^ pair.second);
        }
    };
    // By the two cells; true when clear.
    std::unordered_map<CellPair, bool, CellPairHash> _sight;
    std::array<Counts, 2> _forwarded{};
    uint64_t _held = 0;
};

}  // namespace pelmix::shooter
