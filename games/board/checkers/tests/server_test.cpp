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
    CheckersGame& Game() {
        return const_cast<CheckersGame&>(static_cast<CheckersServer&>(*Room().GameServer()).State());
    }
    std::vector<CheckersGame> States(const std::string& userId) { return GameDataOf<CheckersGame>(userId); }
    void Move(const std::string& userId, int piece, std::vector<CheckersVector2> way) {
        Send(userId, Net_CheckersMove{{userId, RoomId, piece, way.back().x, way.back().y, way}});
    }
};

TEST_F(CheckersServerTest, BlackOpensAndAnIdlePlayerIsMovedForAfterTenSeconds) {
    Start();
    EXPECT_EQ(States("w")[0].Nobat, "b");
    EXPECT_TRUE(States("w")[0].NewTime);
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
    EXPECT_THAT(States("w"), SizeIs(2));
    EXPECT_THAT(States("b"), SizeIs(4));
    EXPECT_FALSE(States("b").back().NewTime);
    Move("b", 9, {{4, 2}});
    EXPECT_EQ(Game().Nobat, "w");
    EXPECT_TRUE(States("w").back().NewTime);
}

TEST_F(CheckersServerTest, AChainIsOneMoveAndTheLastCaptureEndsTheGame) {
    Start();
    CheckersGame& game = Game();
    for (CheckersPiece& piece : game.WhitePiece) piece.Destroyed = piece.ID > 15;
    for (CheckersPiece& piece : game.BlackPiece) piece.Destroyed = piece.ID != 1;
    game.WhitePiece[0] = {.ID = 13, .Band = 2, .House = 2, .Color = White};
    game.WhitePiece[1] = {.ID = 14, .Band = 4, .House = 4, .Color = White};
    game.WhitePiece[2] = {.ID = 15, .Band = 6, .House = 6, .Color = White};
    Move("b", 1, {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}});
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_EQ(States("w").back().LastDestroyedCount, 3);
    EXPECT_TRUE(States("w").back().EndGame);
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_EQ(Store.Credits[0].Winners, UserIds{"b"});
}

TEST_F(CheckersServerTest, LoneKingsChasingForEverEndWithoutAResult) {
    Start();
    CheckersGame& game = Game();
    for (CheckersPiece& piece : game.WhitePiece) piece.Destroyed = piece.ID != 13;
    for (CheckersPiece& piece : game.BlackPiece) piece.Destroyed = piece.ID != 1;
    game.WhitePiece[0] = {.ID = 13, .Type = King, .Band = 8, .House = 8, .Color = White};
    game.BlackPiece[0] = {.ID = 1, .Type = King, .Band = 1, .House = 1, .Color = Black};
    for (int i = 0; i < 10; ++i) {
        Move("b", 1, {{2, 2}});
        Move("w", 13, {{7, 7}});
        Move("b", 1, {{1, 1}});
        ASSERT_TRUE(Room().IsInGame());
        Move("w", 13, {{8, 8}});
    }
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_THAT(Store.Credits, testing::IsEmpty());
}

TEST_F(CheckersServerTest, ARobotMovesThreeSecondsAfterEachState) {
    Start({"w", "robot1"});
    Loop.Advance(2999ms);
    EXPECT_EQ(Game().Nobat, "robot1");
    Loop.Advance(1ms);
    EXPECT_EQ(Game().Nobat, "w");
    Act("w", RoomActionType::ExitGame);
    EXPECT_TRUE(!FindRoom() || !FindRoom()->IsInGame());
    EXPECT_THAT(Store.Credits, testing::IsEmpty());
}

}  // namespace
}  // namespace pelmix::checkers
