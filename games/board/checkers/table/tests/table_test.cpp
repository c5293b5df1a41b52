/*
 * Drives the checkers table through an offline client and checks both what is drawn and what goes
 * out. A test edits `game`, delivers it with Send, clicks items of the scene by path and reads the
 * outgoing moves with Sent. Squares and hints are keyed "house - 1,band - 1", so band 3, house 1
 * is "0,2"; pieces are keyed by colour and ID.
 */
#include <gmock/gmock.h>

#include "games/board/checkers/table/checkers_table.h"
#include "games/board/checkers/table/client_entry.h"
#include "testing/client/offline_client.h"

namespace pelmix::checkers {
namespace {

const std::string Me = "1001";

struct CheckersBoardTest : testing::Test {
    CheckersBoardTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "555", {{Me, "سارا"}, {"reza", "رضا"}});
    }

    void Send() { app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = game}); }
    // Writes each move as user, piece and way, with band and house run together and a space after
    // each step: piece 10 going to band 4, house 4 gives "1001 10 44 ", so expected strings end in
    // a space.
    std::vector<std::string> Sent() {
        std::vector<std::string> moves;
        for (const Net_CheckersMove& m : app.TakeSent<Net_CheckersMove>()) {
            std::string way;
            for (const CheckersVector2& step : m.data.Way) way += std::to_string(step.x) + std::to_string(step.y) + " ";
            moves.push_back(m.data.UserID + " " + std::to_string(m.data.MovedPieceID) + " " + way);
        }
        return moves;
    }

    // `app` must be declared before `ui`, whose constructor takes its client.
    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    CheckersGame game = NewGame("reza", Me, "555");  // Black, who opens
};

TEST_F(CheckersBoardTest, BlackOpensAndAChosenPieceOffersItsSteps) {
    Send();
    ui.Click("board/piece:B10");
    EXPECT_TRUE(ui.IsShown("board/hint:1,3"));
    EXPECT_TRUE(ui.IsShown("board/hint:3,3"));
    EXPECT_TRUE(ui.IsShown("board/square:2,2/selected"));
    ui.SavePicture("checkers-start");
    ui.Click("board/hint:3,3");
    ui.Click("board/piece:B9");  // nothing more until the next state
    EXPECT_THAT(Sent(), testing::ElementsAre("1001 10 44 "));
}

TEST_F(CheckersBoardTest, WhenACaptureIsDueOnlyThePiecesThatCanCaptureMove) {
    // Leaves men 9 at (3, 1) and 12 at (3, 7) against 13 at (4, 2) and 14 at (6, 4). Man 9 can
    // jump to (5, 3) and on to (7, 5), while 12 could only step.
    for (CheckersPiece& piece : game.WhitePiece) piece.Destroyed = piece.ID != 13 && piece.ID != 14;
    for (CheckersPiece& piece : game.BlackPiece) piece.Destroyed = piece.ID != 9 && piece.ID != 12;
    game.WhitePiece[0].Band = 4;
    game.WhitePiece[0].House = 2;
    game.WhitePiece[1].Band = 6;
    game.WhitePiece[1].House = 4;
    // Has to follow the changes to the pieces, since it works out from the board which captures
    // are due and also fills `CanDamagedID`.
    game.CanDamaged = CheckCanDamage(game);
    Send();
    EXPECT_TRUE(ui.IsShown("board/square:0,2/movable"));
    EXPECT_FALSE(ui.IsShown("board/square:6,2/movable"));
    ui.Click("board/piece:B12");
    EXPECT_FALSE(ui.IsShown("board/hint:7,3"));
    ui.Click("board/piece:B9");
    EXPECT_TRUE(ui.IsShown("board/hint:4,6"));
    EXPECT_TRUE(ui.IsShown("board/square:1,3/damaged"));
    EXPECT_TRUE(ui.IsShown("board/square:3,5/damaged"));
    EXPECT_FALSE(ui.IsShown("board/hint:2,4"));  // the chain must go on
    ui.SavePicture("checkers-capture");
    ui.Click("board/hint:4,6");
    EXPECT_THAT(Sent(), testing::ElementsAre("1001 9 42 53 64 75 "));

    // The chain's state: the piece glides to its last square and the two that it took are gone.
    game.BlackPiece[8].Band = 7;
    game.BlackPiece[8].House = 5;
    game.WhitePiece[0].Destroyed = game.WhitePiece[1].Destroyed = true;
    game.CanDamaged = false;
    game.Nobat = "reza";
    Send();
    EXPECT_FALSE(ui.IsShown("board/piece:W13"));
    // Lets the glide run out, so that the piece's position can be compared with that of its
    // square.
    app.Loop.Advance(1s);
    EXPECT_EQ(ui.Property("board/piece:B9", "y"), ui.Property("board/square:4,6", "y"));
    ui.Resize(360, 640);
    ui.SavePicture("checkers-play-small");
}

TEST_F(CheckersBoardTest, WhiteSeesTheBoardTurnedAndASpectatorSeesBlacksSide) {
    game = NewGame(Me, "reza", "555");
    Send();
    EXPECT_EQ(ui.Property("board", "visible"), true);
    ui.SavePicture("checkers-white");
    // The local player now has no seat in the game, so the table takes the view of Player2,
    // "reza", who is also the winner; hence the result that names Black.
    game = NewGame("ali", "reza", "555");
    room.users[0].IsSpectator = true;
    game.EndGame = true;
    game.WinPlayer = "reza";
    Send();
    ui.WaitFor("watching");
    ui.WaitFor("result/=سیاه برد");
    ui.SavePicture("checkers-spectator");
    ui.Resize(360, 640);
    ui.SavePicture("checkers-end-small");
}

}  // namespace
}  // namespace pelmix::checkers
