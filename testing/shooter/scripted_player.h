// A scripted headless player of a running match, speaking the real client's wire: he spawns at his team's side,
// walks to and fro at a runner's pace with the client's snapshot 20 times a second, fires the rifle at its rate at the
// enemy players and bots he has been told of, reports the hits on the players as the rifle's client does, and when
// the server counts his death he takes his body away and spawns again after the respawn time.
#pragma once

#include <map>
#include <string>

#include "shooter/net/copy_motion.h"
#include "testing/shooter/shooter_probe.h"

namespace pelmix {

class ScriptedPlayer {
public:
    struct Point {
        float X = 0, Y = 0, Z = 0;
    };

    ScriptedPlayer(const Clock& clock, const std::string& nick, uint64_t seed, int32_t team);

    ShooterProbe& Probe() { return _probe; }
    int32_t Team() const { return _team; }
    // One step of his play at this moment (in seconds, from any start); he plays while the server says that the match
    // does.
    void Play(double now);

    int Spawns() const { return _spawns; }
    int Deaths() const { return _deaths; }
    int Shots() const { return _shots; }
    int HitsReported() const { return _hits; }
    // The largest difference that a snapshot showed between where his copy of another player stood, moved on as a
    // client's copy is between snapshots, and where the snapshot put him.
    float LargestCorrection() const { return _largestCorrection; }

private:
    struct Seen {
        int32_t Team = 0;
        Point Place;
    };
    void Spawn(double now);
    void Walk(double now);
    void Fire();
    void ReadArrivals();
    void TakeSnapshot(const shooter::PropertyTable& table);
    int32_t ServerDeaths() const;
    int32_t View() const { return _probe.Actor() * 100000 + 1000 + _life; }

    ShooterProbe _probe;
    int32_t _team;
    uint64_t _seed;
    int32_t _life = 0;
    bool _inPlay = false;
    bool _alive = false;
    double _respawnAt = 0;
    double _nextSnapshot = 0;
    double _nextShot = 0;
    double _spawnedAt = 0;
    int32_t _deathsCounted = 0;
    int32_t _snapshot = 0;
    Point _place;
    std::map<int32_t, Seen> _players;  // Other players' live views.
    std::map<int32_t, shooter::CopyMotion> _copies;
    float _largestCorrection = 0;
    struct BotSeen {
        Point Place;
        double At = 0;
    };
    std::map<int32_t, BotSeen> _bots;
    double _now = 0;
    int _spawns = 0, _deaths = 0, _shots = 0, _hits = 0;
};

}  // namespace pelmix
