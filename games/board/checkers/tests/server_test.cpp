/*
 * Plays checkers on the server inside a test room with a clock moved by hand. Start seats the
 * first user as White and the second as Black, Move sends a player's message, and States returns
 * the game states that one user has received since the start, the opening one included. Tests that
 * need a special position write it straight into the server's game through Game, which sends no
 * state and so leaves those counts alone.
 */
#include "games/board/checkers/server.h"

#include <gmock/gmock.h>

#include "testing/games/room_bed.h"

namespace pelmix::checkers {
namespace {

using testing::SizeIs;

class CheckersServerTest : public testing::Test, public RoomBed {
protected:
    CheckersServerTest() : RoomBed({ServerEntry()}) {}

    void Start(const UserIds& seats = {"w", "b"}) { StartGame({.roomType = GameKey}, seats); }
    // Returns the server's own game, not a copy, so changes take effect for the next move. The
    // cast is unchecked and holds because this server is the only one given to the room bed; call
    // it only after Start.
    CheckersGame& Game() { return static_cast<CheckersServer&>(*Room().GameServer()).Truth().Game; }
    std::vector<CheckersGame> States(const std::string& userId) { return GameDataOf<CheckersGame>(userId); }
    // The destination is taken from the last step, so `way` must not be empty. The sender and the
    // user named in the move are the same here.
    void Move(const std::string& userId, int piece, std::vector<CheckersVector2> way) {
        Send(userId, Net_CheckersMove{{userId, RoomId, piece, way.back().x, way.back().y, way}});
    }
};

TEST_F(CheckersServerTest, BlackOpensAndAnIdlePlayerIsMovedForAfterTenSeconds) {
    Start();
    EXPECT_EQ(States("w")[0].Nobat, "b");
    EXPECT_TRUE(States("w")[0].NewTime);
    // The limit is exact: nothing happens at 9999 ms and the automatic move comes at 10000 ms. It
    // adds one state to the opening one, hence two.
    Loop.Advance(9999ms);
    EXPECT_EQ(Game().Nobat, "b");
    Loop.Advance(1ms);
    EXPECT_EQ(Game().Nobat, "w");
    EXPECT_EQ(Game().LastMovedPieceID, 9);
    EXPECT_THAT(States("w"), SizeIs(2));
}

TEST_F(CheckersServerTest, RefusedMovesGoBackToTheirSenderAlone) {
    Start();
    Move("w", 21, {{5, 1}});         // out of turn
    Move("b", 21, {{5, 1}});         // the opponent's piece
    Move("b", 9, {{5, 3}});          // too far
    Move("b", 9, {{4, 2}, {5, 3}});  // over nothing
    // Each user starts with one state. White sent one refused move and Black three, which gives 1
    // + 1 = 2 and 1 + 3 = 4.
    EXPECT_THAT(States("w"), SizeIs(2));
    EXPECT_THAT(States("b"), SizeIs(4));
    // The answer to a refusal has `NewTime` false, while an accepted move sends it as true.
    EXPECT_FALSE(States("b").back().NewTime);
    Move("b", 9, {{4, 2}});
    EXPECT_EQ(Game().Nobat, "w");
    EXPECT_TRUE(States("w").back().NewTime);
}

TEST_F(CheckersServerTest, AChainIsOneMoveAndTheLastCaptureEndsTheGame) {
    Start();
    CheckersGame& game = Game();
    // Leaves men 13, 14 and 15 against Black's man 1, who starts on (1, 1). The whites are then
    // put on (2, 2), (4, 4) and (6, 6), each with a free square behind it.
    for (CheckersPiece& piece : game.WhitePiece) piece.Destroyed = piece.ID > 15;
    for (CheckersPiece& piece : game.BlackPiece) piece.Destroyed = piece.ID != 1;
    game.WhitePiece[0] = {.ID = 13, .Band = 2, .House = 2, .Color = White};
    game.WhitePiece[1] = {.ID = 14, .Band = 4, .House = 4, .Color = White};
    game.WhitePiece[2] = {.ID = 15, .Band = 6, .House = 6, .Color = White};
    // Three captures, the most one move may hold, take all of White's pieces. `CanDamaged` was not
    // refreshed after the edits, yet the move is accepted.
    Move("b", 1, {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}});
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_EQ(States("w").back().LastDestroyedCount, 3);
    EXPECT_TRUE(States("w").back().EndGame);
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_EQ(Store.Credits[0].Winners, UserIds{"b"});
}

TEST_F(CheckersServerTest, ACaptureIsDueAndOnlyTheLegalListIsAccepted) {
    Start();
    CheckersGame& game = Game();
    for (CheckersPiece& piece : game.WhitePiece) piece.Destroyed = piece.ID != 13 && piece.ID != 14;
    for (CheckersPiece& piece : game.BlackPiece) piece.Destroyed = piece.ID > 2;
    game.BlackPiece[0] = {.ID = 1, .Band = 2, .House = 2, .Color = Black};
    game.BlackPiece[1] = {.ID = 2, .Band = 2, .House = 6, .Color = Black};
    game.WhitePiece[0] = {.ID = 13, .Band = 3, .House = 3, .Color = White};
    game.WhitePiece[1] = {.ID = 14, .Band = 7, .House = 7, .Color = White};
    game.WhitePiece[2].Destroyed = true;
    // The position was written by hand, so the due capture, man 1 over (3, 3), has to be worked
    // out again.
    game.CanDamaged = CheckCanDamage(game);
    // The last way begins with the genuine capture over (3, 3) and then runs off the board. It is
    // refused as a whole; its good beginning is not played.
    const struct {
        const char* Name;
        int Piece;
        std::vector<CheckersVector2> Way;
    } cheats[] = {
        {"a step while a capture is due", 2, {{3, 5}}},
        {"the capturer stepping", 1, {{3, 1}}},
        {"a jump over nothing", 2, {{3, 7}, {4, 8}}},
        {"a taken piece", 3, {{4, 2}}},
        {"the opponent's piece", 13, {{2, 4}}},
        {"a jump off the board", 1, {{3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}}},
    };
    for (const auto& [name, piece, way] : cheats) Move("b", piece, way);
    EXPECT_THAT(States("w"), SizeIs(1)) << "the other player hears of none of them";
    // One opening state and one answer for each of the six refused moves make seven.
    EXPECT_THAT(States("b"), SizeIs(1 + std::size(cheats)));
    EXPECT_EQ(Game().Nobat, "b");
    // Counts the pieces whose `Destroyed` is false: both white men are still there, so no refused
    // move took anything.
    EXPECT_EQ(std::ranges::count(Game().WhitePiece, false, &CheckersPiece::Destroyed), 2);
    Move("b", 1, {{3, 3}, {4, 4}});
    EXPECT_EQ(Game().Nobat, "w");
    EXPECT_EQ(States("w").back().LastDestroyedCount, 1);
}

TEST_F(CheckersServerTest, APlayerWithoutAMoveLosesAndALeaveAfterTheEndChangesNothing) {
    Start();
    CheckersGame& game = Game();
    for (CheckersPiece& piece : game.WhitePiece) piece.Destroyed = piece.ID != 13 && piece.ID != 14;
    for (CheckersPiece& piece : game.BlackPiece) piece.Destroyed = piece.ID != 1;
    game.BlackPiece[0] = {.ID = 1, .Band = 1, .House = 1, .Color = Black};
    game.WhitePiece[0] = {.ID = 13, .Band = 3, .House = 3, .Color = White};
    game.WhitePiece[1] = {.ID = 14, .Band = 3, .House = 1, .Color = White};
    // Black normally opens, so the turn is handed to White by hand and the capture fields are
    // cleared to agree with the new position.
    game.Nobat = "w";
    game.CanDamaged = false;
    game.CanDamagedID.clear();
    // White blocks the last black man, which can neither step nor jump.
    Move("w", 14, {{2, 2}});
    // The game has already ended with White's move. The loser's exit must not add a second credit
    // or change the winner.
    Act("b", RoomActionType::ExitGame);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_TRUE(States("b").back().EndGame);
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_EQ(Store.Credits[0].Winners, UserIds{"w"});
    EXPECT_EQ(Store.Credits[0].GameIndex, 5) << "the level credited is checkers'";
}

TEST_F(CheckersServerTest, LoneKingsChasingForEverEndWithoutAResult) {
    Start();
    CheckersGame& game = Game();
    for (CheckersPiece& piece : game.WhitePiece) piece.Destroyed = piece.ID != 13;
    for (CheckersPiece& piece : game.BlackPiece) piece.Destroyed = piece.ID != 1;
    game.WhitePiece[0] = {.ID = 13, .Type = King, .Band = 8, .House = 8, .Color = White};
    game.BlackPiece[0] = {.ID = 1, .Type = King, .Band = 1, .House = 1, .Color = Black};
    // Ten rounds of four king moves, in which nothing is taken and no man moves. The game still
    // runs after the 39th move and the 40th closes it, so the check inside the loop stands just
    // before each round's last move.
    for (int i = 0; i < 10; ++i) {
        Move("b", 1, {{2, 2}});
        Move("w", 13, {{7, 7}});
        Move("b", 1, {{1, 1}});
        ASSERT_TRUE(Room().IsInGame());
        Move("w", 13, {{8, 8}});
    }
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_THAT(Store.Credits, testing::IsEmpty());
    // Each is told why the board closed on him.
    for (const char* player : {"w", "b"}) {
        const auto told = Hub.SentOf<Net_ServerMessage>(player);
        ASSERT_THAT(told, SizeIs(1)) << player;
        EXPECT_THAT(told[0].msg, testing::HasSubstr("بدون برنده")) << player;
    }
}

// The robot sits second and so opens as Black. Its three seconds run out well before the ten after
// which an idle player is moved for.
TEST_F(CheckersServerTest, ARobotMovesThreeSecondsAfterEachState) {
    Start({"w", "robot1"});
    Loop.Advance(2999ms);
    EXPECT_EQ(Game().Nobat, "robot1");
    Loop.Advance(1ms);
    EXPECT_EQ(Game().Nobat, "w");
    Act("w", RoomActionType::ExitGame);
    // The room may be gone or merely out of its game after the exit, so the null case is tested
    // before the pointer is used.
    EXPECT_TRUE(!FindRoom() || !FindRoom()->IsInGame());
    EXPECT_THAT(Store.Credits, testing::IsEmpty());
}

}  // namespace
}  // namespace pelmix::checkers
