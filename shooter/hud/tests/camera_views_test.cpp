// The camera views: the game's default view and the stored choice until the next match, the switch key with its eased
// transition, the body and weapon camera of each view, and a wall that pulls the third-person camera in within 15
// frames, which eases back out once the wall is gone.
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/engine/input.h"
#include "shooter/engine/physics.h"
#include "shooter/hud/camera_views.h"

namespace pelmix::shooter::testing {
namespace {

class CameraViews : public ::testing::Test {
protected:
    CameraViews()
        : world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}),
          settings(world.Service<zv_CameraViewSettings>()),
          switcher(world.Service<zv_PlayerCameraSwitcher>()) {
        body.SetPosition({0, 0, 0});
        camera.SetParent(&head);
        head.SetParent(&body);
        head.SetLocalPosition({0, 1.6f, 0});
        weapon.SetParent(&camera);
        mannequin.SetParent(&body);
        mannequin.SetActive(false);
    }
    void Bind() { switcher.Bind(&body, camera, &weapon, {&mannequin}, &arms, nullptr); }
    // Frames of 1/60 s.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            loop.Advance(std::chrono::microseconds(16667));
            world.Frame();
            switcher.Frame(1.f / 60);
        }
    }
    void PressSwitch() {
        world.Service<Input>().Tap(KeyCode::V);
        Run(1);
    }
    VirtualLoop loop;
    World world;
    zv_CameraViewSettings& settings;
    zv_PlayerCameraSwitcher& switcher;
    GameObject& body = world.CreateObject("Player");
    GameObject& head = world.CreateObject("Head");
    GameObject& camera = world.CreateObject("Camera");
    GameObject& weapon = world.CreateObject("WeaponCamera");
    GameObject& mannequin = world.CreateObject("Body");
    GameObject& arms = world.CreateObject("Arms");
};

TEST_F(CameraViews, TheKeyTogglesAStoredThirdPersonUntilTheNextMatch) {
    EXPECT_EQ(settings.gamePlayerView, ZORVGamePlayerView::FirstPersonDefault);
    Bind();
    EXPECT_EQ(switcher.playerViewMode, MPlayerViewMode::FirstPerson) << "nothing stored: the default";
    PressSwitch();
    EXPECT_EQ(switcher.playerViewMode, MPlayerViewMode::ThirdPerson);
    EXPECT_TRUE(mannequin.ActiveSelf()) << "his own body shows";
    EXPECT_FALSE(weapon.ActiveSelf()) << "and the weapon's camera goes";
    EXPECT_FALSE(arms.ActiveSelf()) << "with the first person's arms";
    Run(10);
    EXPECT_GT(camera.LocalPosition().z, -3) << "eased, still on its way";
    Run(30);
    EXPECT_NEAR(camera.LocalPosition().z, -3, 1e-4);
    EXPECT_NEAR(camera.LocalPosition().x, 0.45f, 1e-4);
    EXPECT_EQ(PreferencesOf(world).GetInt(settings.PersistViewModeKey(), -1), 1);
    EXPECT_EQ(settings.PersistViewModeKey(), "Pelmix.2.viewmode");
    // A new body (its camera at its eyes) in the same match keeps the view.
    camera.SetLocalPosition({});
    Bind();
    EXPECT_NEAR(camera.LocalPosition().z, -3, 1e-4);
    EXPECT_EQ(switcher.playerViewMode, MPlayerViewMode::ThirdPerson);
    // Back in the eyes, the body goes only once the camera is there.
    PressSwitch();
    EXPECT_TRUE(mannequin.ActiveSelf());
    Run(40);
    EXPECT_NEAR(camera.LocalPosition().z, 0, 1e-4);
    EXPECT_FALSE(mannequin.ActiveSelf());
    EXPECT_TRUE(weapon.ActiveSelf());
    EXPECT_TRUE(arms.ActiveSelf());
    PressSwitch();
    settings.ResetForNewMatch();
    EXPECT_FALSE(PreferencesOf(world).Has(settings.PersistViewModeKey()));
    EXPECT_EQ(settings.CurrentViewMode(), MPlayerViewMode::FirstPerson);
}

TEST_F(CameraViews, AThirdPersonOnlyGameHasNoSwitch) {
    settings.gamePlayerView = ZORVGamePlayerView::ThirdPersonOnly;
    Bind();
    EXPECT_EQ(switcher.playerViewMode, MPlayerViewMode::ThirdPerson);
    PressSwitch();
    EXPECT_EQ(switcher.playerViewMode, MPlayerViewMode::ThirdPerson);
    settings.ResetForNewMatch();
}

TEST_F(CameraViews, AWallPullsTheCameraInWithin15FramesAndItEasesBackOut) {
    settings.gamePlayerView = ZORVGamePlayerView::ThirdPersonDefault;
    Bind();
    ASSERT_TRUE(switcher.IsThirdPerson());
    Run(2);
    // A wall 1.5 m behind the eyes, on the level's layer.
    GameObject& wall = world.CreateObject("Wall");
    wall.SetPosition({0, 1.6f, -1.5f});
    wall.SetLayer(12);
    Collider::Box(wall, {6, 4, 0.2f});
    Run(15);
    EXPECT_TRUE(switcher.isCollisioning);
    EXPECT_GT(camera.LocalPosition().z, -1.5f) << "in front of the wall";
    wall.SetActive(false);
    Run(15);
    EXPECT_FALSE(switcher.isCollisioning);
    Run(40);
    EXPECT_NEAR(camera.LocalPosition().z, -3, 1e-3) << "back out";
    settings.ResetForNewMatch();
}

TEST_F(CameraViews, ASeatThatForcesFirstPersonHoldsItUntilThePlayerLeaves) {
    Bind();
    PressSwitch();
    Run(60);
    ASSERT_TRUE(switcher.IsThirdPerson());
    switcher.EnterSeat(false);
    EXPECT_TRUE(switcher.IsThirdPerson()) << "a seat that forces nothing";
    switcher.LeaveSeat();
    EXPECT_TRUE(switcher.IsThirdPerson());

    switcher.EnterSeat(true);
    Run(60);
    EXPECT_FALSE(switcher.IsThirdPerson());
    EXPECT_FALSE(mannequin.ActiveSelf()) << "his body goes once the camera is in his eyes";
    PressSwitch();
    EXPECT_FALSE(switcher.IsThirdPerson()) << "the key waits while the seat forces the view";
    switcher.LeaveSeat();
    Run(60);
    EXPECT_TRUE(switcher.IsThirdPerson());
    EXPECT_TRUE(mannequin.ActiveSelf());
    PressSwitch();
    EXPECT_FALSE(switcher.IsThirdPerson()) << "the key works again";

    // In first person a seat changes nothing, and leaving it brings no third person.
    switcher.EnterSeat(true);
    switcher.LeaveSeat();
    EXPECT_FALSE(switcher.IsThirdPerson());

    // A body lost in a forcing seat leaves the next one his own third person.
    Run(5);
    PressSwitch();
    ASSERT_TRUE(switcher.IsThirdPerson());
    switcher.EnterSeat(true);
    switcher.Unbind();
    Bind();
    EXPECT_TRUE(switcher.IsThirdPerson());
}

}  // namespace
}  // namespace pelmix::shooter::testing
