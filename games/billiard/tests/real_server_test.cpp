// A quick match against the server's robot, over UDP against the real server, played to its end.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "games/billiard/records.h"
#include "games/billiard/server.h"
#include "platform/async/random.h"
#include "platform/async/virtual_loop.h"
#include "platform/log/log.h"
#include "protocol/room_records.h"
#include "protocol/room_settings.h"
#include "testing/server/test_server.h"

namespace pelmix::billiard {
namespace {

using namespace decimal_literals;

GameCatalog OnlyBilliard() {
    return GameCatalog({ServerEntry()});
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
    // Twenty minutes of the game's time on his own turns, in beats that leave the server's threads time to keep up.
    // The robot's turns have no timer and wait for its thinking on the server's threads, so they count in real
    // time, which a loaded machine makes longer: two minutes in all.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    for (int beat = 0; beat < 2400 && !ended && std::chrono::steady_clock::now() < deadline;) {
        if (turns.empty() || turns.back().CurrentTurn == myIndex) ++beat;
        time.Advance(500ms);
        std::this_thread::sleep_for(3ms);
        client->Sync();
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

// A person alone against the robot, in a room of his own, as a quick start seats him.
struct RobotGame {
    std::unique_ptr<ScriptedClient> Client;
    std::string RoomId;
    pelmix::Random Chance{0};

    RobotGame(TestServer& server, const std::string& device, std::string roomId)
        : Client(server.LogIn(device)), RoomId(std::move(roomId)), Chance(std::hash<std::string>()(device)) {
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
    // A move that the room's queue answers at once, whatever the turn: the state again.
    std::chrono::duration<double, std::milli> AskForTheTable() {
        const auto sent = std::chrono::steady_clock::now();
        Tell(BilliardClientAction::RequestInitialize, "{}");
        Client->Expect<Net_RoomOrGameData>([](const Net_RoomOrGameData& data) {
            const Net_BilliardData* carrier = data.GameData.As<Net_BilliardData>();
            return carrier && carrier->ServerMessage &&
                   carrier->ServerMessage->Action == BilliardServerAction::Initialize;
        });
        return std::chrono::steady_clock::now() - sent;
    }
    std::chrono::duration<double, std::milli> VoteToCancel() {
        const auto sent = std::chrono::steady_clock::now();
        Client->Send(Net_UpdateRoom{
            .ActionType = RoomActionType::RequestCancel, .Profile = Client->Profile(), .roomid = RoomId});
        Client->Expect<Net_UpdateRoom>([](const Net_UpdateRoom& update) {
            return update.ActionType == RoomActionType::RequestCancel ||
                   update.ActionType == RoomActionType::CancelRequest;
        });
        return std::chrono::steady_clock::now() - sent;
    }
    // Plays his turns with soft strikes; true when the robot's turn has just begun.
    bool PlayOn() {
        bool robotsTurn = false;
        for (const Net_RoomOrGameData& data : Client->Received<Net_RoomOrGameData>()) {
            const Net_BilliardData* carrier = data.GameData.As<Net_BilliardData>();
            if (!carrier || !carrier->ServerMessage) continue;
            const BilliardServerMessage& message = *carrier->ServerMessage;
            if (message.Action != BilliardServerAction::TurnChange) continue;
            const auto turn = ReadAction<server_action::TurnChange>(message.ActionData);
            if (turn->CurrentTurn != message.ClientIndex) {
                robotsTurn = true;
                continue;
            }
            const client_action::Strike strike{
                turn->CueBallPosition, static_cast<float>(Chance.NextDouble() * 360), 0.35f, {}, {}};
            Tell(BilliardClientAction::Strike, ActionText(strike));
        }
        Client->ClearInbox();
        return robotsTurn;
    }
};

double Percentile(std::vector<double> values, double fraction) {
    std::ranges::sort(values);
    return values.empty() ? 0 : values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// Robots think on threads of their own: ten robot games at once leave another room's moves as fast as before, and a
// robot's own room answers a cancel vote at once while it thinks. The figures are logged.
TEST(BilliardOnRealServer, RobotsThinkingElsewhereLeaveEveryRoomResponsive) {
    TestServer server({.Games = OnlyBilliard});
    RobotGame probe(server, "prober", "7100");
    const auto probeFor = [&](std::chrono::milliseconds span) {
        std::vector<double> times;
        for (const auto end = std::chrono::steady_clock::now() + span; std::chrono::steady_clock::now() < end;) {
            times.push_back(probe.AskForTheTable().count());
            probe.Client->ClearInbox();
            std::this_thread::sleep_for(20ms);
        }
        return times;
    };
    const std::vector<double> before = probeFor(2s);

    std::vector<std::unique_ptr<RobotGame>> games;
    for (int i = 0; i < 10; ++i)
        games.push_back(std::make_unique<RobotGame>(server, "player" + std::to_string(i), std::to_string(7200 + i)));
    std::vector<double> during, votes;
    for (const auto end = std::chrono::steady_clock::now() + 12s; std::chrono::steady_clock::now() < end;) {
        for (const auto& game : games)
            if (game->PlayOn()) votes.push_back(game->VoteToCancel().count());
        during.push_back(probe.AskForTheTable().count());
        probe.Client->ClearInbox();
        std::this_thread::sleep_for(20ms);
    }
    Log::Info(
        "A move's answer alone: median {:.1f} ms, 95th {:.1f} ms; beside ten robot games: median {:.1f} ms, "
        "95th {:.1f} ms; a cancel vote while the robot thinks: {} votes, median {:.1f} ms, slowest {:.1f} ms",
        Percentile(before, 0.5), Percentile(before, 0.95), Percentile(during, 0.5), Percentile(during, 0.95),
        votes.size(), Percentile(votes, 0.5), Percentile(votes, 1));
    ASSERT_FALSE(votes.empty()) << "no robot's turn began";
    EXPECT_LT(Percentile(votes, 1), 100);
    EXPECT_LT(Percentile(during, 0.95), std::max(100.0, 2 * Percentile(before, 0.95)));
}

}  // namespace
}  // namespace pelmix::billiard
