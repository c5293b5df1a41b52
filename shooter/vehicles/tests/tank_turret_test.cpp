// The tank turret's axis options on a hand-built turret, headless: a model whose pivots have y up or z up, a turret
// applied inverted, eased or set at once, and the hull's recoil by axis.
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/engine/input.h"
#include "shooter/engine/scene.h"
#include "shooter/vehicles/tank.h"
#include "shooter/vehicles/vehicle_camera.h"

namespace pelmix::shooter {
namespace {

using UpAxis = zv_TankTurret::UpAxis;

// A hull with a turret pivot, a barrel pivot on it and a muzzle ahead of the barrel. A model with z up stands under a
// node that turns its z to the world's up and its y ahead, as such a model comes; its pivots look along their y.
class HandBuiltTurret : public ::testing::Test {
protected:
    HandBuiltTurret() : world({&loop, 5, Role::Client, {}}) {}

    void Build(UpAxis axis) {
        // One hull at a time, with its own driver's view.
        if (hull) world.DestroyImmediate(*hull);
        hull = &world.CreateObject("Hull");
        hull->SetPosition({0, 1, 0});
        body = &hull->AddComponent<RigidBody>();
        body->SetUseGravity(false);
        body->SetMass(1000);
        Collider::Box(*hull, {3, 1, 6});
        GameObject& model = world.CreateObject("Model", hull);
        if (axis == UpAxis::ZIsUp) model.SetLocalRotation(Quat::Euler(-90, 180, 0));
        GameObject& turretPivot = world.CreateObject("Turret", &model);
        turretPivot.SetPosition(hull->Position() + Vec3{0, 1, 0});
        GameObject& cannonPivot = world.CreateObject("CannonPivot", &turretPivot);
        cannonPivot.SetPosition(turretPivot.Position() + Vec3{0, 0.2f, 1});
        GameObject& muzzle = world.CreateObject("FirePoint", &cannonPivot);
        // The muzzle looks along the barrel, the way its pivot looks.
        muzzle.SetPosition(cannonPivot.Position() + Vec3{0, 0, 3});
        muzzle.SetRotation(Quat::LookRotation({0, 0, 1}));
        turret = &hull->AddComponent<zv_TankTurret>();
        turret->upAxis = axis;
        turret->turretPivot = &turretPivot;
        turret->cannonPivot = &cannonPivot;
        turret->firePoint = &muzzle;
        AttachVehicleClientParts(world);
        camera = SeatedVehicleCamera(world);
        camera->Object().SetParent(hull, false);
        camera->SetCarTarget(*hull, nullptr);
        loop.Advance(std::chrono::milliseconds(20));
        world.Frame();
    }
    // The driver's view made to look at that point from above the turret.
    void LookAt(Vec3 point) {
        const Vec3 eye = turret->turretPivot->Position() + Vec3{0, 0.5f, 0};
        camera->Object().SetPose(eye, Quat::LookRotation(point - eye));
    }
    // Seconds of aiming at that point, a frame at a time.
    void Aim(Vec3 point, float seconds) {
        for (int i = 0; i < seconds / 0.02f; ++i) {
            LookAt(point);
            turret->TurretRotation(0.02f);
            turret->CannonRotation(0.02f);
        }
    }
    // Degrees between where a pivot looks and the way to the look point, seen from above and seen from the side.
    float Traverse() const {
        Vec3 look = turret->LookAxis(*turret->turretPivot);
        Vec3 way = camera->headLook->Position() - turret->turretPivot->Position();
        look.y = way.y = 0;
        return Angle(look, way);
    }
    float Elevation() const {
        const Vec3 way = camera->headLook->Position() - turret->firePoint->Position();
        return Angle(turret->LookAxis(*turret->cannonPivot), way);
    }

    VirtualLoop loop;
    World world;
    GameObject* hull = nullptr;
    RigidBody* body = nullptr;
    zv_TankTurret* turret = nullptr;
    zv_VehicleCamera* camera = nullptr;
};

TEST_F(HandBuiltTurret, EitherModelYawsAboutItsUpAxisAndPitchesItsBarrelOntoTheAim) {
    struct Case {
        UpAxis axis;
        Vec3 target;
    };
    for (const Case& c : {Case{UpAxis::YIsUp, {20, 6, 25}}, Case{UpAxis::ZIsUp, {20, 6, 25}},
                          Case{UpAxis::ZIsUp, {-25, 0, 10}}, Case{UpAxis::YIsUp, {-25, 0, 10}}}) {
        SCOPED_TRACE(testing::Message() << "z up " << (c.axis == UpAxis::ZIsUp) << ", at " << c.target.x);
        Build(c.axis);
        const Quat turretStart = turret->turretPivot->LocalRotation();
        Aim(c.target, 8);
        EXPECT_LT(Traverse(), 0.5f);
        EXPECT_LT(Elevation(), 0.5f);
        // A pitch means the same on both: negative raises the barrel.
        EXPECT_EQ(turret->BarrelPitch() < 0, c.target.y > 3);
        // The turret turned about its own up axis alone: y for one model, z for the other.
        const Vec3 up = c.axis == UpAxis::ZIsUp ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
        const Quat turned = turretStart.Inverse() * turret->turretPivot->LocalRotation();
        EXPECT_GT(std::abs(Dot(Vec3{turned.x, turned.y, turned.z}.Normalized(), up)), 0.999f);
        const float yaw =
            c.axis == UpAxis::ZIsUp ? turret->TurretLocalEulerAngles().z : turret->TurretLocalEulerAngles().y;
        EXPECT_EQ(turret->TurretYaw(), yaw);
        EXPECT_GT(std::abs(yaw), 20);
        // Call 10's two angles, applied to a copy of the same model, stand its pivots where the driver's stand.
        const Quat turretAt = turret->turretPivot->LocalRotation(), barrelAt = turret->cannonPivot->LocalRotation();
        turret->turretPivot->SetLocalRotation(turretStart);
        turret->cannonPivot->SetLocalRotation({});
        for (int i = 0; i < 100; ++i) turret->SetAngles(yaw, turret->BarrelPitch(), 0.02f);
        EXPECT_LT(Angle(turret->turretPivot->LocalRotation(), turretAt), 0.1f);
        EXPECT_LT(Angle(turret->cannonPivot->LocalRotation(), barrelAt), 0.1f);
    }
}

TEST_F(HandBuiltTurret, SetAtOnceWithoutSmoothMovementEasedWithItAndInvertedWhenAsked) {
    Build(UpAxis::YIsUp);
    LookAt({30, 1.5f, 30});
    // Eased: a step of 0.02 s goes a quarter of the way (12 × 0.02) to the target.
    turret->TurretRotation(0.02f);
    const float eased = Angle(turret->turretPivot->LocalRotation(), Quat::Euler(turret->TurretLocalEulerAngles()));
    EXPECT_GT(eased, 0.1f);
    turret->smoothMovement = false;
    for (bool inverted : {false, true}) {
        turret->invertOrientation = inverted;
        turret->TurretRotation(0.02f);
        turret->CannonRotation(0.02f);
        const Vec3 target = turret->TurretLocalEulerAngles();
        EXPECT_LT(Angle(turret->turretPivot->LocalRotation(), Quat::Euler(inverted ? -target : target)), 0.01f);
        // The barrel is never inverted.
        EXPECT_LT(Angle(turret->cannonPivot->LocalRotation(), Quat::Euler(turret->CannonLocalEulerAngles())), 0.01f);
    }
    // Turned over in its model, the inverted turret still comes round onto the aim; a remote copy given the same
    // angles stands the same way.
    Build(UpAxis::YIsUp);
    turret->turretPivot->SetLocalRotation(Quat::Euler(0, 0, 180));
    turret->OnStart();
    turret->invertOrientation = true;
    Aim({30, 1.5f, 30}, 6);
    EXPECT_LT(Traverse(), 0.5f);
    const Quat driven = turret->turretPivot->LocalRotation();
    const float yaw = turret->TurretYaw(), pitch = turret->BarrelPitch();
    turret->turretPivot->SetLocalRotation(Quat::Euler(0, 0, 180));
    for (int i = 0; i < 100; ++i) turret->SetAngles(yaw, pitch, 0.02f);
    EXPECT_LT(Angle(turret->turretPivot->LocalRotation(), driven), 0.1f);
}

TEST_F(HandBuiltTurret, TheGunnersMouseTurnsEitherModelAboutItsUpAxisAndTheModifierLowersTheMostPitch) {
    for (UpAxis axis : {UpAxis::YIsUp, UpAxis::ZIsUp}) {
        SCOPED_TRACE(axis == UpAxis::ZIsUp ? "z up" : "y up");
        Build(axis);
        auto& gunner = hull->AddComponent<zv_TankInteriorCamera>();
        gunner.tankTurret = turret;
        // Ten degrees off the most pitch wherever the turret stands.
        gunner.pitchClampAngleModifier = Curve::Linear(0, 10, 360, 10);
        const Quat start = turret->turretPivot->LocalRotation();
        gunner.SetActive(true);
        auto& input = world.Service<Input>();
        input.MoveMouse(10, 0);
        loop.Advance(std::chrono::milliseconds(20));
        world.Frame();
        // 10 × 0.7, set at once, about the turret's own up axis.
        EXPECT_NEAR(turret->TurretYaw(), 7, 1e-3f);
        const Vec3 up = axis == UpAxis::ZIsUp ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
        EXPECT_NEAR(Angle(turret->turretPivot->LocalRotation(), start * Quat::AngleAxis(7, up)), 0, 0.01f);
        // The mouse well down: the barrel at its most, 15 less the modifier's 10, and lowered on either model.
        const Vec3 level = turret->LookAxis(*turret->cannonPivot);
        input.MoveMouse(0, -100);
        loop.Advance(std::chrono::milliseconds(20));
        world.Frame();
        EXPECT_EQ(turret->BarrelPitch(), 5);
        EXPECT_LT(turret->LookAxis(*turret->cannonPivot).y, level.y - 0.05f);
    }
}

TEST_F(HandBuiltTurret, TheRecoilPushesAgainstTheBarrelOnAYUpModelAndAlongItsForwardAxisOnAZUpOne) {
    for (UpAxis axis : {UpAxis::YIsUp, UpAxis::ZIsUp}) {
        Build(axis);
        auto& cannon = hull->AddComponent<zv_TankCannon>();
        cannon.turret = turret;
        cannon.shellPrefab.clear();
        cannon.recoilForce = 1000;
        cannon.RpcTankFire(turret->firePoint->Position(), {0, 0, 1}, {}, -1);
        loop.Advance(std::chrono::milliseconds(20));
        world.Frame();
        // 1000 on 1000 kg: a metre a second, back for y up; up the barrel pivot's z for z up.
        const Vec3 expected = axis == UpAxis::ZIsUp ? Vec3{0, 1, 0} : Vec3{0, 0, -1};
        EXPECT_NEAR(Dot(body->Velocity(), expected), 1, 0.1f) << (axis == UpAxis::ZIsUp ? "z up" : "y up");
    }
}

}  // namespace
}  // namespace pelmix::shooter
