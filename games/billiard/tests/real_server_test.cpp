// A quick match against the server's robot, over UDP against the real server, played to its end.
#include <gmock/gmock.h>

#include <thread>

#include "games/billiard/records.h"
#include "platform/async/virtual_loop.h"
#include "protocol/room_records.h"
#include "protocol/room_settings.h"
#include "testing/server/test_server.h"

namespace pelmix::billiard {
namespace {

using namespace decimal_literals;

TEST(BilliardOnRealServer, AQuickMatchAgainstTheRobotPlaysToItsEnd) {
    VirtualLoop time;
    TestServer server({.Time = &time});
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
    // Twenty minutes of the game's time, in beats that leave the server's threads time to keep up.
    for (int beat = 0; beat < 2400 && !ended; ++beat) {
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

}  // namespace
}  // namespace pelmix::billiard
