#include "games/board/chess/server.h"

#include <gmock/gmock.h>

#include "testing/games/room_bed.h"

namespace pelmix::chess {
namespace {

using testing::SizeIs;

class ChessServerTest : public testing::Test, public RoomBed {
protected:
    ChessServerTest() : RoomBed({ServerEntry()}) {}

    void Start(const UserIds& seats = {"w", "b"}, int minutes = 10, int increment = 5) {
        StartGame({.roomType = GameKey, .numdast = minutes, .Number = increment}, seats);
    }
    const ChessGame& Game() { return static_cast<ChessServer&>(*Room().GameServer()).State(); }
    std::vector<ChessGame> States(const std::string& userId) { return GameDataOf<ChessGame>(userId); }
    void Play(const std::string& userId, std::string_view piece, int band, int house, std::string_view upgrade = "") {
        Send(userId, Net_ChessMove{{userId, RoomId, piece, band, house, upgrade}});
    }
};

TEST_F(ChessServerTest, ClocksStartFromTheRoomAndTheIncrementFollowsEachMove) {
    Start();
    ASSERT_THAT(States("w"), SizeIs(1));
    EXPECT_TRUE(States("w")[0].Start);
    EXPECT_EQ(States("b")[0].Player2Time, 600);
    Loop.Advance(3s);
    Play("w", "P5", 4, 5);
    EXPECT_EQ(Game().Player1Time, 602);
    EXPECT_FALSE(States("b").back().Start);
    EXPECT_EQ(States("b").back().MovedPieceName, "P5");

    // A flag fall: Black never moves.
    Loop.Advance(602s);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_EQ(States("w").back().WinPlayer, "w");
    EXPECT_EQ(States("w").back().Player2Time, 0);
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_EQ(Store.Credits[0].Winners, UserIds{"w"});
}

TEST_F(ChessServerTest, MateEndsTheGameForTheMover) {
    Start();
    Watch("watcher");
    Play("w", "P6", 3, 6);
    Play("b", "P5", 5, 5);
    Play("w", "P7", 4, 7);
    Play("b", "Q", 4, 8);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_TRUE(States("watcher").back().End);
    EXPECT_EQ(States("w").back().WinPlayer, "b");
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_EQ(Store.Credits[0].Winners, UserIds{"b"});
    EXPECT_EQ(Store.Credits[0].Losers, UserIds{"w"});
}

TEST_F(ChessServerTest, ARefusedMoveIsAnsweredToItsSenderAlone) {
    Start();
    Play("w", "P5", 4, 5);
    const size_t white = States("w").size();
    const ChessGame before = Game();
    const struct {
        const char* Piece;
        int Band, House;
        const char* Upgrade;
    } cheats[] = {{"Q", 4, 4, ""}, {"K", 8, 5, ""}, {"X", 5, 5, ""}, {"", 5, 5, ""}, {"K", 7, 5, ""}, {"P5", 5, 4, ""}};
    for (const auto& [piece, band, house, upgrade] : cheats) Play("b", piece, band, house, upgrade);
    for (int i = 0; i < 20; ++i) Play("w", "P4", 4, 4);  // out of turn
    EXPECT_EQ(States("w").size(), white + 20);
    EXPECT_EQ(States("b").size(), 2 + std::size(cheats));
    EXPECT_TRUE(States("b").back().MovedPieceName.empty());
    EXPECT_EQ(Game().BlackPiece.size(), before.BlackPiece.size());
    EXPECT_EQ(Game().Nobat, "b");
    EXPECT_TRUE(Room().IsInGame());
}

TEST_F(ChessServerTest, ALeaverEndsTheGameWithoutAResult) {
    Start();
    Act("b", RoomActionType::ExitGame);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_TRUE(States("w").back().End);
    EXPECT_TRUE(States("w").back().WinPlayer.empty());
    EXPECT_THAT(Store.Credits, testing::IsEmpty());
}

}  // namespace
}  // namespace pelmix::chess
