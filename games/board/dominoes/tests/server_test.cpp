#include "games/board/dominoes/server.h"

#include <gmock/gmock.h>

#include "testing/games/room_bed.h"

namespace pelmix::dominoes {
namespace {

using testing::SizeIs;

class DominoServerTest : public testing::Test, public RoomBed {
protected:
    DominoServerTest() : RoomBed({ServerEntry()}) {}

    void Start(bool bank = true, const UserIds& seats = {"p0", "p1"}, int target = 100) {
        StartGame({.roomType = GameKey, .numdast = target, .boolian = bank}, seats);
    }
    DominoGameServer& Server() { return static_cast<DominoGameServer&>(*Room().GameServer()); }
    DominoGame& Game() { return const_cast<DominoGame&>(Server().State()); }
    std::vector<ServerActionDataDomino> Views(const std::string& userId) {
        return GameDataOf<ServerActionDataDomino>(userId);
    }
    void Play(const std::string& userId, const std::string& tile) {
        Send(userId, Net_DominoMove{{RoomId, userId, ClientAction::PlayTile, tile}});
    }
};

TEST_F(DominoServerTest, DealsSevenEachAndShowsEachPlayerOnlyHisOwn) {
    Start();
    Watch("watcher");
    const ServerActionDataDomino dealt = Views("p0").at(0);
    EXPECT_EQ(dealt.ServerAction, ServerAction::SetTiles);
    EXPECT_EQ(dealt.Boneyard, 14);
    EXPECT_THAT(*dealt.Clients[0].tiles, SizeIs(7));
    EXPECT_FALSE(dealt.Clients[1].tiles);
    EXPECT_EQ(dealt.OtherClientTiles, 7);
    const ServerActionDataDomino synced = Views("watcher").at(0);
    EXPECT_EQ(synced.ServerAction, ServerAction::FullSync);
    EXPECT_TRUE(synced.Clients[0].tiles->empty());

    // A tile sent before the first turn opens is not laid.
    Play("p0", Game().players[0].tiles[0] + "R");
    EXPECT_THAT(Game().players[0].tiles, SizeIs(7));
    Loop.Advance(2s);
    EXPECT_EQ(Views("p0").back().ServerAction, ServerAction::SetTurn);
    EXPECT_EQ(Views("p0").back().Turn, "p0");
    Play("p0", Game().players[0].tiles[0] + "R");
    EXPECT_THAT(Game().players[0].tiles, SizeIs(6));
    Play("p0", Game().players[0].tiles[0] + "R");  // within the pause after his play
    EXPECT_THAT(Game().players[0].tiles, SizeIs(6));
}

TEST_F(DominoServerTest, OneWhoCannotLayDrawsEverySecondAndTheOtherIsNotToldWhat) {
    Start();
    Loop.Advance(2s);
    Game().players[0].tiles = {"66", "00"};
    Game().players[1].tiles = {"11", "21"};
    Game().boneyard = {"22", "33", "10"};
    Play("p0", "66R");
    Loop.Advance(1s);  // p1 has no 6: draws
    Loop.Advance(1s);
    std::vector<ServerActionDataDomino> added;
    for (const auto& view : Views("p0")) {
        if (view.ServerAction == ServerAction::AddTile) added.push_back(view);
    }
    ASSERT_FALSE(added.empty());
    EXPECT_TRUE(added[0].Tile.empty());
    bool drawerSaw = false;
    for (const auto& view : Views("p1")) drawerSaw |= view.ServerAction == ServerAction::AddTile && !view.Tile.empty();
    EXPECT_TRUE(drawerSaw);
}

TEST_F(DominoServerTest, GoingOutScoresTheOtherHandAndTheTargetEndsTheGame) {
    Start(false, {"p0", "p1"}, 100);
    Loop.Advance(2s);
    EXPECT_EQ(Views("p0").back().Boneyard, -1);
    Game().players[0].tiles = {"60"};
    Game().players[1].tiles = {"66", "55", "44"};
    Game().players[1].score = 95;
    Game().players[0].score = 90;
    Play("p0", "60R");
    Loop.Advance(3s);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_EQ(Views("p0").back().ServerAction, ServerAction::GameEnded);
    EXPECT_EQ(Views("p0").back().Turn, "p0");
    EXPECT_EQ(Views("p1").back().Clients[0].score, 90 + 30);
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_EQ(Store.Credits[0].Winners, UserIds{"p0"});
}

TEST_F(DominoServerTest, OnlyTwoPlayersStartAndALeaverEndsWithoutAResult) {
    Start(true, {"p0", ""});
    EXPECT_FALSE(Room().IsInGame());
    Start(true, {"a", "b"});
    Act("b", RoomActionType::ExitGame);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_EQ(GameDataOf<ServerActionDataDomino>("a").back().ServerAction, ServerAction::GameEnded);
    EXPECT_THAT(Store.Credits, testing::IsEmpty());
}

}  // namespace
}  // namespace pelmix::dominoes
