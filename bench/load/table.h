// Four simulated players who sign in, meet in a room of their own and play Hokm, game after game.
#pragma once

#include <array>
#include <limits>
#include <mutex>

#include "bench/load/tally.h"
#include "games/cards/hokm/rules.h"
#include "platform/async/clock.h"
#include "platform/async/random.h"
#include "platform/net/peer.h"
#include "protocol/room_records.h"

namespace pelmix::bench {

struct Plan {
    static constexpr int Endless = std::numeric_limits<int>::max();

    Duration MoveGap{};  // From one move of a table to its next; with none, each moves as soon as he may.
    int PointsToWin = 1;
    // A table starts no more games, and makes no more moves, than these in all.
    int Games = Endless;
    int Moves = Endless;
    bool Renames = false;  // With each move its player changes his name, which gives the server something to store.
};

// Each player acts only on what he himself was sent. Any thread may call it.
class Table {
public:
    // The name makes the device ids and the room ids.
    Table(std::string name, Clock& clock, Executor& timers, Random random);

    // Gives the seat a connection, or none. What the former one still brings is ignored.
    void Attach(int seat, PeerPtr peer);
    void OnConnected(int seat);
    void OnDisconnected(int seat, const PeerPtr& peer, std::string_view reason);
    void OnRecord(int seat, const PeerPtr& peer, const AnyRecord& record, std::string_view payload);

    void Follow(const Plan& plan);

    void AddTo(Tally& total) const;
    // What the server has told the player that it has done.
    Standing Confirmed(int seat) const;
    // The most that it can have done.
    Standing Possible(int seat) const;
    // What it showed him when he last signed in.
    Standing Shown(int seat) const;

    void BeginSample(bool withTraffic);
    void EndSample(Sample& total);

private:
    using View = hokm::Net_HokmCompleteGir;
    enum class Stage { Idle, Opening, Seating, Playing };

    struct Player {
        PeerPtr Peer;
        bool SignedIn = false;
        Net_Profile Profile;
        Standing Confirmed;
        int RenamesSent = 0;

        // Of the present game.
        View Seen;
        int Views = 0;
        size_t Story = 0;     // A hash of all that he saw of the table.
        bool Stayed = false;  // He has been there from the start, and is still.
        bool IsBackInRoom = false;
        std::optional<Duration> MovedAt;
        std::string Choice;
    };

    void OnSignedIn(Player& player, const Net_Profile& profile);
    void OnRoom(Player& player);
    void OnView(Player& player, const View& view, bool isResumed);
    void CountMove(Player& player, const View& answer);

    void OpenRoom();
    void TakeSeats();
    void FinishGame(const Player& witness);
    void ConsiderMove(Player& player);
    void Move(Player& player);
    void Send(const Player& player, const AnyRecord& record);

    const std::string _name;
    Clock& _clock;
    Executor& _timers;

    mutable std::mutex _mutex;
    Random _random;
    Plan _plan{.Games = 0};
    std::array<Player, hokm::SeatCount> _players;
    Stage _stage = Stage::Idle;
    std::string _roomId;
    Duration _nextMoveAt{};
    int _movesSent = 0;
    Tally _tally;
    std::optional<Sample> _sample;
    bool _recordsTraffic = false;
};

}  // namespace pelmix::bench
