// The armoured car of the content on the yard's ground, on the virtual clock: its springs, its Ackermann steering,
// its speed limit and brakes, and its turret's limits and rate.
#include <gtest/gtest.h>

#include "shooter/engine/scene.h"
#include "shooter/engine/sound.h"
#include "shooter/vehicles/armoured_car.h"
#include "shooter/vehicles/tests/on_ground.h"
#include "shooter/vehicles/vehicle_parts.h"

namespace pelmix::shooter {
namespace {

class ArmouredCarOnGround : public VehicleOnGround {
protected:
    ArmouredCarOnGround() : VehicleOnGround("ArmouredCar", {0, 1.3f, 0}, 5, 0) {
        amv = object->GetComponent<zv_ArmouredCarController>();
        turret = object->GetComponent<zv_ArmouredCarTurret>();
        Steps(150);
    }
    WheelCollider& Wheel(size_t index) { return *amv->wheels[index]->wheelCollider; }

    zv_ArmouredCarController* amv = nullptr;
    zv_ArmouredCarTurret* turret = nullptr;
};

TEST_F(ArmouredCarOnGround, RestsWithinItsTravelAndSteersItsFrontAxlesByAckermann) {
    ASSERT_EQ(amv->wheels.size(), 8u);
    EXPECT_NEAR(amv->track, 1.9f, 1e-3f);
    EXPECT_NEAR(amv->wheelBase, 2.8f, 1e-3f);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(Wheel(i).IsGrounded()) << i;
        EXPECT_GT(Wheel(i).Compression(), 0.05f) << i;
        EXPECT_LT(Wheel(i).Compression(), amv->suspensionDistance - 0.02f) << i;
    }
    // Half right at a standstill: the inner (right) wheels of both front axles 9.14°, the outer 7.77°.
    const auto [inner, outer] = amv->AckermannAngles(0.5f, 0, 0);
    EXPECT_NEAR(inner, 9.14f, 0.01f);
    EXPECT_NEAR(outer, 7.77f, 0.01f);
    manager->vehiclePlayerState = VehicleLocalPlayerState::PlayerIn;
    amv->OnEnterVehicle();
    amv->Move(0, 0.5f, 1);
    Steps(25);
    for (size_t axle = 0; axle < 2; ++axle) {
        EXPECT_NEAR(amv->SteerAngles()[2 * axle + 1], 9.14f, 0.05f) << axle;
        EXPECT_NEAR(amv->SteerAngles()[2 * axle], 7.77f, 0.05f) << axle;
    }
    EXPECT_EQ(amv->SteerAngles()[4], 0);
}

TEST_F(ArmouredCarOnGround, NoTorqueAtItsTopSpeedAndAnyBrakeTakesItAll) {
    manager->vehiclePlayerState = VehicleLocalPlayerState::PlayerIn;
    amv->OnEnterVehicle();
    auto* body = object->GetComponent<RigidBody>();
    amv->Move(1, 0, 0);
    Steps(100);
    EXPECT_GT(Wheel(0).MotorTorque, 1000);
    // Pushed past 90 km/h, full throttle drives no wheel.
    body->SetVelocity(object->Forward() * (91 / 3.6f));
    Steps(1);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(Wheel(i).MotorTorque, 0) << i;
    amv->Move(1, 0, 0.01f);
    Steps(10);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(Wheel(i).MotorTorque, 0) << i;
        EXPECT_GT(Wheel(i).BrakeTorque, 0) << i;
    }
    // Out of it, the coast brake holds every wheel once the throttle has run down.
    amv->OnExitVehicle();
    Steps(50);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(Wheel(i).BrakeTorque, amv->coastBrakeTorque) << i;
}

TEST_F(ArmouredCarOnGround, TheTurretKeepsItsLimitsAndFiresAtItsRateOnlyWhereItIsDriven) {
    // Behind the car, straight down, straight up.
    EXPECT_NEAR(std::abs(turret->AimAngles(-object->Forward()).first), 60, 1e-3f);
    EXPECT_NEAR(turret->AimAngles(Vec3{0, -1, 0.01f}).second, 30, 1e-3f);
    EXPECT_NEAR(turret->AimAngles(Vec3{0, 1, 0.01f}).second, -30, 1e-3f);
    EXPECT_NEAR(turret->AimAngles(Quat::Euler(-10, 20, 0) * object->Forward()).first, 20, 0.01f);
    // Nobody drives it here: fire does nothing.
    turret->TriggerFire();
    EXPECT_EQ(turret->ShotsFired, 0);
    manager->vehiclePlayerState = VehicleLocalPlayerState::PlayerIn;
    // Held for a second at 50 frames: no more than ten shots, and each leaves within its spread of the muzzle's way.
    for (int i = 0; i < 50; ++i) {
        turret->TriggerFire();
        Steps(1);
    }
    EXPECT_GE(turret->ShotsFired, 9);
    EXPECT_LE(turret->ShotsFired, 10);
    // Each flashed at the muzzle and sounded at the turret.
    EXPECT_EQ(turret->fireFX->Emitted, turret->ShotsFired * 10);
    int sounds = 0;
    for (SoundSource* source : world.FindComponents<SoundSource>()) sounds += source->Clip() == turret->fireSound;
    EXPECT_GE(sounds, 1);
    const Vec3 way = turret->firePoint->Forward();
    for (int i = 0; i < 20; ++i) {
        const Vec3 spread = turret->Spread(way);
        EXPECT_NEAR(spread.Length(), 1, 1e-4f);
        EXPECT_GT(Dot(spread, way), 0.99999f);
        EXPECT_LT(Dot(spread, way), 1.f);
    }
}

}  // namespace
}  // namespace pelmix::shooter
