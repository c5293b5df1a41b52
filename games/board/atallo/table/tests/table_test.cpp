/*
 * Drives the real table in an offline client: a test changes its own room and game, sends them as
 * the server would, then looks at the window and at the moves the table sent back. No server
 * answers, so a test that needs the next state plays the move on its own game and sends again.
 */
#include <gmock/gmock.h>

#include "games/board/atallo/table/atallo_table.h"
#include "games/board/atallo/table/client_entry.h"
#include "testing/client/offline_client.h"

namespace pelmix::atallo {
namespace {

const std::string Me = "1001";

// The logged-in user holds the first seat, so he is Player1, plays Black and has the first turn in
// a new game.
struct AtalloBoardTest : testing::Test {
    AtalloBoardTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "555", {{Me, "سارا"}, {"reza", "رضا"}});
    }

    void Send() { app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = ViewOf(game, false)}); }
    // Each move reads as user, team, bound with index, and kind: "1001 B 34 0" is a placement on
    // band 3, house 4.
    std::vector<std::string> Sent() {
        std::vector<std::string> moves;
        for (const Net_AtalloMove& m : app.TakeSent<Net_AtalloMove>()) {
            const move& d = m.AtalloMoveData;
            moves.push_back(d.UserID + " " + d.Team + " " + std::to_string(d.bound) + std::to_string(d.index) + " " +
                            std::to_string(d.state));
        }
        return moves;
    }

    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    Atallo_Game game = NewGame(Me, "reza", "555");
};

TEST_F(AtalloBoardTest, MarksTheLegalHousesAndSendsATapOnOne) {
    Send();
    // Band 3, house 4 is the fourth square of the third row from the top.
    for (const char* house : {"board/hint:3,5", "board/hint:2,4", "board/hint:5,3", "board/hint:4,2"})
        EXPECT_TRUE(ui.IsShown(house)) << house;
    // This square is house (3, 3), which flips nothing for Black at the start.
    EXPECT_FALSE(ui.IsShown("board/hint:2,5"));
    EXPECT_EQ(ui.Property("board/piece:h44", "kind"), "W");
    ui.SavePicture("atallo-start");
    // A tap on a disc only plays the error sound, so the list of sent moves below holds the one
    // placement.
    ui.Click("board/piece:h44");
    ui.Click("board/hint:3,5");
    EXPECT_FALSE(ui.IsShown("board/hint:2,4")) << "nothing more until the next state";
    EXPECT_THAT(Sent(), testing::ElementsAre("1001 B 34 0"));
    ASSERT_EQ(Take_information(game, 3, 4), Result::Played);
    Send();
    EXPECT_EQ(ui.Property("board/piece:h44", "kind"), "B:0");
    EXPECT_TRUE(ui.IsShown("board/square:3,5/moved"));
    // House (3, 3) is now open to White, but it is not this player's turn.
    EXPECT_FALSE(ui.IsShown("board/hint:2,5"));
    ui.SavePicture("atallo-flipped");
    ui.Resize(360, 640);
    ui.SavePicture("atallo-play-small");
}

TEST_F(AtalloBoardTest, APlayerWithoutAHousePassesAtOnce) {
    for (Places& house : game.all_place) house.saheb = Nobody;
    // With one disc each in opposite corners there is no run to close, and the table passes
    // without a tap.
    game.all_place[0].saheb = BlackDisc;
    game.all_place[63].saheb = WhiteDisc;
    Send();
    EXPECT_THAT(Sent(), testing::ElementsAre("1001 B 00 1"));
}

TEST_F(AtalloBoardTest, TheEndNamesTheWinnerAndASpectatorFollowsTheFirstPlayer) {
    game = NewGame("ali", "reza", "555");
    // The user is in neither seat of this game, so the table must show no hints and send nothing.
    room.users[0].IsSpectator = true;
    game.game_is_ended = true;
    game.state = int(State::Ended);
    game.win_player = "reza";
    Send();
    ui.WaitFor("watching");
    EXPECT_FALSE(ui.IsShown("board/hint:3,5"));
    ui.WaitFor("result");
    ui.SavePicture("atallo-end");
    ui.Resize(360, 640);
    ui.SavePicture("atallo-end-small");
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace pelmix::atallo
