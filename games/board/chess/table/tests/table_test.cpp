/*
 * Runs the chess table in an offline client with a window and checks what it shows and which moves
 * it sends. The tests play the server: Play changes the fixture's game by the real rules, and Send
 * hands that game to the client as a state. Clicks go to items by name, where a piece is its side
 * and ID and a square or hint is column and row from 0. Play and Sent count band and house from 1,
 * so hint:4,3 is sent as 45.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "client/core/client_code.h"
#include "games/board/chess/table/chess_table.h"
#include "games/board/chess/table/client_entry.h"
#include "testing/client/offline_client.h"

namespace pelmix::chess {
namespace {

const std::string Me = "1001";

struct ChessBoardTest : testing::Test {
    ChessBoardTest() {
        app.LogIn();
        room = RunningRoom(GameKey, "555", {{Me, "سارا"}, {"reza", "رضا"}});
        // Marks the first state as a game's beginning, which the table keeps as the position its
        // review replays from.
        game.Start = true;
    }

    void Send() {
        app.Receive(Net_RoomOrGameData{.Type = 1, .RoomData = room, .GameData = game});
        // Later states must not carry Start, or the table would take them for a new beginning.
        game.Start = false;
    }
    // Changes the fixture's game alone; the client learns of it with the next Send. A failed
    // assertion leaves this helper, not the test that called it.
    void Play(std::string_view piece, int band, int house, std::string_view upgrade = "") {
        ASSERT_NE(ApplyMove(game, {.MovePieceName = piece, .NewBand = band, .NewHouse = house, .Upgrade = upgrade}),
                  Outcome::Refused);
    }
    struct Step {
        std::string_view Piece;
        int Band, House;
    };
    // The moves in turn, then the state after them.
    void PlayAndSend(std::initializer_list<Step> moves) {
        for (const Step& move : moves) Play(move.Piece, move.Band, move.House);
        Send();
    }
    // White is mated in four plies.
    void FoolsMate() {
        // The opening position is sent before the moves, so that the review has it to start from.
        Send();
        PlayAndSend({{"P6", 3, 6}, {"P5", 5, 5}, {"P7", 4, 7}, {"Q", 4, 8}});
    }
    // White loses on time.
    void FlagFalls() {
        // Set by hand, without the rules. The zero on White's clock is what makes the table name
        // time and not mate.
        game.End = true;
        game.WinPlayer = "reza";
        game.Player1Time = 0;
        Send();
    }
    qreal X(const QString& item) { return ui.Property(item, "x").toReal(); }
    qreal Y(const QString& item) { return ui.Property(item, "y").toReal(); }
    // Taking the moves also removes them, so each call lists those sent since the last one. "1001
    // P2 82N" reads as the user, the piece, band 8, house 2 and the promotion.
    std::vector<std::string> Sent() {
        std::vector<std::string> moves;
        for (const Net_ChessMove& m : app.TakeSent<Net_ChessMove>()) {
            moves.push_back(m.ChessMove.UserID + " " + m.ChessMove.MovePieceName + " " +
                            std::to_string(m.ChessMove.NewBand) + std::to_string(m.ChessMove.NewHouse) +
                            m.ChessMove.Upgrade);
        }
        return moves;
    }

    // Declared ahead of ui, which is built on its Client and so has to be destroyed first.
    OfflineClient app{{ClientEntry()}};
    ClientWindow ui{app.Client};
    RoomRecord room;
    ChessGame game = NewGame(Me, "reza", "555", 10, 5);
};

TEST_F(ChessBoardTest, ATouchedPieceOffersItsMovesAndTheChosenOneIsSent) {
    Send();
    ui.WaitFor("board/piece:W13");
    ui.SavePicture("chess-start");
    ui.Click("board/piece:W2");  // the knight
    EXPECT_TRUE(ui.IsShown("board/hint:2,2"));
    EXPECT_TRUE(ui.IsShown("board/hint:0,2"));
    EXPECT_FALSE(ui.IsShown("board/hint:3,2"));
    // A house that the knight cannot reach is refused, and the king's square blinks.
    ui.ClickAt("board", {3.5 / 8, 4.5 / 8});
    // The click fell on square 3,3, in the fourth column and the fifth row from the top. The
    // refusal also dropped the selection, so the knight has to be picked again below.
    EXPECT_FALSE(ui.IsShown("board/hint:2,2"));
    EXPECT_EQ(ui.Property("board/warning", "x"), ui.Property("board/square:4,0", "x"));
    EXPECT_EQ(ui.Property("board/warning", "y"), ui.Property("board/square:4,0", "y"));
    ui.Click("board/piece:W2");
    ui.Click("board/piece:W13");  // another of his pieces: the pawn instead
    EXPECT_TRUE(ui.IsShown("board/hint:4,3"));
    EXPECT_FALSE(ui.IsShown("board/hint:2,2"));
    ui.SavePicture("chess-offered");
    ui.Click("board/hint:4,3");
    // The list below would hold a second move, or the selection would come back, if the table did
    // not wait for a state.
    ui.Click("board/piece:W13");  // nothing more until the next state
    EXPECT_THAT(Sent(), testing::ElementsAre("1001 P5 45"));

    // The next state moves the pawn there, gliding on the client's clock.
    Play("P5", 4, 5);
    Send();
    // Straight after the state the piece is still on its way; the second that follows lets the
    // glide end, so that the places can be compared exactly.
    EXPECT_NE(Y("board/piece:W13"), Y("board/square:4,3"));
    app.Loop.Advance(1s);
    EXPECT_EQ(Y("board/piece:W13"), Y("board/square:4,3"));

    // A pawn dragged onto a house is moved there.
    Play("P4", 5, 4);
    Send();
    // Up the screen is negative, so this is two squares forward, from band 2 to band 4.
    ui.Drag("board/piece:W12", {0, -2 * ui.Property("board/square:0,0", "height").toReal()});
    EXPECT_THAT(Sent(), testing::ElementsAre("1001 P4 44"));
    Play("P4", 4, 4);
    Send();
    app.Loop.Advance(1s);
    ui.Resize(360, 640);
    ui.SavePicture("chess-play-small");
}

TEST_F(ChessBoardTest, BlackSeesTheBoardTurnedAndCastlesByTouchingTheRook) {
    game = NewGame("reza", Me, "555", 10, 5);
    game.Start = true;
    Send();
    // Seven plies leave Black to move, with his knight and bishop gone from between king and rook.
    PlayAndSend({{"P5", 4, 5}, {"N2", 6, 6}, {"N1", 3, 3}, {"P5", 5, 5}, {"N2", 3, 6}, {"B2", 4, 2}, {"P4", 3, 4}});
    app.Loop.Advance(1s);
    ui.Click("board/piece:B5");  // the king
    EXPECT_TRUE(ui.IsShown("board/hint:7,7"));
    EXPECT_GT(X("board/piece:B1"), X("board/piece:B8")) << "Black's rook of house 1 is on his right";
    ui.SavePicture("chess-black");
    ui.Click("board/piece:B8");
    // The last digit is the rook's house 8, not the house 7 where the king ends.
    EXPECT_THAT(Sent(), testing::ElementsAre("1001 O-O 88"));
}

// A player who castles as the rules write it touches the house that the king ends on.
TEST_F(ChessBoardTest, WhiteCastlesByTouchingTheHouseTheKingEndsOn) {
    Send();
    // Six plies leave White to move with houses 6 and 7 of his first band empty.
    PlayAndSend({{"P5", 4, 5}, {"P5", 5, 5}, {"N2", 3, 6}, {"N1", 6, 3}, {"B2", 4, 3}, {"N2", 6, 6}});
    app.Loop.Advance(1s);
    ui.Click("board/piece:W5");  // the king
    EXPECT_TRUE(ui.IsShown("board/hint:6,0"));
    EXPECT_TRUE(ui.IsShown("board/hint:7,0"));
    ui.Click("board/hint:6,0");
    // A touch on the king's end house sends the same move as a touch on the rook: house 8.
    EXPECT_THAT(Sent(), testing::ElementsAre("1001 O-O 18"));
}

TEST_F(ChessBoardTest, APromotionWaitsForTheChoiceAndANewStateCancelsIt) {
    // A bare position with the pawn one step from the last band. The given IDs are the ones that
    // the item names use, so the pawn is W10.
    game.WhitePiece = {MakePiece(5, "K", 1, 1), MakePiece(10, "P2", 7, 2)};
    game.BlackPiece = {MakePiece(5, "K", 8, 8)};
    Send();
    ui.Click("board/piece:W10");
    ui.Click("board/hint:1,7");
    ui.WaitFor("promotion");
    ui.SavePicture("chess-promotion");
    EXPECT_TRUE(Sent().empty());
    // The same state once more is enough to cancel the wait. It clears the selection too, so the
    // pawn is picked anew.
    Send();
    EXPECT_FALSE(ui.IsShown("promotion"));
    ui.Click("board/piece:W10");
    ui.Click("board/hint:1,7");
    ui.Click("upgrade:N");
    EXPECT_THAT(Sent(), testing::ElementsAre("1001 P2 82N"));
}

TEST_F(ChessBoardTest, AFinishedGameIsReviewedMoveByMove) {
    FoolsMate();
    ui.WaitFor("result/=باختی");
    EXPECT_TRUE(ui.IsShown("result/=کیش و مات")) << "The panel says how the game was lost";
    app.Loop.Advance(1s);
    ui.SavePicture("chess-mate");
    ui.Resize(360, 640);
    ui.SavePicture("chess-mate-small");
    ui.Click("result/review");
    // The move's label reads from the right, its number first, as the bar's «قبلی» and «بعدی» do.
    ui.WaitFor("reviewBar/=\u200F(4)Qh4");
    // Four steps back from the fourth move: three reach the first one, and the last changes
    // nothing, as the index stops at 0.
    ui.Click("reviewBack");
    ui.Click("reviewBack");
    ui.Click("reviewBack");
    ui.Click("reviewBack");
    app.Loop.Advance(1s);
    EXPECT_EQ(Y("board/piece:W14"), Y("board/square:5,2")) << "White's first move stays made";
    EXPECT_EQ(Y("board/piece:W15"), Y("board/square:6,1"));
    EXPECT_EQ(Y("board/piece:B4"), Y("board/square:3,7"));
    ui.SavePicture("chess-review");

    // A game that ends before any move has nothing to review.
    game = NewGame(Me, "reza", "555", 10, 5);
    game.Start = true;
    // White has lost and there is a result, but the empty move list keeps the review closed.
    FlagFalls();
    EXPECT_FALSE(ui.IsShown("result/review"));
}

TEST_F(ChessBoardTest, AFallenFlagIsNamedOnTheResult) {
    Send();
    Play("P6", 3, 6);
    FlagFalls();
    ui.WaitFor("result/=باختی");
    EXPECT_TRUE(ui.IsShown("result/=وقت تمام شد"));
    EXPECT_FALSE(ui.IsShown("result/=کیش و مات"));
}

TEST_F(ChessBoardTest, AReviewThatThePlayerOpenedHoldsTheReturnToTheRoomUntilHeClosesIt) {
    FoolsMate();
    ui.Click("result/review");
    // Twice the five seconds that a result stays, so without the hold the table would be gone by
    // now.
    app.Loop.Advance(10s);
    EXPECT_TRUE(ui.IsShown("chessTable")) << "the end's return waits";
    EXPECT_TRUE(ui.IsShown("reviewBar"));
    ui.Click("reviewClose");
    ui.WaitForGone("chessTable");
}

TEST_F(ChessBoardTest, ASpectatorWatchesFromWhitesSideAndABadSkinFileFallsBack) {
    const auto folder = app.Client.Config.DataPath / "Chess";
    std::filesystem::create_directories(folder);
    // Text that is not JSON gives all the defaults, while the next file parses and loses only its
    // unknown dark ground.
    std::ofstream(folder / "chessSave.txt") << "{not json";
    EXPECT_EQ(LoadSkin(app.Client.Config.DataPath).PieceIndex, 5);
    std::ofstream(folder / "chessSave.txt", std::ios::trunc)
        << R"({"WhiteBackground":"ground3_0","BlackBackground":"nothing","PieceIndex":2})";
    const ChessSave read = LoadSkin(app.Client.Config.DataPath);
    EXPECT_EQ(read.WhiteBackground, "ground3_0");
    EXPECT_EQ(read.BlackBackground, "ground1_1");
    EXPECT_EQ(read.PieceIndex, 2);

    // The user holds neither seat here, so the touch on White's pawn below selects nothing.
    game = NewGame("ali", "reza", "555", 10, 5);
    game.Start = true;
    room.users[0].IsSpectator = true;
    Send();
    ui.WaitFor("watching");
    ui.Click("board/piece:W13");
    EXPECT_FALSE(ui.IsShown("board/hint:4,3"));
    ui.Click("skins");
    // Choosing a look is open to a spectator too. The picks are held in memory, and the file has
    // them once saveSkin is clicked.
    ui.Click("pieceSet:3");
    ui.Click("dark:ground2_1");
    ui.SavePicture("chess-skins");
    ui.Click("saveSkin");
    EXPECT_EQ(LoadSkin(app.Client.Config.DataPath).PieceIndex, 3);
    EXPECT_EQ(LoadSkin(app.Client.Config.DataPath).BlackBackground, "ground2_1");
    ui.SavePicture("chess-spectator");
}

}  // namespace
}  // namespace pelmix::chess
