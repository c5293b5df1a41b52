// The car of the content on the yard's ground, driven by its inputs on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "shooter/engine/scene.h"
#include "shooter/vehicles/car_controller.h"
#include "shooter/vehicles/tests/on_ground.h"
#include "shooter/vehicles/vehicle_collision.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/vehicles/vehicle_parts.h"

namespace pelmix::shooter {
namespace {

class CarOnGround : public VehicleOnGround {
protected:
    CarOnGround() : VehicleOnGround("Car", {0, 0.75f, 0}, 3, 0) {
        car = object->GetComponent<zv_CarController>();
        Steps(100);
    }
    // Each physics step the same inputs, as the driver's keys give them.
    void Drive(float steering, float vertical, float handbrake, int steps) {
        for (int i = 0; i < steps; ++i) {
            car->Move(steering, vertical, vertical, handbrake, false);
            Steps(1);
        }
    }
    WheelCollider& Wheel(int slot) { return *car->carWheels[static_cast<size_t>(slot)]->wheelCollider; }

    zv_CarController* car = nullptr;
};

TEST_F(CarOnGround, BrakesFrontAboveFiveMilesAnHourAndReversesBelow) {
    ASSERT_NE(car, nullptr);
    Drive(0, 1, 0, 100);
    ASSERT_GT(car->CurrentSpeed(), 5);
    car->Move(0, -1, -1, 0, false);
    EXPECT_GT(Wheel(0).BrakeTorque, 0);
    EXPECT_GT(Wheel(1).BrakeTorque, 0);
    EXPECT_EQ(Wheel(2).BrakeTorque, 0);
    EXPECT_EQ(Wheel(3).BrakeTorque, 0);
    EXPECT_TRUE(car->BrakeLights());
    Drive(0, -1, 0, 400);
    // Stopped, the same input drives every wheel backwards.
    EXPECT_LT(Wheel(2).MotorTorque, 0);
    EXPECT_LT(body->Velocity().z, -1);
}

TEST_F(CarOnGround, HoldsItsTopSpeedAndItsTractionControlGivesBackTorque) {
    const float full = car->m_FullTorqueOverAllWheels;
    float least = full, highest = 0;
    // It starts on ice, where the wheels spin.
    for (int slot = 0; slot < 4; ++slot) Wheel(slot).ForwardFriction.Stiffness = 0.1f;
    for (int i = 0; i < 2500; ++i) {
        if (i == 100) {
            for (int slot = 0; slot < 4; ++slot) Wheel(slot).ForwardFriction.Stiffness = 1;
        }
        car->Move(0, 1, 1, 0, false);
        // The cap holds at every drive step; the step's own push comes after it.
        highest = std::max(highest, body->Velocity().Length() * 3.6f);
        least = std::min(least, car->CurrentTorque());
        Steps(1);
    }
    EXPECT_LE(highest, 120.5f);
    EXPECT_GT(highest, 115);
    // Spinning at the start, the wheels lose torque; gripping, they get it all back.
    EXPECT_LT(least, full * (1 - car->m_TractionControl));
    EXPECT_GT(car->CurrentTorque(), 0.95f * full);
    EXPECT_GT(car->Gear(), 2);
    EXPECT_GT(car->Revs(), 0.3f);
    // The engine's loop plays, up from its idle pitch, never past six times.
    auto* audio = object->GetComponent<zv_CarAudio>();
    ASSERT_NE(audio->lowAccel, nullptr);
    EXPECT_TRUE(audio->lowAccel->IsPlaying());
    EXPECT_GT(audio->lowAccel->Pitch, 2);
    EXPECT_LE(audio->lowAccel->Pitch, 6);
}

TEST_F(CarOnGround, HandbrakeLocksTheRearAndLetsItGo) {
    Drive(0, 1, 0, 150);
    const float stiffness = Wheel(2).SidewaysFriction.Stiffness;
    Drive(0.5f, 0, 1, 10);
    EXPECT_GT(Wheel(2).BrakeTorque, 1e30f);
    EXPECT_FLOAT_EQ(Wheel(2).SidewaysFriction.Stiffness, stiffness * 0.25f);
    EXPECT_TRUE(car->Skidding());
    EXPECT_GT(car->carWheels[2]->SmokeEmitted, 0);
    EXPECT_TRUE(car->carWheels[2]->skidding);
    // The skid lays its trail on the ground behind the wheel, a point every quarter of a metre.
    const auto& trail = car->carWheels[2]->Trail;
    ASSERT_GE(trail.size(), 3u);
    EXPECT_NEAR(trail.back().y, 0.02f, 0.05f);
    EXPECT_NEAR(Distance(trail[0], trail[1]), zv_CarWheel::TrailStep, 0.1f);
    Drive(0, 0, 0, 1);
    EXPECT_FLOAT_EQ(Wheel(2).SidewaysFriction.Stiffness, stiffness);
    // Rolling again, the trail goes.
    Drive(0, 0, 0, 100);
    EXPECT_FALSE(car->carWheels[2]->skidding);
    EXPECT_TRUE(car->carWheels[2]->Trail.empty());
}

TEST_F(CarOnGround, RollsToRestAfterTheDriverLeaves) {
    car->OnEnterVehicle();
    Drive(0, 1, 0, 150);
    ASSERT_GT(body->Velocity().Length(), 8);
    car->OnExitVehicle();
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(Wheel(slot).MotorTorque, 0);
    Steps(750);
    EXPECT_LT(body->Velocity().Length(), 0.05f);
    const Vec3 rest = object->Position();
    Steps(250);
    EXPECT_LT(Distance(object->Position(), rest), 0.01f);
}

TEST_F(CarOnGround, ACrashIntoAWallIsHeardOnceAndDamagesTheCarOnce) {
    auto* manager = object->GetComponent<zv_VehicleManager>();
    auto* collision = object->GetComponent<zv_VehicleCollision>();
    auto* health = object->GetComponent<zv_VehicleHealth>();
    ASSERT_NE(collision->CollisionAudio, nullptr);
    manager->vehiclePlayerState = VehicleLocalPlayerState::PlayerIn;
    manager->vehicleOwnedBy = VehicleOwnedBy::UseByLocal;
    GameObject& wall = world.CreateObject("Wall");
    wall.SetLayer(12);
    wall.SetPosition({0, 1, 8});
    Collider::Box(wall, {10, 2, 0.5f});
    // Straight in at 15 m/s, then it rests against the wall.
    manager->Velocity = {0, 0, 15};
    body->SetVelocity({0, 0, 15});
    Steps(100);
    EXPECT_EQ(collision->CrashSounds, 1);
    EXPECT_GE(collision->LastCrashVolume, 0.3f);
    const float hurt = static_cast<float>(health->vehicleHealth) - health->CurrentHealth;
    EXPECT_GE(hurt, 12);
    EXPECT_LE(hurt, 30);
}

TEST_F(CarOnGround, RunsABodyOverAtTwoMetresASecondAndNotSlower) {
    auto* manager = object->GetComponent<zv_VehicleManager>();
    auto* collision = object->GetComponent<zv_VehicleCollision>();
    ASSERT_NE(collision, nullptr);
    // This machine drives it.
    manager->vehiclePlayerState = VehicleLocalPlayerState::PlayerIn;
    manager->vehicleOwnedBy = VehicleOwnedBy::UseByLocal;
    struct Case {
        float Speed;
        int Hurt;
    };
    float x = 0;
    for (const Case& run : {Case{2, zv_VehicleCollision::RunOverDamage}, Case{1.9f, 0}}) {
        x += 20;
        object->SetPose({x, 0.6f, 0}, {});
        body->SetVelocity({});
        Steps(50);
        GameObject& leg = world.CreateObject("Leg");
        leg.SetTag("BodyPart");
        leg.SetLayer(10);
        leg.SetPosition({x, 0.4f, 3.2f});
        Collider::Box(leg, {0.3f, 0.8f, 0.3f});
        int hurt = 0;
        auto token = collision->onRunOver.Add([&](GameObject&, const DamageData& damage) {
            hurt += damage.Damage;
            EXPECT_EQ(damage.Cause, DamageCause::Vehicle);
            EXPECT_EQ(damage.GunID, VehicleFigures::CarWeaponId);
        });
        for (int i = 0; i < 100; ++i) {
            body->SetVelocity({0, body->Velocity().y, run.Speed});
            Steps(1);
        }
        EXPECT_EQ(hurt, run.Hurt) << run.Speed;
        collision->onRunOver.Remove(token);
        world.DestroyImmediate(leg);
    }
}

}  // namespace
}  // namespace pelmix::shooter
