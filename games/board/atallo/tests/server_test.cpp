#include "games/board/atallo/server.h"

#include <gmock/gmock.h>

#include "testing/games/room_bed.h"

namespace pelmix::atallo {
namespace {

using testing::SizeIs;

class AtalloServerTest : public testing::Test, public RoomBed {
protected:
    AtalloServerTest() : RoomBed({ServerEntry()}) {}

    void Start(const UserIds& seats = {"p1", "p2"}) { StartGame({.roomType = GameKey}, seats); }
    const Atallo_Game& Game() { return static_cast<AtalloServer&>(*Room().GameServer()).Truth(); }
    std::vector<Net_AtalloComplate> States(const std::string& userId) { return GameDataOf<Net_AtalloComplate>(userId); }
    void Put(const std::string& userId, int bound, int index, const char* team, int state = 0) {
        Send(userId, Net_AtalloMove{{index, bound, team, userId, RoomId, state}});
    }
};

TEST_F(AtalloServerTest, ThePlayerToMovePlacesHisOwnDisc) {
    Start();
    Watch("watcher");
    EXPECT_EQ(States("p2")[0].state, int(State::Start));
    Put("p2", 3, 4, "W");     // not his turn
    Put("p1", 3, 4, "W");     // not his colour
    Put("p1", 4, 4, "B");     // taken
    Put("p1", 1, 1, "B");     // flips nothing
    Put("p1", 0, 0, "B", 1);  // a pass while he has a house
    EXPECT_THAT(States("p1"), SizeIs(1));
    EXPECT_EQ(Game().Nobat, "p1");
    Put("p1", 3, 4, "B");
    EXPECT_EQ(CountDiscs(Game(), BlackDisc), 4);
    EXPECT_EQ(CountDiscs(Game(), WhiteDisc), 1);
    EXPECT_EQ(States("p2").back().Nobat, "p2");
    EXPECT_TRUE(States("watcher").back().IsSpectatorData);
    EXPECT_FALSE(States("p2").back().IsSpectatorData);
}

TEST_F(AtalloServerTest, AtTheEndOfTenSecondsTheServerPlaysARandomHouse) {
    Start();
    Loop.Advance(9999ms);
    EXPECT_EQ(Game().Nobat, "p1");
    Loop.Advance(1ms);
    EXPECT_EQ(Game().Nobat, "p2");
    EXPECT_EQ(CountDiscs(Game(), BlackDisc), 4);
    Loop.Advance(10s);
    EXPECT_EQ(Game().Nobat, "p1");
}

TEST_F(AtalloServerTest, ARobotTakesTheHouseThatFlipsMost) {
    Start({"p1", "robot1"});
    Put("p1", 3, 4, "B");
    Loop.Advance(800ms);
    ASSERT_EQ(Game().Nobat, "p1");
    // From the first placement every house of White flips one; the first in board order is (3, 3).
    EXPECT_EQ(Game().moved, (Places{3, 3, WhiteDisc}));
}

// A robot's turn after a pass, as at the game's start, has no flips to wait for: it plays after its thought, not when
// a person's time would run out.
TEST_F(AtalloServerTest, ARobotPlaysItsTurnAfterAPassAsSoonAsAnother) {
    Start({"p1", "robot1"});
    Atallo_Game& game = const_cast<Atallo_Game&>(Game());
    // White's disc in the corner and Black's beside it: White may take the house after it, Black has none.
    for (Places& house : game.all_place) house.saheb = Nobody;
    game.all_place[0].saheb = WhiteDisc;
    game.all_place[1].saheb = BlackDisc;
    Put("p1", 0, 0, "B", 1);
    ASSERT_EQ(Game().Nobat, "robot1");
    Loop.Advance(700ms);
    // It flips Black's last disc, which ends the game.
    EXPECT_EQ(States("p1").back().moved, (Places{1, 3, WhiteDisc}));
    EXPECT_FALSE(Room().IsInGame());
}

TEST_F(AtalloServerTest, TwoPassesEndTheGameAndEqualCountsDraw) {
    const struct {
        const char* Name;
        int White;  // Discs of White besides the one in the far corner.
        UserIds Winners;
    } cases[] = {{"equal counts", 0, {}}, {"more white discs", 1, {"p2"}}};
    for (const auto& [name, white, winners] : cases) {
        Start();
        Atallo_Game& game = const_cast<Atallo_Game&>(Game());
        for (Places& house : game.all_place) house.saheb = Nobody;
        game.all_place[0].saheb = BlackDisc;
        game.all_place[63].saheb = WhiteDisc;
        if (white) game.all_place[61].saheb = WhiteDisc;
        Put("p1", 0, 0, "B", 1);
        ASSERT_EQ(Game().Nobat, "p2") << name;
        // Nobody has a house: the idle second player passes when his time is up.
        Loop.Advance(10s);
        EXPECT_FALSE(Room().IsInGame()) << name;
        EXPECT_TRUE(States("p1").back().game_is_ended) << name;
        if (winners.empty()) {
            EXPECT_TRUE(States("p1").back().win_player.empty()) << name;
            EXPECT_THAT(Store.Credits, testing::IsEmpty()) << name;
        } else {
            ASSERT_THAT(Store.Credits, SizeIs(1)) << name;
            EXPECT_EQ(Store.Credits.back().Winners, winners) << name;
            EXPECT_EQ(Store.Credits.back().GameIndex, 6) << name;
        }
    }
}

TEST_F(AtalloServerTest, AGameOfOneIsCancelledAndALeaverEndsItWithoutAResult) {
    Start({"p1", ""});
    EXPECT_FALSE(Room().IsInGame());
    Start({"a", "b"});
    ASSERT_TRUE(Room().IsInGame());
    Act("b", RoomActionType::ExitGame);
    EXPECT_FALSE(Room().IsInGame());
    EXPECT_THAT(Store.Credits, testing::IsEmpty());
}

}  // namespace
}  // namespace pelmix::atallo
