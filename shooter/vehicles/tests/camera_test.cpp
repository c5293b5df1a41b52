// The vehicle camera on the yard's car, headless, with the mouse and keys fed by hand.
#include <gtest/gtest.h>

#include "shooter/engine/input.h"
#include "shooter/engine/scene.h"
#include "shooter/vehicles/tests/on_ground.h"
#include "shooter/vehicles/vehicle_camera.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/vehicles/vehicle_parts.h"

namespace pelmix::shooter {
namespace {

class Camera : public VehicleOnGround {
protected:
    Camera() : VehicleOnGround("Car", {0, 0.75f, 0}, 5, 0), car(object) {
        AttachVehicleClientParts(world);
        camera = SeatedVehicleCamera(world);
        camera->collisionMask = LayerBit(12);
        from = &world.CreateObject("PlayerCamera");
        from->SetPose({-2, 1.6f, 0}, {});
        Frames(20);
        camera->SetCarTarget(*car, from);
    }
    void Frames(int count) { Steps(count); }
    Input& Keys() { return world.Service<Input>(); }
    GameObject& Target() { return *camera->CurrentRigTarget()->LookAtTarget; }

    GameObject* car = nullptr;
    GameObject* from = nullptr;
    zv_VehicleCamera* camera = nullptr;
};

TEST_F(Camera, GlidesInThenOrbitsWithinItsLimits) {
    ASSERT_NE(camera->CurrentRigTarget(), nullptr);
    EXPECT_TRUE(camera->Hold);
    Frames(30);
    EXPECT_FALSE(camera->Hold);
    // However far the mouse goes, the camera stays within 45 degrees of the car's heading and 15 of its pitch.
    for (int i = 0; i < 60; ++i) {
        Keys().MoveMouse(20, 0);
        Frames(1);
    }
    Frames(60);
    const Vec3 back = Target().Position() - camera->Object().Position();
    const float yaw = std::atan2(back.x, back.z) * Rad2Deg;
    EXPECT_NEAR(yaw, 45, 1.5f);
    EXPECT_NEAR(Distance(camera->Object().Position(), Target().Position()), 5, 0.05f);
}

TEST_F(Camera, TheLookModeHoldsItsPitchLimit) {
    camera->CameraFollowType = VehicleCameraFollowType::Look;
    Frames(30);
    for (int i = 0; i < 30; ++i) {
        Keys().MoveMouse(0, -10);
        Frames(1);
    }
    float pitch = camera->Object().Rotation().EulerAngles().x;
    if (pitch > 180) pitch -= 360;
    EXPECT_NEAR(pitch, 15, 0.01f);
}

TEST_F(Camera, LooksBackShortOfAWall) {
    GameObject& wall = world.CreateObject("Wall");
    wall.SetLayer(12);
    wall.SetPosition({0, 1, 4.5f});
    Collider::Box(wall, {10, 4, 1});
    Frames(40);
    Keys().Press(KeyCode::C);
    Frames(80);
    EXPECT_TRUE(camera->QuickLookActive());
    EXPECT_NEAR(camera->Object().Position().z, 4 - zv_VehicleCamera::WallGap, 0.02f);
    const Vec3 looking = camera->Object().Rotation() * Vec3::Forward();
    EXPECT_LT(looking.z, -0.99f);
    Keys().Release(KeyCode::C);
    Frames(1);
    EXPECT_FALSE(camera->QuickLookActive());
}

TEST_F(Camera, ZoomsInStepsAndShakesThenSettles) {
    Frames(30);
    EXPECT_EQ(camera->ZoomIndex(), 0);
    for (int notch = 0; notch < 4; ++notch) {
        Keys().Scroll(-1);
        Frames(20);
    }
    // The car's own three steps off its 60 degrees: the last scroll does nothing.
    EXPECT_EQ(camera->ZoomIndex(), 2);
    EXPECT_NEAR(camera->FieldOfView, 36, 0.01f);
    Keys().Scroll(1);
    Frames(20);
    EXPECT_NEAR(camera->FieldOfView, 48, 0.01f);

    camera->Shake(0.4f, 3, 12);
    Frames(10);
    EXPECT_TRUE(camera->IsShaking());
    Frames(30);
    EXPECT_FALSE(camera->IsShaking());
    EXPECT_EQ(camera->ShakeRotation(), Quat::Identity());

    camera->Disable();
    EXPECT_FALSE(camera->Showing());
    EXPECT_EQ(camera->CurrentRigTarget(), nullptr);
}

// The car's passenger seat holds its own camera while the local player sits in it, and lets it go when he leaves.
TEST_F(Camera, APassengerSeatHoldsItsOwnCameraWhileHeSitsThere) {
    GameObject& player = world.CreateObject("Player");
    player.SetPosition({2, 0, 0});
    zv_VehicleNetwork::Of(world).SetLink(std::make_unique<zv_OfflineVehicleLink>(player));
    auto& seats = *car->GetComponent<zv_VehicleSeats>();
    ASSERT_NE(seats.seats.front()->cameraHolder, nullptr);
    // A seat without a gun, whose passenger looks out through the vehicle's camera.
    seats.seats.front()->PlayerCanShoot = false;
    EXPECT_FLOAT_EQ(camera->GetCameraSettings().Distance, 5);
    seats.LocalEnterInSeat(0);
    ASSERT_EQ(seats.CurrentSeatID, 0);
    EXPECT_FLOAT_EQ(camera->GetCameraSettings().Distance, 4);
    EXPECT_FLOAT_EQ(camera->GetCameraSettings().YawLimit, 60);
    EXPECT_EQ(camera->GetCameraFollowType(), VehicleCameraFollowType::Orbit);
    Frames(40);
    // The orbit stands at the seat's distance from the car's look point.
    EXPECT_NEAR(Distance(camera->Object().Position(), Target().Position()), 4, 0.3f);
    seats.LocalExitSeat();
    EXPECT_FLOAT_EQ(camera->GetCameraSettings().Distance, 5);
}

// A seat that faces its own way turns the camera's point with it while the player sits there, and the point comes
// back when he leaves.
TEST_F(Camera, APassengerSeatFacingSidewaysTurnsTheCameraPointItsWay) {
    GameObject& player = world.CreateObject("Player");
    player.SetPosition({2, 0, 0});
    zv_VehicleNetwork::Of(world).SetLink(std::make_unique<zv_OfflineVehicleLink>(player));
    camera->Disable();
    auto& seats = *car->GetComponent<zv_VehicleSeats>();
    seats.seats.front()->PlayerCanShoot = false;
    GameObject& seat = seats.seats.front()->Object();
    seat.SetLocalRotation(Quat::Euler(0, 90, 0));
    zv_VehicleCameraRig& rig = *car->GetComponentInChildren<zv_VehicleCameraRig>();
    const Vec3 point = rig.CameraPosition->LocalPosition();
    const Quat aim = rig.LookAtTarget->LocalRotation();
    seats.LocalEnterInSeat(0);
    ASSERT_EQ(camera->CurrentRigTarget(), &rig);
    const Vec3 turned = rig.CameraPosition->LocalPosition();
    EXPECT_NEAR(turned.x, point.z, 1e-3f);
    EXPECT_NEAR(turned.z, -point.x, 1e-3f);
    EXPECT_NEAR(turned.y, point.y, 1e-3f);
    EXPECT_NEAR(rig.LookAtTarget->Rotation().EulerAngles().y, seat.Rotation().EulerAngles().y, 0.01f);
    seats.LocalExitSeat();
    // Out of the seat the rig's look target faces the car's way again.
    EXPECT_GT(std::abs(Dot(rig.LookAtTarget->LocalRotation(), aim)), 0.99999f);
}

// The following camera that a wall meets stops there and only looks at the car, until the car has gone as far from
// it as the camera's point stood from the player at the entry.
TEST_F(Camera, TheFollowingCameraStopsInAWallUntilTheCarHasGoneFarEnough) {
    camera->CameraFollowType = VehicleCameraFollowType::Follow;
    Frames(40);
    ASSERT_FALSE(camera->Interrup);
    const float reach = camera->CameraTargetDistance;
    EXPECT_NEAR(reach, Distance(camera->CurrentRigTarget()->CameraPosition->Position(), from->Position()), 0.5f);
    GameObject& wall = world.CreateObject("Wall");
    wall.SetLayer(12);
    wall.SetPosition(camera->Object().Position());
    Collider::Box(wall, {3, 3, 0.4f});
    Frames(1);
    EXPECT_TRUE(camera->Interrup);
    const Vec3 stopped = camera->Object().Position();
    // The car rolls on; the camera stays and turns after it.
    car->SetPosition(car->Position() + Vec3{0, 0, 0.5f});
    Frames(1);
    EXPECT_EQ(camera->Object().Position(), stopped);
    const Vec3 looking = camera->Object().Rotation() * Vec3::Forward();
    EXPECT_GT(Dot(looking, (Target().Position() - stopped).Normalized()), 0.999f);
    car->SetPosition(car->Position() + Vec3{0, 0, reach + 2});
    Frames(2);
    EXPECT_NE(camera->Object().Position(), stopped);
}

}  // namespace
}  // namespace pelmix::shooter
