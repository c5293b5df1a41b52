// The vehicles as the stage draws them from the world that it hosts, driven by the stage's own input.
#include <gtest/gtest.h>

#include <functional>

#include "shooter/match/game_manager.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/vehicles/armoured_car.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix::shooter {
namespace {

// Frames as long as a slow machine's: longer than a tracer's moment after its round struck.
constexpr double SlowFrame = 0.1;

bool AdvanceUntil(ShooterStage& stage, const std::function<bool()>& condition, double seconds) {
    for (double spent = 0; spent < seconds; spent += SlowFrame) {
        if (condition()) return true;
        stage.advance(SlowFrame);
    }
    return condition();
}

// Seated in the yard's armoured car of an offline match, the gunner holds the left button: each of his rounds is
// drawn in a frame at least, however long the frames take, as a line that leaves the muzzle.
TEST(StageVehicles, TheArmouredCarsRoundsDrawTheirTracerEvenInSlowFrames) {
    ShooterStage stage;
    ZORVRoomInfo room = zv_Lobby::OfflineRoom(LobbySettings{});
    room.gameMode = GameMode::TDM;
    room.sceneName = "VehicleYard";
    room.mapName = "Vehicle Yard";
    ASSERT_TRUE(stage.host(room, "Dara", PELMIX_SHOOTER_CONTENT));
    World* world = nullptr;
    const auto body = [&] { return world ? world->Service<zv_GameManager>().LocalPlayer : nullptr; };
    ASSERT_TRUE(AdvanceUntil(stage, [&] { return (world = stage.world()) && body(); }, 60));
    zv_ArmouredCarTurret* turret = world->FindComponent<zv_ArmouredCarTurret>();
    ASSERT_NE(turret, nullptr);
    zv_VehicleManager& car = *turret->vehicleManager;
    // By the driver's door, where the prompt offers the seat, and in by the interact key.
    body()->SetPosition(car.Object().TransformPoint({-2.0f, -0.7f, 0.4f}));
    ASSERT_TRUE(AdvanceUntil(stage, [&] { return world->Service<zv_VehicleUI>().PromptShown; }, 3));
    stage.keyPressed(Qt::Key_E);
    stage.advance(SlowFrame);
    stage.keyReleased(Qt::Key_E);
    ASSERT_TRUE(AdvanceUntil(stage, [&] { return car.vehiclePlayerState == VehicleLocalPlayerState::PlayerIn; }, 3));

    const int before = turret->ShotsFired;
    stage.mouseButton(Qt::LeftButton, true);
    int drawn = 0, frames = 0;
    for (; frames < 10; ++frames) {
        stage.advance(SlowFrame);
        const QList<QVector3D> line = stage.property("vehicleTrail").value<QList<QVector3D>>();
        if (line.size() < 2) continue;
        ++drawn;
        EXPECT_GT((line.back() - line.front()).length(), 0.5f) << "a line, not a point";
    }
    stage.mouseButton(Qt::LeftButton, false);
    EXPECT_GT(turret->ShotsFired, before + 5) << "the turret fires while the button is held";
    EXPECT_GE(drawn, frames - 1) << "a tracer in each frame of the burst";
}

}  // namespace
}  // namespace pelmix::shooter
