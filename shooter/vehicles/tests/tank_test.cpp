// The tank of the content on the yard's ground, on the virtual clock: its drive in both modes, its turret and its
// cannon.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/mixer.h"
#include "platform/log/log_capture.h"
#include "shooter/engine/input.h"
#include "shooter/engine/scene.h"
#include "shooter/engine/sound.h"
#include "shooter/vehicles/effects.h"
#include "shooter/vehicles/tank.h"
#include "shooter/vehicles/tests/on_ground.h"
#include "shooter/vehicles/vehicle_camera.h"
#include "shooter/vehicles/vehicle_parts.h"
#include "shooter/vehicles/vehicle_sounds.h"
#include "shooter/weapons/pick_ups.h"
#include "shooter/weapons/weapon_pools.h"

namespace pelmix::shooter {
namespace {

class TankOnGround : public VehicleOnGround {
protected:
    TankOnGround() : VehicleOnGround("Tank", {0, 1.3f, 0}, 7, 0) {
        tank = object->GetComponent<zv_TankController>();
        cannon = object->GetComponent<zv_TankCannon>();
        Steps(100);
    }
    // Each physics step the same inputs, as the driver's keys give them.
    void Drive(float vertical, float horizontal, int steps) {
        for (int i = 0; i < steps; ++i) {
            tank->Move(vertical, horizontal);
            Steps(1);
        }
    }
    float Heading() const { return object->Rotation().EulerAngles().y; }

    zv_TankController* tank = nullptr;
    zv_TankCannon* cannon = nullptr;
};

TEST_F(TankOnGround, CreepsWhileTurningInPlaceAndTurnsTheOtherWayAtFullReverse) {
    ASSERT_FALSE(tank->realWheels);
    const Vec3 start = object->Position();
    const float heading = Heading();
    Drive(0, 1, 100);
    // A tenth of a metre a second on level ground, times its slope factor, and turning right.
    EXPECT_NEAR(Dot(body->Velocity(), object->Forward()), 0.1f * 0.75f, 0.02f);
    EXPECT_GT(Distance(object->Position(), start), 0.05f);
    EXPECT_GT(std::fmod(Heading() - heading + 360, 360), 10);
    EXPECT_LT(std::fmod(Heading() - heading + 360, 360), 180);
    // Full throttle: its top of 8 m/s times 0.75.
    Drive(1, 0, 250);
    EXPECT_NEAR(Dot(body->Velocity(), object->Forward()), 6, 0.3f);
    // Full reverse with the same turn: the hull turns left.
    Drive(0, 0, 100);
    const float before = Heading();
    Drive(-1, 1, 50);
    const float turned = std::fmod(Heading() - before + 540, 360) - 180;
    EXPECT_LT(turned, -5);
}

// The input's smoothing ramp: a rate of step a second, slower while easing back to zero, faster across it.
TEST_F(TankOnGround, TheInputsRampEasesBackSlowlyAndCrossesZeroFast) {
    struct Case {
        float from, to, expected;
    };
    // A step of 1.5 and an inertion of 0.45 over a tenth of a second: 0.15 out, 0.0675 back, 0.75 across.
    for (const Case& c : {Case{0, 1, 0.15f}, Case{0.5f, 0, 0.4325f}, Case{-0.5f, 0, -0.4325f}, Case{0.5f, -1, -0.25f},
                          Case{0.1f, 0.15f, 0.15f}, Case{1, 1, 1}}) {
        EXPECT_NEAR(tank->Accelerate(c.from, c.to, 1.5f, 0.45f, false, 0.1f), c.expected, 1e-5f)
            << c.from << " towards " << c.to;
    }
    // In velocity mode a reading of the smoothed axis moves it a frame towards the input; in wheel mode it is the
    // input.
    auto* input = object->GetComponent<zv_TankInput>();
    ASSERT_NE(input, nullptr);
    input->vertical = 1;
    const float first = input->YAxisAcceleration();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 1);
    EXPECT_GT(input->YAxisAcceleration(), first);
    tank->realWheels = true;
    EXPECT_EQ(input->YAxisAcceleration(), 1);
}

TEST_F(TankOnGround, InWheelModeItBrakesHalfASecondAfterItStopsDrivingItsWay) {
    // The wheel mode's body, as its start sets it: no damping, so no extra weight.
    tank->realWheels = true;
    body->SetDrag(0);
    Drive(1, 0, 8);
    ASSERT_GT(tank->CurrentTorque(), 0);
    WheelCollider& wheel = *tank->leftTrack->Wheels.front().wheelCollider;
    EXPECT_EQ(wheel.BrakeTorque, 0);
    // Slower than its reference wheel's 150 rpm, which would brake at once.
    ASSERT_LT(std::abs(wheel.Rpm()), 150);
    // Throttle off: no torque at once, and the brakes wait 0.5 s after the last step that drove its way.
    int firstBrake = -1;
    for (int step = 0; step < 100 && firstBrake < 0; ++step) {
        Drive(0, 0, 1);
        if (wheel.BrakeTorque > 0) firstBrake = step;
    }
    ASSERT_GE(firstBrake, 0);
    EXPECT_NEAR(firstBrake * 0.02, 0.5, 0.03);
    EXPECT_EQ(wheel.BrakeTorque, tank->torque * zv_TankController::BrakeKoefficient);
    EXPECT_EQ(wheel.MotorTorque, 0);
}

TEST_F(TankOnGround, TheCannonFiresOnceIn2Point5SecondsAndNotWhenEmpty) {
    RegisterWeaponComponents(world);
    cannon->TryToFire();
    EXPECT_EQ(cannon->ShotsFired, 0) << "nobody inside";
    manager->vehiclePlayerState = VehicleLocalPlayerState::PlayerIn;
    cannon->TryToFire();
    Steps(1);
    // 500 along its axis on 2 kg: 250 m/s.
    GameObject* shell = world.Find("TankShell");
    ASSERT_NE(shell, nullptr);
    EXPECT_NEAR(shell->GetComponent<RigidBody>()->Velocity().Length(), 250, 15);
    Steps(49);
    cannon->TryToFire();
    EXPECT_EQ(cannon->ShotsFired, 1);
    Steps(76);
    cannon->TryToFire();
    EXPECT_EQ(cannon->ShotsFired, 2);
    EXPECT_EQ(cannon->BulletLeft(), cannon->ammunition - 2);
    for (int i = 0; i < 40; ++i) {
        Steps(130);
        cannon->TryToFire();
    }
    EXPECT_EQ(cannon->ShotsFired, cannon->ammunition);
    EXPECT_EQ(cannon->BulletLeft(), 0);
}

TEST_F(TankOnGround, EachShotFlashesSoundsKicksTheBarrelAndHullBackAndReloadsAfterwards) {
    RegisterWeaponComponents(world);
    manager->vehiclePlayerState = VehicleLocalPlayerState::PlayerIn;
    GameObject& barrel = *cannon->turret->cannonPivot;
    const Vec3 home = barrel.LocalPosition();
    cannon->TryToFire();
    EXPECT_EQ(cannon->fireFx->BurstCount, 40);
    GameObject* shot = world.Find("One shot audio");
    ASSERT_NE(shot, nullptr);
    const auto* sound = shot->GetComponent<SoundSource>();
    EXPECT_EQ(sound->Clip(), cannon->shotSound);
    EXPECT_GE(sound->Pitch, 0.95f);
    EXPECT_LE(sound->Pitch, 1.1f);
    // The barrel is back 0.35 m within 0.05 s and home after a third of a second more; the hull was pushed back.
    float back = 0;
    for (int step = 0; step < 3; ++step) {
        Steps(1);
        back = std::max(back, Distance(barrel.LocalPosition(), home));
    }
    EXPECT_NEAR(back, 0.35f, 0.01f);
    EXPECT_LT(Dot(body->Velocity(), object->Forward()), -0.3f);
    Steps(20);
    EXPECT_LT(Distance(barrel.LocalPosition(), home), 0.001f);
    EXPECT_EQ(cannon->ReloadsPlayed, 0);
    // The breech's clank half a second later, on the barrel.
    Steps(25);
    EXPECT_EQ(cannon->ReloadsPlayed, 1);
    EXPECT_EQ(cannon->barrelSource->Clip(), cannon->reloadSound);
    EXPECT_TRUE(cannon->barrelSource->IsPlaying());
}

TEST_F(TankOnGround, ABeltWithoutAMeshIsWarnedOfOnce) {
    LogCapture log;
    Steps(100);
    EXPECT_EQ(log.Count("Track mesh has not been assigned yet!"), 0);
    tank->leftTrack->caterpillaMotion.HasMesh = false;
    Steps(500);
    EXPECT_EQ(log.Count("Track mesh has not been assigned yet!"), 1);
}

TEST_F(TankOnGround, TheGunnersViewTurnsTheTurretByTheMouseAndTheEngineSoundsByItsRevs) {
    auto* turret = object->GetComponent<zv_TankTurret>();
    auto* gunner = object->GetComponent<zv_TankInteriorCamera>();
    ASSERT_NE(gunner, nullptr);
    ASSERT_NE(gunner->cameraReference, nullptr);
    manager->vehiclePlayerState = VehicleLocalPlayerState::PlayerIn;
    world.Service<Input>().Press(KeyCode::V);
    Steps(1);
    world.Service<Input>().Release(KeyCode::V);
    EXPECT_FALSE(gunner->Active) << "the keys are the driver's, on his input only";
    gunner->SetActive(true);
    // 20 frames of 10 to the right: 0.7 a unit, 140°; the mouse down 100 pitches the barrel to its lowest.
    for (int i = 0; i < 20; ++i) {
        world.Service<Input>().MoveMouse(10, 0);
        Steps(1);
    }
    EXPECT_NEAR(turret->TurretYaw(), 140, 0.5f);
    world.Service<Input>().MoveMouse(0, 100);
    Steps(1);
    EXPECT_EQ(turret->BarrelPitch(), gunner->pitchClamp.x);

    // The hull icon: the hull turned 30° right of the view shows so.
    EXPECT_NEAR(zv_TankStateUI::AngleOf({0, 0, 1}, Quat::Euler(0, 30, 0) * Vec3{0, 0, 1}), 30, 0.01f);
    EXPECT_EQ(zv_TankStateUI::AngleOf({0, 1, 0}, {0, 0, 1}), 0);

    // Standing, the engine's low decelerating loop alone sounds.
    auto* audio = object->GetComponent<zv_TankAudio>();
    ASSERT_NE(audio->lowDecel, nullptr);
    EXPECT_NEAR(audio->lowDecel->Volume, 1, 1e-4f);
    EXPECT_NEAR(audio->lowAccel->Volume + audio->highAccel->Volume + audio->highDecel->Volume, 0, 1e-4f);
    // Driven on its wheels at speed, the high ones take over as the revs rise.
    tank->realWheels = true;
    body->SetDrag(0);
    Drive(1, 0, 150);
    EXPECT_GT(tank->Revs(), 0.8f);
    EXPECT_NEAR(audio->highAccel->Volume, 1, 0.05f);
    EXPECT_LT(audio->lowAccel->Volume, 0.01f);
}

// The tank's engine is its own, not the car's: standing, it idles deeper than a car does and at most 6 dB over a car
// idling at the wheel, and its cannon stands at least 12 dB over it; driven, its loops rise no higher than a car's.
TEST_F(TankOnGround, ItsOwnEngineIdlesALittleOverACarsAndWellUnderItsCannon) {
    const auto rms = [](const ClipPtr& clip, float volume) {
        double sum = 0;
        for (float sample : clip->Samples) sum += sample * sample;
        return 20 * std::log10(std::sqrt(sum / static_cast<double>(clip->Samples.size())) * volume);
    };
    auto* audio = object->GetComponent<zv_TankAudio>();
    ASSERT_NE(audio, nullptr);
    for (const ClipPtr& clip : {audio->lowAccelClip, audio->lowDecelClip, audio->highAccelClip, audio->highDecelClip}) {
        ASSERT_NE(clip, nullptr);
        EXPECT_NE(clip, VehicleSound("engine moving"));
        EXPECT_NE(clip, VehicleSound("engine idle"));
        EXPECT_LE(rms(clip, 1), rms(VehicleSound("engine moving"), 1) + 0.5);
    }
    // Standing, the low decelerating loop alone sounds at full volume (the revs' test above); a car idles at a fifth.
    const double idle = rms(audio->lowDecelClip, 1), carIdle = rms(VehicleSound("engine idle"), 0.2f);
    EXPECT_GT(idle, carIdle);
    EXPECT_LT(idle, carIdle + 6);
    // The cannon's first 0.3 s, its bang.
    std::vector<float> bang(cannon->shotSound->Samples.begin(),
                            cannon->shotSound->Samples.begin() + static_cast<ptrdiff_t>(0.3 * Mixer::SampleRate));
    double sum = 0;
    for (float sample : bang) sum += sample * sample;
    EXPECT_GT(20 * std::log10(std::sqrt(sum / static_cast<double>(bang.size()))), idle + 12);
}

// The engine's two single-loop styles: one loop at full volume, pitched by the revs or, eased, by the curve over the
// speed; stopped and played again with every source of the tank.
TEST_F(TankOnGround, TheSimpleAndTheCurvedEngineSoundPitchOneLoop) {
    auto* audio = object->GetComponent<zv_TankAudio>();
    tank->realWheels = true;
    body->SetDrag(0);
    for (const EngineAudioOptions style : {EngineAudioOptions::Simple, EngineAudioOptions::Curve}) {
        SCOPED_TRACE(static_cast<int>(style));
        audio->StopSound();
        audio->engineSoundStyle = style;
        audio->lowAccel = audio->lowDecel = audio->highDecel = nullptr;
        audio->StartSound();
        EXPECT_EQ(audio->lowAccel, nullptr);
        ASSERT_NE(audio->highAccel, nullptr);
        Drive(1, 0, 150);
        EXPECT_EQ(audio->highAccel->Volume, 1);
        const float pitch =
            style == EngineAudioOptions::Simple
                ? std::min(audio->lowPitchMin + (audio->lowPitchMax - audio->lowPitchMin) * tank->Revs(),
                           audio->lowPitchMax) *
                      audio->highPitchMultiplier
                : audio->pitchCurve.Evaluate(audio->lerpedValue);
        EXPECT_NEAR(audio->highAccel->Pitch, pitch, 1e-4f);
        if (style == EngineAudioOptions::Curve) {
            EXPECT_NEAR(audio->lerpedValue, std::abs(tank->CurrentMovingSpeed()) / tank->topSpeed, 0.05f);
            EXPECT_GT(audio->highAccel->Pitch, audio->pitchCurve.Evaluate(0) + 0.1f);
        }
        Drive(0, 0, 150);
    }
    audio->StopSound();
    for (SoundSource* source : audio->ASources) EXPECT_FALSE(source->IsPlaying());
    audio->ReanudeSound();
    EXPECT_TRUE(audio->highAccel->IsPlaying());
}

// The driver's view, posed by hand between frames: the vehicle camera follows the tank, turned that way.
class TankAiming : public TankOnGround {
protected:
    TankAiming() {
        turret = object->GetComponent<zv_TankTurret>();
        AttachVehicleClientParts(world);
        camera = SeatedVehicleCamera(world);
        camera->SetCarTarget(*object, nullptr);
        manager->vehiclePlayerState = VehicleLocalPlayerState::PlayerIn;
    }
    void Look(float yaw, float pitch) {
        camera->Object().SetPose(turret->turretPivot->Position() + Vec3{0, 1, 0}, Quat::Euler(pitch, yaw, 0));
    }
    // The shell that shot left with, gone at once so that the next is the only one.
    Vec3 ShellHeading() {
        GameObject* shell = world.Find("TankShell");
        if (!shell) return {};
        const Vec3 heading = shell->Forward();
        world.DestroyImmediate(*shell);
        return heading;
    }

    zv_TankTurret* turret = nullptr;
    zv_VehicleCamera* camera = nullptr;
};

// Into the gunner's view: the follow camera stands aside and the barrel's crosshair goes, the fixed one stays; out of
// it, both come back.
TEST_F(TankAiming, TheGunnersViewHidesTheFollowCameraAndTheBarrelsCrosshair) {
    const auto& marks = world.Service<zv_TankCrosshair>();
    ASSERT_TRUE(camera->Showing());
    turret->SwitchCameraView();
    EXPECT_TRUE(turret->interiorCamera->Active);
    EXPECT_FALSE(camera->Showing());
    EXPECT_FALSE(marks.DynamicShown);
    EXPECT_TRUE(marks.FixedShown);
    turret->SwitchCameraView();
    EXPECT_FALSE(turret->interiorCamera->Active);
    EXPECT_TRUE(camera->Showing());
    EXPECT_TRUE(marks.DynamicShown);
}

TEST_F(TankAiming, ALimitedTraverseStopsAtItsLimitWhileTheViewTurnsOnAndTheFullOneFollowsIt) {
    turret->limitHorizontalRotation = true;
    for (float side : {1.f, -1.f}) {
        // Six seconds at 21° a second towards a view 90° aside: held at 30°, the view still 60° away.
        for (int i = 0; i < 300; ++i) {
            Look(90 * side, 0);
            turret->TurretRotation(0.02f);
        }
        EXPECT_EQ(turret->TurretYaw(), 30 * side);
        turret->TurretAxisControl();
        EXPECT_NEAR(turret->angleYDelta, 60 * side, 1);
    }
    turret->limitHorizontalRotation = false;
    for (int i = 0; i < 400; ++i) {
        Look(90, 0);
        turret->TurretRotation(0.02f);
    }
    EXPECT_NEAR(turret->TurretYaw(), 90, 1);
    turret->TurretAxisControl();
    EXPECT_NEAR(turret->angleYDelta, 0, 1);
}

TEST_F(TankAiming, TheCameraAimedShellMakesForWhatTheViewMeetsAndLeavesAlongTheBarrelPastItsReach) {
    RegisterWeaponComponents(world);
    cannon->fireRate = 0.01f;
    // A wall 20 m to the tank's right; the barrel points ahead.
    GameObject& wall = world.CreateObject("Wall");
    wall.SetLayer(12);
    wall.SetPosition({20, 2, 0});
    Collider::Box(wall, {1, 10, 100});
    const GameObject& muzzle = *turret->firePoint;
    // A frame, then the view posed and one shot: how far the shell's heading is from the way expected.
    auto fire = [&](float yaw, float pitch, Vec3 expected) {
        Steps(1);
        Look(yaw, pitch);
        if (turret->interiorCamera->Active) turret->interiorCamera->cameraReference->SetRotation(Quat::Euler(0, 90, 0));
        const Vec3 from = muzzle.Position(), barrel = muzzle.Forward();
        cannon->TryToFire();
        const Vec3 way = expected.SqrLength() > 0 ? (expected - from).Normalized() : barrel;
        return Dot(ShellHeading(), way);
    };
    EXPECT_GT(fire(90, 0, {}), 0.9999f) << "along the barrel unless asked";
    cannon->fireTargetMode = zv_TankCannon::FireTargetMode::CameraTarget;
    // The view's centre meets the wall's face at x 19.5, level with the view.
    const float viewY = turret->turretPivot->Position().y + 1;
    EXPECT_GT(fire(90, 0, {19.5f, viewY, turret->turretPivot->Position().z}), 0.9999f);
    EXPECT_GT(fire(-60, -45, {}), 0.9999f) << "the sky meets nothing";
    // In the gunner's view his eye aims, not the outside camera's.
    turret->interiorCamera->SetActive(true);
    const Vec3 eye = turret->interiorCamera->cameraReference->Position();
    EXPECT_GT(fire(-60, -45, {19.5f, eye.y, eye.z}), 0.9999f);
    EXPECT_EQ(cannon->ShotsFired, 4);
}

}  // namespace
}  // namespace pelmix::shooter
