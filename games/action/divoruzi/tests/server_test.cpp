/*
 * Drives the battle through a room, as players do: the RoomBed seats users, delivers their
 * requests and actions, turns the clock and records what is sent and credited. Tests look into the
 * running battle through State, and read the messages to each user through States. A finished
 * battle has no server any more, so after the end only the messages and Store.Credits can be
 * checked.
 */
#include "games/action/divoruzi/server.h"

#include <gmock/gmock.h>

#include "games/action/divoruzi/descriptor.h"
#include "testing/games/room_bed.h"

namespace pelmix::divoruzi {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class DivOruziServerTest : public testing::Test, public RoomBed {
protected:
    DivOruziServerTest() : RoomBed({ServerEntry()}) {}

    void Start(const UserIds& seats = {"a", "b"}, std::vector<bool> flags = {}) {
        StartGame({.roomType = GameKey, .numdast = 1000, .BoolianList = std::move(flags)}, seats);
    }
    // Null when there is no room or no game in it. The cast holds because this bed is given only
    // the one server entry.
    DivOruziServer* Server() {
        ActiveRoomSession* room = FindRoom();
        return room ? static_cast<DivOruziServer*>(room->GameServer()) : nullptr;
    }
    // Goes through Server without a null check, so use it only while a game is running.
    const Battle& State() { return Server()->Truth().Battle; }
    void Ask(const std::string& userId, DivOruziClientSendedData info) {
        info.UserID = userId;
        info.RoomID = RoomId;
        Send(userId, Net_VurOvurData{std::move(info)});
    }
    void Ready(const std::string& userId) { Ask(userId, {.Type = ClientDataType::SetCards, .Reday = true}); }
    // In order of sending: the first is the opening state and back() the latest.
    std::vector<DivOruziGame> States(const std::string& userId) { return GameDataOf<DivOruziGame>(userId); }
};

// The castle's health comes from numdast. Both 0 and 20000 fall back to DefaultCastleHealth, and
// flags that the list does not hold count as false.
TEST(DivOruziSettings, TheRoomGivesCastleHealthAndOptions) {
    const struct {
        Net_primaryRoom Room;
        int Health;
        bool Control, Workers;
    } cases[] = {
        {{.numdast = 1000}, 1000, false, false},
        {{.numdast = 0, .BoolianList = {true}}, DefaultCastleHealth, true, false},
        {{.numdast = 20000, .BoolianList = {false, true}}, DefaultCastleHealth, false, true},
    };
    for (const auto& [room, health, control, workers] : cases) {
        const Settings settings = Settings::Of(room);
        EXPECT_EQ(settings.CastleHealth, health);
        EXPECT_EQ(settings.ControllSoldier, control);
        EXPECT_EQ(settings.WorkerMode, workers);
    }
}

TEST_F(DivOruziServerTest, OneSeatedPlayerHasNoGame) {
    Start({"a"});
    EXPECT_EQ(Server(), nullptr);
}

// One player being ready starts nothing and earns nothing, however long he waits. The second one's
// readiness starts the battle and sends the new state at once.
TEST_F(DivOruziServerTest, TheBattleStartsWhenBothAreReadyAndTicksOnTheRoomsClock) {
    Start();
    ASSERT_THAT(States("a"), SizeIs(1));
    EXPECT_FALSE(States("a")[0].GameStarted);
    Ready("a");
    Loop.Advance(5s);
    EXPECT_FALSE(State().GameStarted);
    EXPECT_EQ(State().Players[0].Gold, 0);
    Ready("b");
    EXPECT_TRUE(States("b").back().GameStarted);
    Loop.Advance(10s);
    EXPECT_NEAR(State().Players[0].Gold, 5, 0.05);
    Ask("a", {.Type = ClientDataType::SpawnCharacter, .SpawnedCharacterType = CharacterType::SwordMan});
    ASSERT_THAT(State().Units, SizeIs(1));
    const double start = State().Units.begin()->second.Position1D;
    Loop.Advance(4s);
    // A swordsman walks 0.025 a second, so 0.1 in four; the tolerance equals 0.08 seconds of
    // walking.
    EXPECT_NEAR(State().Units.begin()->second.Position1D, start + 4 * 0.025, 0.002);
}

TEST_F(DivOruziServerTest, EverybodyIsReadyAMinuteIn) {
    Start();
    Loop.Advance(59s);
    EXPECT_FALSE(State().GameStarted);
    Loop.Advance(1s);
    EXPECT_TRUE(State().GameStarted);
    EXPECT_TRUE(States("b").back().GameStarted);
}

// Seats a and b form team 0. The first 60 seconds make everybody ready without requests; the rider
// then needs only to cross the lane and strike a castle that has 5 health left.
TEST_F(DivOruziServerTest, ACastleThatFallsCreditsItsEnemies) {
    Start({"a", "b", "c", "d"});
    Loop.Advance(60s);
    Server()->Truth().Battle.CastleTwoHealth = 5;
    Server()->Truth().Battle.Players[0].Gold = 10;
    Ask("a", {.Type = ClientDataType::SpawnCharacter, .SpawnedCharacterType = CharacterType::OrcWolfrider});
    Loop.Advance(60s);
    ASSERT_EQ(Server(), nullptr);
    ASSERT_THAT(Store.Credits, SizeIs(1));
    EXPECT_THAT(Store.Credits[0].Winners, ElementsAre("a", "b"));
    EXPECT_THAT(Store.Credits[0].Losers, ElementsAre("c", "d"));
    EXPECT_EQ(Store.Credits[0].GameIndex, GameIndex);
    EXPECT_TRUE(States("c").back().EndGmae);
    EXPECT_EQ(States("c").back().WinnerTeam, 0);
}

// Persons are counted, not teams. When c and d have left, a and b still play on; once a goes too,
// b is the last, and his whole side is credited, including a who left.
TEST_F(DivOruziServerTest, ExitsEndTheBattleWhenOnePersonIsLeft) {
    const struct {
        UserIds Seats;
        std::vector<std::string> Leavers;
        std::vector<std::string> Winners;
    } cases[] = {
        {{"a", "b"}, {"a"}, {"b"}},
        // The last person standing wins for his side, wherever the others went.
        {{"a", "b", "c", "d"}, {"c", "d", "a"}, {"a", "b"}},
        {{"a", "b", "c", "d"}, {"a", "b", "c"}, {"c", "d"}},
    };
    for (const auto& [seats, leavers, winners] : cases) {
        // A new bed for each case keeps credits and rooms of the one before out of it.
        RoomBed bed({ServerEntry()});
        bed.StartGame({.roomType = GameKey, .numdast = 1000}, seats);
        for (std::size_t i = 0; i + 1 < leavers.size(); ++i) {
            bed.Act(leavers[i], RoomActionType::ExitGame);
            ASSERT_THAT(bed.Store.Credits, IsEmpty());
        }
        bed.Act(leavers.back(), RoomActionType::ExitGame);
        ASSERT_THAT(bed.Store.Credits, SizeIs(1));
        EXPECT_EQ(bed.Store.Credits[0].Winners, winners);
    }
}

// The vote needs both players. It ends the battle with WinnerTeam still at -1, and nothing is
// credited.
TEST_F(DivOruziServerTest, AVoteCancelsWithoutAResult) {
    Start();
    Act("a", RoomActionType::RequestCancel);
    EXPECT_NE(Server(), nullptr);
    Act("b", RoomActionType::RequestCancel);
    EXPECT_EQ(Server(), nullptr);
    EXPECT_THAT(Store.Credits, IsEmpty());
    EXPECT_TRUE(States("a").back().EndGmae);
    EXPECT_EQ(States("a").back().WinnerTeam, -1);
}

// Only team 1 may see its armed trap, so the spectator's empty list shows that he is not sent that
// team's copy.
TEST_F(DivOruziServerTest, ATeamIsSentItsOwnCopyAndSpectatorsTeamZeros) {
    Start();
    Watch("w");
    Ready("a");
    Ready("b");
    Server()->Truth().Battle.Players[1].Gold = 10;
    Ask("b", {.Type = ClientDataType::SpawnTrap, .PotionPosition1D = 0.9f, .SpawnedTrapType = TrapType::SimpleTrap});
    ASSERT_THAT(State().Traps, SizeIs(1));
    EXPECT_THAT(States("b").back().SpawnedTraps, SizeIs(1));
    EXPECT_THAT(States("a").back().SpawnedTraps, IsEmpty());
    EXPECT_THAT(States("w").back().SpawnedTraps, IsEmpty());
}

}  // namespace
}  // namespace pelmix::divoruzi
