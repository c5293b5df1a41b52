// One simulated person's side of one game. The table around him signs him in, seats him and starts the game; he is
// shown every game record that his seat is sent, and answers with moves of his own, made from that alone, as a person
// would make them from what his phone shows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/async/clock.h"
#include "platform/async/random.h"
#include "platform/json/record.h"
#include "protocol/room_records.h"

namespace pelmix::bench {

// Who a player is, at which table.
struct PlayerContext {
    std::string UserId;
    std::string RoomId;
    int Seat = 0;  // Of the room's seats, counted as the room counts them.
    uint64_t Seed = 0;
};

class GamePlayer {
public:
    virtual ~GamePlayer() = default;

    // A record of the running game that he was sent, in order; `isResumed` when it is the whole state that a returning
    // player is sent. Gives the moves he makes now, in order, each a record as the game's client would send it: usually
    // none, or one when it is his turn.
    virtual std::vector<AnyRecord> OnGameData(const AnyRecord& data, bool isResumed) = 0;

    // Every `BenchGame::TickPeriod` while the game runs (`now` on the table's clock), for games played against the
    // clock rather than by turns.
    virtual std::vector<AnyRecord> OnTick(Duration /*now*/) { return {}; }

    // What he was shown that was not his to see, or that cannot be; one line a fault. Taken once.
    virtual std::vector<std::string> TakeFaults() { return {}; }

    // Once the game is over: whether he was among its winners.
    virtual bool Won() const { return false; }

    // A digest of what he was shown that every player of the table is shown alike. The table compares those of the
    // players who were there from the start to the end; zero compares equal.
    virtual size_t Story() const { return 0; }

    // Moves of his that came too late: the server had made another in his place. Taken once.
    virtual int TakeLateMoves() { return 0; }

    // Moves of the room's robots that he was shown, which the server judged and played as it does anybody's. Only the
    // first seat counts them, so that each is counted once. Taken once.
    virtual int TakeRobotMoves() { return 0; }

    // Whether the server answers `move` as soon as it has judged it. A move that the game answers later by its own
    // rules (a vote counted once the last is in, cards passed or laid aside by all together, a night's action shown
    // at dawn) is counted but not timed: what it waits for is no delay of the server's.
    virtual bool IsAnsweredAtOnce(const AnyRecord& /*move*/) const { return true; }

    // Work that takes too long for the threads that bring every table its records, such as a strike played out to
    // rest: it touches nothing of the player's, runs on the bench's own threads, and gives the moves that he makes
    // once it is done. They are offered in the order of the records that asked for them, unless a newer record has
    // come meanwhile, on which he decides again. Taken once, after each record.
    using LongWork = std::function<std::vector<AnyRecord>()>;
    virtual LongWork TakeLongWork() { return {}; }
};

// What the families' players keep alike: the faults that they note, whether they won, the story that a table's players
// see alike, and the moves that came too late.
class SimulatedPlayer : public GamePlayer {
public:
    explicit SimulatedPlayer(const PlayerContext& context) : _context(context), _random(context.Seed) {}

    std::vector<std::string> TakeFaults() final { return std::exchange(_faults, {}); }
    bool Won() const override { return _won; }
    size_t Story() const final { return _story; }
    int TakeLateMoves() final { return std::exchange(_lateMoves, 0); }
    int TakeRobotMoves() final { return std::exchange(_robotMoves, 0); }

protected:
    const std::string& Me() const { return _context.UserId; }
    const std::string& RoomId() const { return _context.RoomId; }
    Random& Chance() { return _random; }
    void Fault(std::string line) { _faults.push_back(std::move(line)); }
    void SetWon(bool won) { _won = won; }
    // Folds into the story a part of what every player of the table is shown alike.
    void AddToStory(size_t part) { _story = _story * 1000003 ^ std::hash<size_t>()(part); }
    void AddToStory(std::string_view text) { AddToStory(std::hash<std::string_view>()(text)); }
    void CountLateMove() { ++_lateMoves; }
    void CountRobotMove(int moves = 1) { _robotMoves += _context.Seat == 0 ? moves : 0; }

    const PlayerContext _context;
    Random _random;
    bool _won = false;

private:
    std::vector<std::string> _faults;
    size_t _story = 0;
    int _lateMoves = 0;
    int _robotMoves = 0;
};

// The robots that a room's maker seats have user ids that begin so.
inline constexpr std::string_view RobotIdPrefix = "robot1x-";
inline bool IsRobotId(std::string_view userId) {
    return userId.starts_with(RobotIdPrefix);
}

// How a table of one game is made up and played.
struct BenchGame {
    std::string Key;             // The rooms' `roomType`.
    int People = 2;              // Simulated players, seated from seat 0 up; the first of them makes the room.
    int Robots = 0;              // Robots that the room's maker seats after them.
    int Weight = 1;              // This game's share of a lobby's tables, against the others'.
    bool StartedByHand = false;  // The room's maker presses start once every seat is taken and ready.
    // The game's own settings of a new room; the table fills in its id, type, maker and capacity afterwards.
    std::function<void(Net_primaryRoom&)> Settings;
    std::function<std::unique_ptr<GamePlayer>(const PlayerContext&)> MakePlayer;
    // How often `OnTick` is called while the game runs; zero for never.
    Duration TickPeriod{};
    // Its games all end with a result, so that one called off (by a draw, a vote or a walk-out) is a fault.
    bool EndsWithResult = false;
};

// Each family of games lists its own; `BenchGames` puts them together.
std::vector<BenchGame> HokmBenchGames();
// Hokm, whose games end at this many points.
BenchGame HokmToPoints(int points);
std::vector<BenchGame> CardBenchGames();
std::vector<BenchGame> BoardBenchGames();
std::vector<BenchGame> ActionBenchGames();
std::vector<BenchGame> RoleBenchGames();

// Every game that simulated players can play, in the lobby's order.
const std::vector<BenchGame>& BenchGames();
const BenchGame* FindBenchGame(std::string_view key);

}  // namespace pelmix::bench
