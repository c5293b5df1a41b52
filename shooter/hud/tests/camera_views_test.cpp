// The camera views: the game's default view and the stored choice until the next match, the switch key with its eased
// transition, the body and weapon camera of each view, other placements and the aim's with their easings, the HUD's
// button and the settings' entry, and a wall that pulls the third-person camera in within 15 frames, which eases back
// out once the wall is gone.
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/engine/input.h"
#include "shooter/engine/physics.h"
#include "shooter/hud/camera_views.h"
#include "shooter/hud/hud_widgets.h"
#include "shooter/hud/touch_canvas.h"
#include "shooter/weapons/body_animation.h"
#include "shooter/weapons/player_weapons.h"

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
    // To first person and back, each to its end.
    void SwitchTwice() {
        PressSwitch();
        Run(40);
        PressSwitch();
        Run(40);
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
    // His guns ask the view: a throw from behind leaves from the body, not the camera.
    const IWeaponOwner& guns = body.AddComponent<zv_PlayerWeapons>();
    auto& animations = body.AddComponent<zv_PlayerAnimations>();
    animations.useFootSteps = true;
    Bind();
    EXPECT_EQ(switcher.playerViewMode, MPlayerViewMode::FirstPerson) << "nothing stored: the default";
    EXPECT_FALSE(guns.IsThirdPerson());
    PressSwitch();
    EXPECT_EQ(switcher.playerViewMode, MPlayerViewMode::ThirdPerson);
    EXPECT_TRUE(guns.IsThirdPerson());
    EXPECT_TRUE(mannequin.ActiveSelf()) << "his own body shows";
    EXPECT_FALSE(weapon.ActiveSelf()) << "and the weapon's camera goes";
    EXPECT_FALSE(arms.ActiveSelf()) << "with the first person's arms";
    EXPECT_FALSE(animations.useFootSteps) << "his shown body plays no steps of its own";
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
    EXPECT_FALSE(guns.IsThirdPerson());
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

// A placement asked for stands for that transition alone or for the default, by its override; first person keeps it
// for the next third person, aiming keeps the camera where the aim put it.
TEST_F(CameraViews, OtherPlacementsStandForTheDefaultOnlyAsTheirOverrideSays) {
    settings.gamePlayerView = ZORVGamePlayerView::ThirdPersonDefault;
    EXPECT_EQ(switcher.CameraDistance(), 0) << "no placement yet";
    Bind();
    ASSERT_EQ(switcher.CameraDistance(), 3);
    zv_TPViewData wide{{1, 0.5f}, {0, 10, 0}, 6, 0.4f, Curve::Linear(0, 0, 1, 1)};
    const auto back = [&] {
        SwitchTwice();
        return camera.LocalPosition().z;
    };

    switcher.TransitionTo(wide, TPViewOverrideState::OverrideSingle, false);
    Run(30);
    EXPECT_NEAR(camera.LocalPosition().z, -6, 1e-4);
    EXPECT_NEAR(camera.LocalPosition().x, 1, 1e-4);
    EXPECT_LT(Angle(camera.LocalRotation(), Quat::Euler(0, 10, 0)), 0.1f) << "turned as the placement says";
    EXPECT_EQ(switcher.CameraDistance(), 6);
    EXPECT_NEAR(back(), -3, 1e-4) << "a single override ends with the next change of view";
    EXPECT_LT(Angle(camera.LocalRotation(), Quat::Identity()), 0.1f);

    switcher.TransitionTo(wide, TPViewOverrideState::OverrideDefault, false);
    Run(30);
    EXPECT_NEAR(back(), -6, 1e-4) << "standing for the default, it outlives the change";
    switcher.TransitionToDefault(false);
    Run(30);
    EXPECT_EQ(switcher.overrideState, TPViewOverrideState::None);
    EXPECT_NEAR(camera.LocalPosition().z, -3, 1e-4);

    // In first person the placement waits for the third; while aiming the camera stays with the aim.
    PressSwitch();
    Run(40);
    switcher.TransitionTo(wide, TPViewOverrideState::OverrideAll, false);
    Run(30);
    EXPECT_NEAR(camera.LocalPosition().z, 0, 1e-4);
    PressSwitch();
    Run(40);
    EXPECT_NEAR(camera.LocalPosition().z, -6, 1e-4);
    switcher.OnAim(true);
    Run(30);
    switcher.TransitionToDefault(false);
    Run(30);
    EXPECT_NEAR(camera.LocalPosition().z, -1.6f, 1e-4) << "the aim's placement";
    switcher.OnAim(false);
    Run(30);
    EXPECT_NEAR(camera.LocalPosition().z, -3, 1e-4) << "back to the base, the default again";

    // The current placement as a single override; instant, it is done within 0.02 s, two frames.
    switcher.TransitionTo(wide, TPViewOverrideState::OverrideDefault, false);
    Run(30);
    switcher.TransitionToCurrent(true);
    EXPECT_EQ(switcher.overrideState, TPViewOverrideState::OverrideSingle);
    Run(2);
    EXPECT_FALSE(switcher.InTransition());
    EXPECT_NEAR(camera.LocalPosition().z, -6, 1e-4);
    EXPECT_NEAR(back(), -3, 1e-4);
    settings.ResetForNewMatch();
}

// The aim eases over the aim placement's time by the settings' aim curve, there and back.
TEST_F(CameraViews, AimingEasesToTheAimPlacementByTheAimCurveAndBack) {
    settings.gamePlayerView = ZORVGamePlayerView::ThirdPersonDefault;
    settings.aimTransitionCurve = Curve::Linear(0, 0, 1, 1);
    auto& crosshair = InstallHudWidget<zv_Crosshair>(world);
    Bind();
    switcher.OnAim(true);
    Run(3);
    // 3 frames of the aim's 0.25 s: a fifth of the way from 3 m to 1.6 m, straight, where the ease in-out would lag.
    EXPECT_NEAR(camera.LocalPosition().z, -3 + 1.4f * 0.2f, 0.01f);
    Run(12);
    EXPECT_NEAR(camera.LocalPosition().z, -1.6f, 1e-4);
    EXPECT_NEAR(camera.LocalPosition().x, 0.55f, 1e-4);
    switcher.OnAim(false);
    Run(15);
    EXPECT_NEAR(camera.LocalPosition().z, -3, 1e-4);
    // From behind, the crosshair is the aim: it stays while aiming, but for a sniper's scope.
    EXPECT_FALSE(crosshair.AllowFading);
    switcher.OnAim(true, true);
    EXPECT_TRUE(crosshair.AllowFading);
    switcher.OnAim(false);
    EXPECT_FALSE(crosshair.AllowFading);
    // In first person the aim fades it again and moves nothing.
    PressSwitch();
    Run(40);
    EXPECT_TRUE(crosshair.AllowFading);
    switcher.OnAim(true);
    Run(20);
    EXPECT_NEAR(camera.LocalPosition().z, 0, 1e-4);
    settings.ResetForNewMatch();
}

// The HUD's button and the settings' entry: each view change is told, true in first person; the entry shows only
// where the game lets the player choose, and its choice is stored once applied.
TEST_F(CameraViews, TheButtonAndTheSettingsEntryChangeTheViewOnlyWhereTheyMay) {
    std::vector<bool> told;
    auto token = settings.OnViewModeChange.Add([&](bool first) { told.push_back(first); });
    auto& button = world.Service<zv_ThirdPersonToggleButton>();
    auto& entry = world.Service<zv_CameraViewUISetting>();
    button.Toggle();
    EXPECT_FALSE(switcher.IsThirdPerson()) << "no player yet";
    Bind();
    switcher.CanManualySwitchView = false;
    button.SetView(1);
    EXPECT_FALSE(switcher.IsThirdPerson()) << "manual switching off";
    switcher.CanManualySwitchView = true;
    button.SetView(1);
    EXPECT_TRUE(switcher.IsThirdPerson());
    button.Toggle();
    EXPECT_FALSE(switcher.IsThirdPerson());
    EXPECT_EQ(told, (std::vector<bool>{false, true}));

    EXPECT_TRUE(entry.Shown());
    EXPECT_EQ(entry.OptionIndex(), 0);
    switcher.OnGameSettingsChange();
    EXPECT_FALSE(switcher.IsThirdPerson()) << "nothing chosen";
    entry.OnChange(1);
    EXPECT_FALSE(switcher.IsThirdPerson()) << "only once applied";
    switcher.OnGameSettingsChange();
    EXPECT_TRUE(switcher.IsThirdPerson());
    EXPECT_EQ(entry.OptionIndex(), 1);
    EXPECT_EQ(PreferencesOf(world).GetInt(settings.PersistViewModeKey(), -1), 1);
    // A game of one view has neither the entry nor a working button.
    for (auto only : {ZORVGamePlayerView::FirstPersonOnly, ZORVGamePlayerView::ThirdPersonOnly}) {
        settings.gamePlayerView = only;
        EXPECT_FALSE(entry.Shown());
        button.Toggle();
        button.SetView(0);
        EXPECT_TRUE(switcher.IsThirdPerson());
    }
    settings.gamePlayerView = ZORVGamePlayerView::FirstPersonDefault;
    EXPECT_EQ(settings.GetViewState(0), nullptr);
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

// The touch canvas's view button is the HUD's toggle: a tap changes person; in a game of one view it is not drawn
// and a finger there goes to the look.
TEST_F(CameraViews, TheTouchViewButtonTogglesThePersonWhereTheGameAllowsIt) {
    auto& touch = world.Service<zv_TouchHelper>();
    auto& canvas = world.Service<zv_TouchCanvas>();
    touch.OnLocalSpawn();
    Bind();
    const TouchPoint view = canvas.Centre(*canvas.Find("view"));
    const auto tap = [&](int finger) {
        canvas.Feed({{finger, view, {}, TouchPhase::Began}});
        canvas.Feed({{finger, view, {}, TouchPhase::Ended}});
        Run(1);
    };
    tap(1);
    EXPECT_TRUE(switcher.IsThirdPerson());
    Run(40);
    tap(2);
    EXPECT_FALSE(switcher.IsThirdPerson());
    Run(40);
    settings.gamePlayerView = ZORVGamePlayerView::FirstPersonOnly;
    EXPECT_FALSE(canvas.Shown(*canvas.Find("view")));
    tap(3);
    EXPECT_FALSE(switcher.IsThirdPerson());
    settings.gamePlayerView = ZORVGamePlayerView::FirstPersonDefault;
    settings.ResetForNewMatch();
}

}  // namespace
}  // namespace pelmix::shooter::testing
