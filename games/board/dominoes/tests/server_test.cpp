/*
 * Runs the dominoes server in a test room whose clock the tests advance by hand, so the pauses
 * between deal, turn, draw and scoring pass only when asked for. Moves go in as the messages of a
 * player, and results are read both from the server's own game and from the views each user was
 * sent. Tests overwrite the random hands once a turn is open, to make the outcome certain.
 */
#include "games/board/dominoes/server.h"

#include <gmock/gmock.h>

#include "testing/games/room_bed.h"

namespace pelmix::dominoes {
namespace {

using testing::SizeIs;

class DominoServerTest : public testing::Test, public RoomBed {
protected:
    DominoServerTest() : RoomBed({ServerEntry()}) {}

    // The room's numdast carries the target score and boolian tells whether there is a boneyard.
    void Start(bool bank = true, const UserIds& seats = {"p0", "p1"}, int target = 100) {
        StartGame({.roomType = GameKey, .numdast = target, .boolian = bank}, seats);
    }
    DominoGameServer& Server() { return static_cast<DominoGameServer&>(*Room().GameServer()); }
    // A reference into the running server, so hands set through it are the ones the next move is
    // judged by.
    DominoGame& Game() { return Server().Truth().Game; }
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
    // A player's view has no list at all for the other hand, only its count, while a spectator's
    // view has a list that is empty.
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
    // Every tile fits an empty line, so the first of the hand will do whatever was dealt.
    Play("p0", Game().players[0].tiles[0] + "R");
    EXPECT_THAT(Game().players[0].tiles, SizeIs(6));
    Play("p0", Game().players[0].tiles[0] + "R");  // within the pause after his play
    EXPECT_THAT(Game().players[0].tiles, SizeIs(6));
}

TEST_F(DominoServerTest, OneWhoCannotLayDrawsEverySecondAndTheOtherIsNotToldWhat) {
    Start();
    Watch("watcher");
    Loop.Advance(2s);
    // Neither p1's hand nor the boneyard holds a 6, so he must draw all three tiles and then pass.
    // The 60 keeps p0 from going out with his 66.
    Game().players[0].tiles = {"66", "60"};
    Game().players[1].tiles = {"11", "21"};
    Game().boneyard = {"22", "33", "10"};
    Play("p0", "66R");
    // p1 has no 6: a second after his turn opens he draws, and so on each second until the boneyard is empty; then
    // he passes, never timed out.
    Loop.Advance(2s);
    // Goes through every view the user has had so far, so the counts add up: one draw at first,
    // three in the end.
    const auto drawn = [&](const std::string& userId) {
        std::vector<ServerActionDataDomino> added;
        for (const auto& view : Views(userId)) {
            if (view.ServerAction == ServerAction::AddTile) added.push_back(view);
        }
        return added;
    };
    EXPECT_THAT(drawn("p1"), SizeIs(1));
    Loop.Advance(2s);
    ASSERT_THAT(drawn("p1"), SizeIs(3));
    for (const std::string& other : {"p0", "watcher"}) {
        ASSERT_THAT(drawn(other), SizeIs(3)) << other;
        for (const auto& view : drawn(other)) {
            EXPECT_TRUE(view.Tile.empty()) << other;
            // Accepts both ways of hiding a hand: no list, as p0 gets, and an empty one, as the
            // watcher gets.
            EXPECT_FALSE(view.Clients[1].tiles && !view.Clients[1].tiles->empty()) << other;
        }
    }
    std::vector<int> boneyard;
    for (const auto& view : drawn("p1")) {
        EXPECT_EQ(view.Tile.size(), 2u);
        boneyard.push_back(view.Boneyard);
    }
    // The count in each view is taken after the draw, so it starts at 2 and not 3.
    EXPECT_THAT(boneyard, testing::ElementsAre(2, 1, 0));
    EXPECT_THAT(Game().players[1].tiles, SizeIs(5));
    Loop.Advance(1s);
    EXPECT_EQ(Views("p0").back().ServerAction, ServerAction::SetTurn);
    EXPECT_EQ(Views("p0").back().Turn, "p0");
}

TEST_F(DominoServerTest, ATileOnTheRightEndTurnsItToItsOtherDigit) {
    Start();
    Loop.Advance(2s);
    // Each hand has a spare tile, so neither play empties a hand and ends the round.
    Game().players[0].tiles = {"00", "11"};
    Game().players[1].tiles = {"60", "55"};
    Play("p0", "00R");
    Loop.Advance(1s);
    Play("p1", "60R");
    // 60R touches the right 0 with its 0 and opens the 6; the left end stays 0.
    EXPECT_EQ(Views("p0").back().Ends, "06");
}

TEST_F(DominoServerTest, GoingOutScoresTheOtherHandAndTheTargetEndsTheGame) {
    Start(false, {"p0", "p1"}, 100);
    Loop.Advance(2s);
    // Without a boneyard the count is -1, so that it differs from one that has run empty.
    EXPECT_EQ(Views("p0").back().Boneyard, -1);
    Game().players[0].tiles = {"60"};
    // These are worth 12 + 10 + 4 = 26, which takes p0 from 90 to 116 and past the target of 100.
    // Had p1 been able to lay the 04, only 22 would be left to score.
    Game().players[1].tiles = {"66", "55", "04"};
    Game().players[1].score = 95;
    Game().players[0].score = 90;
    Play("p0", "60R");
    // In the pause before scoring no turn is open: the other cannot shed a tile.
    Loop.Advance(1s);
    Play("p1", "04R");  // it would fit the 0
    EXPECT_THAT(Game().players[1].tiles, SizeIs(3));
    Loop.Advance(2s);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_EQ(Views("p0").back().ServerAction, ServerAction::GameEnded);
    EXPECT_EQ(Views("p0").back().Turn, "p0");
    EXPECT_EQ(Views("p1").back().Clients[0].score, 90 + 26);
    // The game is credited once, to the winner alone.
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_EQ(Store.Credits[0].Winners, UserIds{"p0"});
}

TEST_F(DominoServerTest, OnlyTwoPlayersStartAndALeaverEndsWithoutAResult) {
    // An empty seat id stands for a missing player, and the game does not start.
    Start(true, {"p0", ""});
    EXPECT_FALSE(Room().IsInGame());
    Start(true, {"a", "b"});
    Act("b", RoomActionType::ExitGame);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_EQ(GameDataOf<ServerActionDataDomino>("a").back().ServerAction, ServerAction::GameEnded);
    // The one who stays is told that the game ended, but nobody is credited with a win.
    EXPECT_THAT(Store.Credits, testing::IsEmpty());
}

}  // namespace
}  // namespace pelmix::dominoes
