// The helicopter's flight on the virtual clock: its spool-up on the ground, the level a flight step needs, which way
// each input takes it and how fast it goes.
#include "shooter/vehicles/helicopter.h"
#include "shooter/engine/sound.h"
#include "shooter/vehicles/effects.h"
#include "shooter/vehicles/helicopter_cockpit.h"
#include "shooter/vehicles/vehicle_sounds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/async/virtual_loop.h"
#include "shooter/engine/input.h"
#include "shooter/engine/scene.h"
#include "shooter/vehicles/helicopter_gun.h"
#include "shooter/vehicles/tests/on_ground.h"
#include "shooter/weapons/pick_ups.h"
#include "shooter/weapons/weapon_pools.h"

namespace pelmix::shooter {
namespace {

class HelicopterOnGround : public ::testing::Test {
protected:
    HelicopterOnGround() : world({&loop, 3, Role::Client, PELMIX_SHOOTER_CONTENT}) {
        ApplyLayers(world);
        GameObject& ground = world.CreateObject("Ground");
        ground.SetLayer(12);
        ground.SetPosition({0, -0.5f, 0});
        Collider::Box(ground, {2000, 1, 2000});
        object = &world.CreateObject("Helicopter");
        object->SetPosition({0, 0.8f, 0});
        Collider::Box(*object, {2, 1.5f, 6});
        body = &object->AddComponent<RigidBody>();
        body->SetMass(2500);
        GameObject& mast = world.CreateObject("MainRotor", object);
        mast.SetLocalPosition({0, 1, 0});
        rotor = &mast.AddComponent<zv_HelicopterRotor>();
        heli = &object->AddComponent<zv_Helicopter>();
        heli->rotors = {rotor};
        heli->groundMask = LayerBit(12);
        heli->OnEnterVehicle();
        Steps(20);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    }
    // Each physics step the same inputs, as the pilot's keys give them.
    void Fly(float pitch, float yaw, float roll, bool lift, int steps) {
        for (int i = 0; i < steps; ++i) {
            heli->Move(pitch, 0, yaw, roll, lift, false);
            Steps(1);
        }
    }
    // Up from the ground to a steady hover about 10 m up.
    void TakeOff() {
        Fly(0, 0, 0, true, 400);
        Fly(0, 0, 0, false, 150);
        ASSERT_FALSE(heli->IsOnGround);
        ASSERT_GT(object->Position().y, 5);
        ASSERT_LT(std::abs(body->Velocity().y), 0.5f);
    }

    VirtualLoop loop;
    World world;
    GameObject* object = nullptr;
    RigidBody* body = nullptr;
    zv_HelicopterRotor* rotor = nullptr;
    zv_Helicopter* heli = nullptr;
};

TEST_F(HelicopterOnGround, HoldingLiftSpoolsTheEngineUpAndItLiftsOffAtTwentyFiveAfterFiveSeconds) {
    float before = heli->currentEngineForce;
    int steps = 0;
    for (; steps < 1000; ++steps) {
        heli->Move(0, 0, 0, 0, true, false);
        // Power enough to lift: from here the flight step takes the engine.
        if (heli->canControl) break;
        EXPECT_NEAR(heli->currentEngineForce - before, 0.1f, 1e-4f) << steps;
        before = heli->currentEngineForce;
        Steps(1);
    }
    EXPECT_NEAR(heli->currentEngineForce, 25.2f, 0.15f);
    EXPECT_NEAR(steps * 0.02f, 5.04f, 0.1f);
}

TEST_F(HelicopterOnGround, WithoutRotorsItCannotStartAndAtExactlyNineNoFlightStepRuns) {
    heli->rotors.clear();
    Fly(0, 0, 0, true, 200);
    EXPECT_EQ(heli->currentEngineForce, 0);
    EXPECT_EQ(heli->FlightSteps, 0);
    heli->SetEngineForce(zv_Helicopter::FlightEngineForce);
    Steps(1);
    EXPECT_EQ(heli->FlightSteps, 0);
    heli->SetEngineForce(9.5f);
    Steps(1);
    EXPECT_EQ(heli->FlightSteps, 1);
    // The engine's bounds and the yaw factor's.
    heli->SetEngineForce(-5);
    EXPECT_EQ(heli->currentEngineForce, 0);
    heli->SetEngineForce(100);
    EXPECT_EQ(heli->currentEngineForce, heli->topEngineForce);
    for (float rogue : {-1.f, INFINITY, NAN}) {
        heli->SetYawMul(rogue);
        EXPECT_EQ(heli->runtimeYawMul, 1);
    }
}

TEST_F(HelicopterOnGround, PitchLowersTheNoseRollBanksRightAndYawTurnsRight) {
    ASSERT_NO_FATAL_FAILURE(TakeOff());
    struct Case {
        const char* What;
        float Pitch, Yaw, Roll;
    };
    for (const Case& input : {Case{"pitch", 1, 0, 0}, Case{"roll", 0, 0, 1}, Case{"yaw", 0, 1, 0}}) {
        const Quat start = object->Rotation();
        const Vec3 from = object->Position();
        // A turn takes longer than a tilt.
        Fly(input.Pitch, input.Yaw, input.Roll, false, input.Yaw > 0 ? 100 : 40);
        const Vec3 forward = object->Forward(), right = object->Right();
        const Vec3 way = object->Position() - from;
        if (input.Pitch > 0) {
            EXPECT_LT(forward.y, -0.1f) << input.What;
            EXPECT_GT(Dot(way, start * Vec3::Forward()), 0.5f) << input.What;
        }
        if (input.Roll > 0) {
            EXPECT_LT(right.y, -0.1f) << input.What;
            EXPECT_GT(Dot(way, start * Vec3::Right()), 0.3f) << input.What;
        }
        if (input.Yaw > 0) {
            EXPECT_GT(DeltaAngle(start.EulerAngles().y, object->Rotation().EulerAngles().y), 20) << input.What;
        }
        // Level again before the next.
        Fly(0, 0, 0, false, 200);
    }
}

TEST_F(HelicopterOnGround, LeftAloneAfterALongClimbItHoldsItsHeadingAndStaysLevel) {
    // Lift held for 12 s takes the engine to its top; then no key at all for 10 s.
    Fly(0, 0, 0, true, 600);
    ASSERT_FALSE(heli->IsOnGround);
    Fly(0, 0, 0, false, 100);
    const float heading = object->Rotation().EulerAngles().y;
    float turned = 0, tilted = 0;
    for (int i = 0; i < 500; ++i) {
        Fly(0, 0, 0, false, 1);
        turned = std::max(turned, std::abs(DeltaAngle(heading, object->Rotation().EulerAngles().y)));
        tilted = std::max(tilted, std::acos(std::clamp(Dot(object->Up(), Vec3::Up()), -1.f, 1.f)) * Rad2Deg);
    }
    EXPECT_LT(turned, 1.f);
    EXPECT_LT(tilted, 2.f);
    EXPECT_LT(std::abs(body->AngularVelocity().y), 0.01f);
    // Unpiloted in the air, the rotor's reaction still turns it while the engine winds down.
    heli->OnExitVehicle();
    const float atExit = object->Rotation().EulerAngles().y;
    Steps(25);
    EXPECT_GT(std::abs(DeltaAngle(atExit, object->Rotation().EulerAngles().y)), 0.5f);
}

TEST_F(HelicopterOnGround, FullForwardTopsOutAtAboutThirtyMetresASecond) {
    ASSERT_NO_FATAL_FAILURE(TakeOff());
    Fly(1, 0, 0, false, 1500);
    const Vec3 v = body->Velocity();
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.z * v.z), 30, 3);
    EXPECT_GT(object->Position().y, 2);
}

// The level's bounds hold it every way, as the server follows a body no further: flown at full speed at each side it
// comes to rest on the bound, and the pilot flies it back in from there.
TEST_F(HelicopterOnGround, FlownAtEachSideOfTheLevelItStopsOnTheBoundAndFliesBackIn) {
    Level* level = LoadLevel(world, "DedicatedServer", true);
    ASSERT_NE(level, nullptr);
    level->BoundsMin = {-60, -1, -60};
    level->BoundsMax = {60, 40, 60};
    ASSERT_NO_FATAL_FAILURE(TakeOff());
    const struct {
        const char* Way;
        float Pitch, Roll;
        float Vec3::* Axis;
        float Side;
    } ways[] = {{"forward", 1, 0, &Vec3::z, 1},
                {"back", -1, 0, &Vec3::z, -1},
                {"right", 0, 1, &Vec3::x, 1},
                {"left", 0, -1, &Vec3::x, -1}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        // Forty seconds at the side, most of them at the bound; the furthest out that it went meanwhile.
        float furthest = -1e9f;
        for (int i = 0; i < 2000; ++i) {
            Fly(way.Pitch, 0, way.Roll, false, 1);
            furthest = std::max(furthest, way.Side * (object->Position().*way.Axis));
        }
        EXPECT_LE(furthest, 60.5f) << "past the bound, where the server takes no word of it";
        EXPECT_GT(way.Side * (object->Position().*way.Axis), 55) << "it flew to the side";
        EXPECT_LT(std::abs(body->Velocity().*way.Axis), 0.5f) << "at rest on the bound";
        // Back in by the opposite key, and level again before the next.
        Fly(-way.Pitch, 0, -way.Roll, false, 300);
        EXPECT_LT(way.Side * (object->Position().*way.Axis), 50) << "flown back in";
        Fly(0, 0, 0, false, 200);
        object->SetPosition({0, object->Position().y, 0});
        body->SetVelocity({});
        Fly(0, 0, 0, false, 50);
    }
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

TEST_F(HelicopterOnGround, TheGunOverheatsAfterAHundredShotsWaitsAndCools) {
    GameObject& mount = world.CreateObject("Gun", object);
    auto& gun = mount.AddComponent<zv_HelicopterGun>();
    gun.spreadDeg = 0;
    // Fire held every frame: a shot each cooldown, no more than one a frame.
    double overheatedAt = -1;
    const double start = world.Time().Time;
    for (int frame = 0; frame < 500 && overheatedAt < 0; ++frame) {
        gun.Fire(0, {}, {}, true);
        Steps(1);
        if (gun.IsOverheated()) overheatedAt = world.Time().Time;
    }
    EXPECT_EQ(gun.ShotsFired, 100);
    EXPECT_NEAR(overheatedAt - start, 6, 0.1);
    // Silent while it waits, then it cools to 0.4 and fires again.
    const int shots = gun.ShotsFired;
    double recovered = -1;
    for (int frame = 0; frame < 300 && recovered < 0; ++frame) {
        gun.Fire(0, {}, {}, true);
        Steps(1);
        if (!gun.IsOverheated()) recovered = world.Time().Time;
        if (world.Time().Time - overheatedAt < 1.2) EXPECT_NEAR(gun.Heat01(), 1, 1e-4f);
    }
    EXPECT_EQ(gun.ShotsFired, shots);
    EXPECT_NEAR(recovered - overheatedAt, 1.25 + 0.6 / 0.35, 0.1);
    EXPECT_LE(gun.Heat01(), 0.4f);
    // Without spread the shot goes as aimed; with it, within the cone.
    EXPECT_EQ(gun.Spread(Vec3::Forward()), Vec3::Forward());
    gun.SetSpread(0.65f);
    for (int i = 0; i < 50; ++i) EXPECT_LE(Angle(gun.Spread(Vec3::Forward()), Vec3::Forward()), 0.651f);
}

TEST_F(HelicopterOnGround, TheRotorsSoundAndDustFollowTheEngineAndTheLadderShowsThePitch) {
    auto& source = world.CreateObject("Rotor sound", object).AddComponent<SoundSource>();
    auto& audio = object->AddComponent<zv_HelicopterAudio>();
    audio.helicopter = heli;
    audio.audioSource = &source;
    audio.rotorSound = VehicleSound("rotor");
    auto& dust = object->AddComponent<zv_HelicopterBladeDust>();
    dust.helicopter = heli;
    dust.mask = LayerBit(12);
    dust.dustEffect = &world.CreateObject("Dust", object).AddComponent<zv_ParticleSystem>();
    Steps(2);
    // Spooling up on the ground: the loop starts and its pitch is the engine's share of three quarters of its top.
    Fly(0, 0, 0, true, 100);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Pitch, std::min(heli->currentEngineForce / 30, 1.2f), 1e-4f);
    EXPECT_TRUE(dust.dustEffect->Playing);
    // 0.8 m over the ground: nearly the whole rate.
    EXPECT_NEAR(dust.EmissionRate, heli->currentEngineForce / 30 * 100 * (10 - 0.8f) / 10, 8);
    // High up, none.
    TakeOff();
    Fly(0, 0, 0, true, 150);
    ASSERT_GT(object->Position().y, 12);
    Steps(10);
    EXPECT_FALSE(dust.dustEffect->Playing);

    // The ladder's window onto a texture four times its height: in the middle when level, at the top with the nose
    // straight up, pinned to the bottom when its range is nothing; a bank crossing 180° turns it the short way.
    auto& ladder = object->AddComponent<zv_HelicopterPitchLadderUI>();
    GameObject& reference = world.CreateObject("Attitude");
    ladder.SetAttitudeReference(&reference);
    Steps(1);
    struct Case {
        float Pitch;
        float Y;
    };
    for (const Case& step : {Case{0, 0.375f}, Case{-90, 0.75f}, Case{90, 0}, Case{-45, 0.625f}}) {
        ladder.ApplyUV(step.Pitch);
        EXPECT_NEAR(ladder.uvY, step.Y, 1e-4f) << step.Pitch;
    }
    reference.SetRotation(Quat::Euler(20, 0, 0));
    EXPECT_NEAR(std::abs(ladder.GetPitchDeg()), 20, 0.01f);
    reference.SetRotation(Quat::Euler(0, 0, 30));
    EXPECT_NEAR(std::abs(ladder.GetBankDeg()), 30, 0.01f);
    ladder.textureHeight = 100;
    ladder.RecomputeUVWindow();
    ladder.ApplyUV(30);
    EXPECT_EQ(ladder.uvHeight, 1);
    EXPECT_EQ(ladder.uvY, 0);
    ladder.minDeg = ladder.maxDeg = 0;
    ladder.textureHeight = 1024;
    ladder.RecomputeUVWindow();
    ladder.ApplyUV(30);
    EXPECT_EQ(ladder.uvY, 0);
    ladder.rollSmooth = 0;
    ladder.currentRollZ = 170;
    reference.SetRotation(Quat::Euler(0, 0, 170));
    const float bank = ladder.GetBankDeg();
    Steps(1);
    EXPECT_NEAR(std::abs(ladder.currentRollZ - 170), std::abs(std::fmod(bank - 170 + 540, 360.f) - 180), 0.01f);
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

// The yard's helicopter as its template makes it, its pilot's keys held.
class YardHelicopter : public VehicleOnGround {
protected:
    YardHelicopter() : VehicleOnGround("Helicopter", {0, 1.5f, 0}, 9, 60) {}
};

// Climbing with its gun held, the shots leave past its nose: none strikes its own hit boxes.
TEST_F(YardHelicopter, ItsGunsShotsNeverStrikeItself) {
    RegisterWeaponComponents(world);
    manager->vehiclePlayerState = VehicleLocalPlayerState::PlayerIn;
    manager->SetActiveVehicleObjects(true);
    object->GetComponent<zv_Helicopter>()->OnEnterVehicle();
    auto* gun = object->GetComponent<zv_HelicopterGun>();
    auto* health = manager->VehicleHealth();
    world.Service<Input>().Press(KeyCode::Space);
    Steps(175);
    world.Service<Input>().Press(KeyCode::Mouse0);
    Steps(25);
    EXPECT_GT(gun->ShotsFired, 5);
    EXPECT_EQ(health->CurrentHealth, health->vehicleHealth);
}

}  // namespace
}  // namespace pelmix::shooter
