// Deaths on Vehicle Yard as people meet them in the whole app: a player takes his own life by the pause menu's
// SUICIDE once his spawn protection is over, dies, respawns with his gun in hand, and the match goes on to its end
// board on both windows with both apps alive; and in a longer match, one after another, a player shot by the other who
// finds him by the minimap, and one who falls from the helicopter that he lifted by its keys and left.
#include <gmock/gmock.h>

#include "testing/app/bed_walks.h"
#include "testing/app/shooter_bed.h"

namespace pelmix {
namespace {

struct ShooterDeathsBed : ShooterBed {};

TEST_F(ShooterDeathsBed, ASuicideFromThePauseMenuOnVehicleYardRespawnsHimAndTheMatchGoesOnToItsEnd) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    const QString room = MakeRoom(sara, {.Mode = "Team Death Match", .Map = "Vehicle Yard"});
    Seat(dara, room);
    Start(sara);
    AwaitMatch(sara);
    AwaitMatch(dara);
    dara.ClickOnto("matchHost");
    // Once his spawn protection, which the HUD counts down, is over, the pause button frees his pointer and he picks
    // SUICIDE.
    TestApp::Await([&] { return dara.IsShown("matchHost/spawnProtection"); }, "his spawn protection counted");
    TestApp::Await([&] { return !dara.IsShown("matchHost/spawnProtection"); }, "his spawn protection over");
    dara.Click("offlineMenu");
    dara.Click("suicide");
    TestApp::Await([&] { return !dara.IsShown("matchHost/ammoPanel"); }, "his death, the gun out of his hand");
    EXPECT_FALSE(dara.IsShown("zorvSummary/scoreboard")) << "he died before the match's end";
    AwaitMatch(dara);
    EXPECT_FALSE(dara.IsShown("zorvSummary/scoreboard")) << "he respawned before the match's end";
    EXPECT_TRUE(sara.IsShown("matchHost/ammoPanel")) << "her match goes on";
    for (BedPlayer* player : {&sara, &dara}) AwaitEndBoard(*player);
    for (BedPlayer* player : {&sara, &dara}) AwaitLobby(*player);
}

// A full match, long enough for each death of the table and its respawn.
struct ShooterDeathsInAMatchBed : ShooterBed {
    ShooterDeathsInAMatchBed() : ShooterBed(true) {}
};

// Dead, his gun out of his hand, and then respawned with it, while the other's match goes on.
void DiesAndRespawns(BedPlayer& victim, BedPlayer& other, const std::string& how) {
    ShooterBed::AwaitLong([&] { return !victim.IsShown("matchHost/ammoPanel"); }, "his death " + how);
    ShooterBed::AwaitLong([&] { return victim.IsShown("matchHost/ammoPanel"); }, "his respawn after his death " + how);
    EXPECT_TRUE(other.IsShown("matchHost/ammoPanel")) << "the other's match goes on after the death " << how;
    EXPECT_FALSE(victim.IsShown("zorvSummary/scoreboard")) << "he respawned before the match's end";
}

// From each side's spawn past the end of the containers that stand before it, to the west of the car at the yard's
// middle, where nothing stands between the two.
const std::vector<MapPoint> FirstSideToTheMiddle{{-1, -10}, {-1, -3}, {-4, -3}};
const std::vector<MapPoint> SecondSideToTheMiddle{{1, 10}, {-4, 4}};
// From the first side's spawn to the helicopter's door.
const std::vector<MapPoint> ToTheHelicopter{{-23, -18}, {-22, -23.2}};

// The table's deaths with no wreck waiting, one after the other in one match: the second side's player shot down by
// the first's, who finds her by his minimap while she fires into the sky; then the first side's player walks to the
// helicopter, takes its seat by the interact key, lifts it by its climb key for 25 s and leaves it by the interact key,
// higher above the yard than a body lives through a fall from, and dies of the fall.
TEST_F(ShooterDeathsInAMatchBed, AShotAndAFallOnVehicleYardEachRespawnTheDeadWithBothWindowsAlive) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    const QString room = MakeRoom(sara, {.Mode = "Team Death Match", .Map = "Vehicle Yard", .Bots = false});
    Seat(dara, room);
    Start(sara);
    for (BedPlayer* player : {&sara, &dara}) AwaitMatch(*player);
    BedPlayer& first = SideOf(sara) == 1 ? sara : dara;
    BedPlayer& second = &first == &sara ? dara : sara;

    // Shot.
    AwaitArmed(first);
    AwaitArmed(second);
    first.ClickOnto("matchHost");
    ASSERT_TRUE(WalkAlong(first, FirstSideToTheMiddle, 1)) << "the first side's player toward the middle";
    second.ClickOnto("matchHost");
    ASSERT_TRUE(WalkAlong(second, SecondSideToTheMiddle, 1)) << "the second side's player toward the middle";
    ASSERT_NO_FATAL_FAILURE(ShootDown(second, first, [&] { return !second.IsShown("matchHost/ammoPanel"); }));
    ASSERT_NO_FATAL_FAILURE(DiesAndRespawns(second, first, "by a shot"));

    // A fall.
    AwaitArmed(first);
    first.ClickOnto("matchHost");
    ASSERT_TRUE(WalkAlong(first, ToTheHelicopter, 0.8)) << "to the helicopter's door";
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (first.IsShown("matchHost/vehicleStatsUI")) return true;
            first.TapKey(Qt::Key_E);
            return WaitUntil([&] { return first.IsShown("matchHost/vehicleStatsUI"); }, 300ms);
        },
        10s))
        << "seated by the interact key";
    first.PressKey(Qt::Key_Space);
    const size_t from = first.Heard().size();
    TestApp::Await([&] { return first.Heard().size() >= from + 25 * Mixer::SampleRate; }, "a climb");
    first.ReleaseKey(Qt::Key_Space);
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (!first.IsShown("matchHost/vehicleStatsUI")) return true;
            first.TapKey(Qt::Key_E);
            return WaitUntil([&] { return !first.IsShown("matchHost/vehicleStatsUI"); }, 300ms);
        },
        10s))
        << "out of the seat by the interact key";
    ASSERT_NO_FATAL_FAILURE(DiesAndRespawns(first, second, "by a fall"));
}

}  // namespace
}  // namespace pelmix
