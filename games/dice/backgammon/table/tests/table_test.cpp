#include <gmock/gmock.h>

#include "games/dice/backgammon/table/backgammon_table.h"
#include "games/dice/backgammon/table/client_entry.h"
#include "testing/client/offline_client.h"

namespace pelmix::backgammon {
namespace {

const std::string Me = "1001";

struct BackgammonBoardTest : testing::Test {
    BackgammonBoardTest() {
        app.LogIn();
        room.room.Roomid = "555";
        room.room.roomType = GameKey;
        room.roomStatus = RoomStatus::InGame;
        for (const auto& [id, name] : {std::pair<std::string, std::string>(Me, "سارا"), {"reza", "رضا"}}) {
            SessionUser& user = room.users.emplace_back();
            user.Profile.UserId = id;
            user.Profile.Name = name;
        }
        data = {.RoomId = "555", .ClientId = Me, .Turn = Me, .Goal = 3, .SurrenderUnlockRemainingSec = 250};
        data.Clients = {{Me, {WhiteSetup.begin(), WhiteSetup.end()}, ClientColor::White, 1},
                        {"reza", {BlackSetup.begin(), BlackSetup.end()}, ClientColor::Black, 0}};
    }

    void Send() { app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = Net_BackgammonData{data}}); }
    std::vector<std::string> Sent() {
        std::vector<std::string> moves;
        for (const Net_BackgammonMove& m : app.TakeSent<Net_BackgammonMove>())
            moves.push_back(std::to_string(static_cast<int>(m.BackgammonMove.ClientAction)) + " " +
                            std::to_string(m.BackgammonMove.CheckerIndex) + " " +
                            std::to_string(m.BackgammonMove.Dice));
        return moves;
    }

    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    ServerActionData data;
};

TEST_F(BackgammonBoardTest, RollThenChooseACheckerAndWhereADieTakesIt) {
    Send();
    ui.WaitFor("roll");
    ui.Click("roll");
    EXPECT_THAT(Sent(), testing::ElementsAre("0 0 0"));
    data.ServerAction = ServerAction::DiceThrown;
    data.RemainingDices = {6, 1};
    Send();
    ui.WaitFor("point:11");
    ui.Click("point:11");
    EXPECT_EQ(ui.Property("point:17", "offered"), true);
    EXPECT_EQ(ui.Property("point:12", "offered"), false);  // Black holds 12.
    ui.SavePicture("backgammon-move");
    ui.Click("point:17");
    EXPECT_THAT(Sent(), testing::ElementsAre("1 6 6"));
}

TEST_F(BackgammonBoardTest, ABarCheckerWithOneEntryMovesOnOneTap) {
    data.ServerAction = ServerAction::DiceThrown;
    data.RemainingDices = {5, 5, 5, 5};
    data.Clients[0].checkers[0] = Bar;
    Send();
    ui.WaitFor("point:24");
    ui.Click("point:24");
    EXPECT_THAT(Sent(), testing::ElementsAre("1 0 5"));
}

TEST_F(BackgammonBoardTest, TheEndShowsTheResult) {
    data.ServerAction = ServerAction::GameEnded;
    data.Turn = "reza";
    Send();
    ui.WaitFor("result");
    EXPECT_EQ(ui.Property("result", "visible"), true);
    ui.SavePicture("backgammon-end");
}

}  // namespace
}  // namespace pelmix::backgammon
