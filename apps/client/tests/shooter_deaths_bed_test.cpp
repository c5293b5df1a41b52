// Deaths on Vehicle Yard as people meet them in the whole app: a player takes his own life by the pause menu's
// SUICIDE once his spawn protection is over, dies, respawns with his gun in hand, and the match goes on to its end
// board on both windows with both apps alive.
#include <gmock/gmock.h>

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

}  // namespace
}  // namespace pelmix
