// The simulated people of one room of one game, who sign in, meet in a room of their own and play, game after game.
#pragma once

#include <limits>
#include <mutex>

#include "bench/load/game_player.h"
#include "bench/load/tally.h"
#include "platform/async/clock.h"
#include "platform/async/random.h"
#include "platform/async/serial_queue.h"
#include "platform/net/peer.h"
#include "protocol/room_records.h"

namespace pelmix::bench {

struct Plan {
    static constexpr int Endless = std::numeric_limits<int>::max();

    Duration MoveGap{};  // From one move of a table to its next; with none, each moves as soon as he may.
    // A table starts no more games, and makes no more moves, than these in all.
    int Games = Endless;
    int Moves = Endless;
    bool Renames = false;  // With each move its player changes his name, which gives the server something to store.
};

// Each player acts only on what he himself was sent. Any thread may call it.
class Table {
public:
    // The name makes the device ids and the room ids. The game must outlive the table, and `thinking`, where the
    // players' long work runs, must be stopped before the table ends.
    Table(std::string name, const BenchGame& game, Clock& clock, Executor& timers, Executor& thinking, Random random);

    const BenchGame& Game() const { return _game; }
    int People() const { return _game.People; }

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
    enum class Stage { Idle, Opening, Seating, Playing };

    struct Player {
        PeerPtr Peer;
        bool SignedIn = false;
        Net_Profile Profile;
        Standing Confirmed;
        int RenamesSent = 0;

        // Of the present game.
        std::unique_ptr<GamePlayer> Game;
        int Views = 0;        // Game records that he was sent.
        bool Stayed = false;  // He has been there from the start, and is still.
        bool IsBackInRoom = false;
        bool WasCalledOff = false;        // The room came back to him without the game's result.
        bool IsReturning = false;         // He has come back to the game, which the server has not given him yet.
        std::optional<int> LevelAtStart;  // At the game, as the room showed it to its members.
        int UnseenResults = 0;            // Of games that counted wins, those whose end the room did not show him.
        std::vector<AnyRecord> Waiting;   // His latest moves, until the table's pace lets them go.
        bool IsSendPlanned = false;
        std::optional<Duration> MovedAt;  // Of the first of his moves that no game record has answered yet.
        int Unanswered = 0;
        int Round = 0;  // Counts his connections and games: long work of an earlier one is dropped.
    };

    void OnSignedIn(Player& player, const Net_Profile& profile);
    void OnRoom(Player& player, const RoomRecord& room);
    void OnGameData(Player& player, const AnyRecord& data, bool isResumed);
    void CountMove(Player& player);
    void CountUntimedMove();
    void CountRobotMoves(int moves);
    void TakeFaults(Player& player);
    void Think(Player& player, GamePlayer::LongWork work);

    void OpenRoom();
    void TakeSeats();
    void PressStart(const RoomRecord& room);
    void NoteLevels(const RoomRecord& room);
    void FinishGame(const Player& witness, const RoomRecord& room);
    bool CountsWins() const;
    void Offer(Player& player, std::vector<AnyRecord> moves);
    void SendMoves(Player& player);
    void StartTicks();
    void Tick(int round);
    void Send(const Player& player, const AnyRecord& record);
    Net_UpdateRoom RoomAction(RoomActionType action, const Net_Profile& profile, int seat) const;

    const std::string _name;
    const BenchGame& _game;
    Clock& _clock;
    Executor& _timers;
    SerialQueue _thoughts;  // The players' long work, one piece at a time and in order.

    mutable std::mutex _mutex;
    Random _random;
    Plan _plan{.Games = 0};
    std::vector<Player> _players;
    Stage _stage = Stage::Idle;
    std::string _roomId;
    bool _isStartPressed = false;
    int _ticks = 0;  // Games whose ticks have begun: a former game's ticks stop when the next begins.
    Duration _nextMoveAt{};
    Duration _lastNewsAt{};  // When the room last changed, or a game record came.
    int _movesSent = 0;
    Tally _tally;
    std::optional<Sample> _sample;
    bool _recordsTraffic = false;
};

}  // namespace pelmix::bench
