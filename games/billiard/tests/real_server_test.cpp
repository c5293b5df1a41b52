// Matches against the server's robot, over UDP against the real server: a quick match played to its end, and the
// rooms that answer while a robot thinks.
#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <set>
#include <thread>

#include "games/billiard/play.h"
#include "games/billiard/records.h"
#include "games/billiard/server.h"
#include "platform/async/random.h"
#include "platform/async/virtual_loop.h"
#include "protocol/room_records.h"
#include "protocol/room_settings.h"
#include "server/hub/server_code.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/room_context.h"
#include "testing/server/test_server.h"

namespace pelmix::billiard {
namespace {

using namespace decimal_literals;

GameCatalog OnlyBilliard() {
    return GameCatalog({ServerEntry()});
}

// Returns when the server has done all that was sent or is due: the rooms' work and the robots' thoughts, which come
// back to their rooms, until neither has any left; and their answers have arrived.
void Settle(TestServer& server, ScriptedClient& client) {
    client.Sync();
    const ThreadPool& thinking = server.Code().RobotThinking();
    do {
        // The pool tells of no event: it is looked at until it has nothing to do.
        while (!thinking.IsIdle()) std::this_thread::sleep_for(1ms);
        for (const RoomPtr& room : server.Code().Rooms().Context().Registry.AllSessions()) {
            std::promise<void> done;
            const std::future<void> served = done.get_future();
            // The promise ends with the action, whether that runs or is dropped.
            room->Run([done = std::move(done)] {});
            served.wait();
        }
    } while (!thinking.IsIdle());
    client.Sync();
}

TEST(BilliardOnRealServer, AQuickMatchAgainstTheRobotPlaysToItsEnd) {
    VirtualLoop time;
    TestServer server({.Time = &time, .Games = OnlyBilliard});
    const auto client = server.LogIn("breaker");
    constexpr char RoomId[] = "7001";
    client->Send(Net_primaryRoom{.roomType = GameKey,
                                 .Mode = RoomMode::QuickStart,
                                 .Modir = client->UserId(),
                                 .Roomid = RoomId,
                                 .PlayerGameCapacity = 2,
                                 .IntList = {30}});
    client->Sync();

    std::vector<server_action::TurnChange> turns;
    std::optional<server_action::GameEnded> ended;
    int myIndex = -1, shots = 0;
    const auto strike = [&](const simphys::Vector2& cue, float angle) {
        const client_action::Strike record{cue, angle, 0.4f, {}, {}};
        client->Send(Net_BilliardData{.ClientMessage = BilliardClientMessage{
                                          client->UserId(), RoomId, BilliardClientAction::Strike, ActionText(record)}});
    };
    // Forty minutes of the game's time in beats of half a second, each once the server has done all that the last one
    // brought: the rooms' queues and the robot's thinking, whose budget is on this clock too.
    for (int beat = 0; beat < 4800 && !ended; ++beat) {
        time.Advance(500ms);
        Settle(server, *client);
        for (const auto& data : client->Received<Net_RoomOrGameData>()) {
            const Net_BilliardData* carrier = data.GameData.As<Net_BilliardData>();
            if (!carrier || !carrier->ServerMessage) continue;
            const BilliardServerMessage& message = *carrier->ServerMessage;
            myIndex = message.ClientIndex;
            if (message.Action == BilliardServerAction::GameEnded)
                ended = ReadAction<server_action::GameEnded>(message.ActionData);
            if (message.Action != BilliardServerAction::TurnChange) continue;
            turns.push_back(*ReadAction<server_action::TurnChange>(message.ActionData));
            const server_action::TurnChange& turn = turns.back();
            if (turn.CurrentTurn != myIndex) continue;
            // A few shots, then he lets his time run out, as he does with the cue ball in hand away from the kitchen.
            const bool mayStrike = !turn.CanMoveCue || turn.CueBallPosition.Y <= -384.5_dec;
            if (mayStrike && ++shots <= 4) strike(turn.CueBallPosition, beat % 2 ? 80.0f : 100.0f);
        }
        client->ClearInbox();
    }
    ASSERT_TRUE(ended) << "the match did not end";
    ASSERT_FALSE(turns.empty());
    EXPECT_EQ(turns.front().CurrentTurn, 0);
    EXPECT_EQ(turns.front().TimerTime, 30);
    EXPECT_TRUE(turns.front().IsBreaking);
    EXPECT_GT(turns.size(), 2u);
}

// Robots' thoughts, held on the thinking pool until the test lets them go on; the strikes' replays run free.
class ThinkingGate {
public:
    // Runs on the thinking pool at the start of a thought of the robot in that room.
    void Enter(const std::string& roomId) {
        std::unique_lock lock(_mutex);
        _thinking.insert(roomId);
        _changed.notify_all();
        _changed.wait(lock, [&] { return _open; });
        _thinking.erase(roomId);
    }
    // True once the robot of that room is thinking, held; false when it did not begin in 30 s.
    bool AwaitThinking(const std::string& roomId) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(30), [&] { return _thinking.contains(roomId); });
    }
    bool IsThinking(const std::string& roomId) {
        const std::scoped_lock lock(_mutex);
        return _thinking.contains(roomId);
    }
    void Open() {
        const std::scoped_lock lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    void Close() {
        const std::scoped_lock lock(_mutex);
        _open = false;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::set<std::string> _thinking;
    bool _open = true;
};

ThinkingGate Gate;

// Billiard as the server plays it, but for its robots' thoughts, which pass the gate first.
struct GatedTurns : BilliardTurns {
    static OffQueueRun<State> OffQueue(State& state, const std::string& key, Random& chance) {
        OffQueueRun<State> run = BilliardTurns::OffQueue(state, key, chance);
        if (key == ReplayRun) return run;
        return [run = std::move(run), roomId = state.RoomId] {
            Gate.Enter(roomId);
            return run();
        };
    }
};

GameCatalog GatedBilliard() {
    GameServerEntry entry = ServerEntry();
    entry.Create = [](const GameContent&) -> std::unique_ptr<IGameServer> {
        return std::make_unique<TurnGame<GatedTurns>>();
    };
    return GameCatalog({std::move(entry)});
}

// The gate shut for as long as it lives; declared after the server, so that it opens before the server stops.
struct ShutGate {
    ShutGate() { Gate.Close(); }
    ~ShutGate() { Gate.Open(); }
};

// A person alone against the robot, in a room of his own, as a quick start seats him.
struct RobotGame {
    std::unique_ptr<ScriptedClient> Client;
    std::string RoomId;

    RobotGame(TestServer& server, const std::string& device, std::string roomId)
        : Client(server.LogIn(device)), RoomId(std::move(roomId)) {
        Client->Send(Net_primaryRoom{.roomType = GameKey,
                                     .Mode = RoomMode::QuickStart,
                                     .Modir = Client->UserId(),
                                     .Roomid = RoomId,
                                     .PlayerGameCapacity = 2,
                                     .IntList = {30}});
        Client->Sync();
    }
    void Tell(BilliardClientAction action, std::string text) {
        Client->Send(Net_BilliardData{.ClientMessage =
                                          BilliardClientMessage{Client->UserId(), RoomId, action, std::move(text)}});
    }
    // The next of the game's messages that does this.
    BilliardServerMessage Expect(BilliardServerAction action) {
        return *Client
                    ->Expect<Net_RoomOrGameData>([&](const Net_RoomOrGameData& data) {
                        const Net_BilliardData* carrier = data.GameData.As<Net_BilliardData>();
                        return carrier && carrier->ServerMessage && carrier->ServerMessage->Action == action;
                    })
                    .GameData.As<Net_BilliardData>()
                    ->ServerMessage;
    }
    // The robot aims or strikes.
    bool RobotMoved() const {
        for (const Net_RoomOrGameData& data : Client->Received<Net_RoomOrGameData>()) {
            const Net_BilliardData* carrier = data.GameData.As<Net_BilliardData>();
            if (carrier && carrier->ServerMessage &&
                (carrier->ServerMessage->Action == BilliardServerAction::StrikeUpdate ||
                 carrier->ServerMessage->Action == BilliardServerAction::Strike))
                return true;
        }
        return false;
    }
    // A move that the room's queue answers at once, whatever the turn: the state again.
    void AskForTheTable() {
        Tell(BilliardClientAction::RequestInitialize, "{}");
        Expect(BilliardServerAction::Initialize);
    }
    void VoteToCancel() {
        Client->Send(Net_UpdateRoom{
            .ActionType = RoomActionType::RequestCancel, .Profile = Client->Profile(), .roomid = RoomId});
        Client->Expect<Net_UpdateRoom>([](const Net_UpdateRoom& update) {
            return update.ActionType == RoomActionType::RequestCancel ||
                   update.ActionType == RoomActionType::CancelRequest;
        });
    }
    // Plays his turns with soft strikes until the robot's turn begins.
    void PlayUntilTheRobotsTurn() {
        for (;;) {
            const BilliardServerMessage message = Expect(BilliardServerAction::TurnChange);
            const auto turn = ReadAction<server_action::TurnChange>(message.ActionData);
            if (turn->CurrentTurn != message.ClientIndex) return Client->ClearInbox();
            const client_action::Strike strike{turn->CueBallPosition, 90, 0.35f, {}, {}};
            Tell(BilliardClientAction::Strike, ActionText(strike));
        }
    }
};

// Robots think on threads of their own: while a robot is still thinking, its own room answers a cancel vote and
// another room answers its moves, and the robot's move comes after those answers.
TEST(BilliardOnRealServer, WhileARobotThinksItsRoomAndOthersAnswer) {
    TestServer server({.Games = GatedBilliard});
    const ShutGate shut;
    RobotGame other(server, "prober", "7100");
    RobotGame game(server, "player", "7200");
    game.PlayUntilTheRobotsTurn();
    ASSERT_TRUE(Gate.AwaitThinking(game.RoomId)) << "the robot did not begin to think";

    game.VoteToCancel();
    other.AskForTheTable();
    EXPECT_TRUE(Gate.IsThinking(game.RoomId));
    EXPECT_FALSE(game.RobotMoved()) << "the robot moved before it had thought";

    Gate.Open();
    game.Expect(BilliardServerAction::Strike);
}

}  // namespace
}  // namespace pelmix::billiard
