// The phone's controls on finger ids: the stick and the axes it writes, the look area's finger, the blockers, the
// canvas that lets every finger go when it hides, the sniper's fire on release and the phone options.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/async/virtual_loop.h"
#include "platform/log/log_capture.h"
#include "shooter/core/game_data.h"
#include "shooter/engine/input.h"
#include "shooter/hud/touch.h"
#include "shooter/match/room_chat.h"

namespace pelmix::shooter::testing {
namespace {

// The fixture for the stick, look and option tests. Touches go straight into a touch helper of its
// own through Feed, with no canvas between; what the helper writes to the input is read back
// through Axis, which runs a world frame first.
class TouchControls : public ::testing::Test {
protected:
    TouchControls() : world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}), touch(world) {
        // A stick of 200 by 200 at the bottom left of a 960 by 540 canvas.
        zv_Joystick stick;
        // With its 200 by 200 size the stick covers x 40 to 240 and y 300 to 500, y growing
        // downwards. Its centre is (140, 400) and its edge 100 away, the numbers the touches below
        // are built on.
        stick.Origin = {40, 300};
        touch.Joysticks.push_back(stick);
        touch.OnLocalSpawn();
    }
    // The delta is not worked out from the positions. A test of the look must pass it by hand,
    // since the look pad reads the delta and the stick reads the position.
    static Touch At(int finger, float x, float y, TouchPhase phase, TouchPoint delta = {}) {
        return {finger, {x, y}, delta, phase};
    }
    // Each call moves the world on by one frame, so two calls in a row read two different frames.
    float Axis(std::string_view name) {
        world.Frame();
        return world.Service<Input>().Axis(name);
    }
    zv_Joystick& Stick() { return *touch.GetJoystick("movement"); }
    // The order of these three matters: the world takes the loop's address and the helper takes
    // the world, so each must be built before the next and outlive it.
    VirtualLoop loop;
    World world;
    zv_TouchHelper touch;
};

// The stick's images fade to the pressed colour while held and back when let go; a stick without its image says so
// and never takes a finger.
TEST_F(TouchControls, TheStickFadesWhileHeldAndNoneWorksWithoutItsImage) {
    zv_Joystick& stick = Stick();
    stick.Start(0);
    EXPECT_EQ(stick.Color(0.1), stick.NormalColor);
    // The last argument is the time of the press. The fade runs from there: half a Duration after
    // 1 the alpha is midway between the two colours, and by two Durations it has settled.
    EXPECT_TRUE(stick.PointerDown(1, {140, 400}, 1));
    EXPECT_NEAR(stick.Color(1 + stick.Duration / 2).a, (stick.NormalColor.a + stick.PressColor.a) / 2, 1e-4);
    EXPECT_EQ(stick.Color(1 + 2 * stick.Duration), stick.PressColor);
    stick.PointerUp(1, 2);
    EXPECT_EQ(stick.Color(2 + 2 * stick.Duration), stick.NormalColor);

    LogCapture log;
    zv_Joystick bare;
    // Start reports the absent image once in the log. After that PointerDown refuses even a touch
    // at the stick's centre, and lastId stays -2, the value for no finger.
    bare.StickRect.reset();
    bare.Origin = {40, 300};
    bare.Start(0);
    EXPECT_EQ(log.Count("Please add the stick for joystick work!."), 1);
    EXPECT_FALSE(bare.PointerDown(1, {140, 400}));
    EXPECT_EQ(bare.lastId, -2);
}

TEST_F(TouchControls, TheStickPastItsEdgeIsAFullStepAndASecondFingerIsIgnored) {
    touch.Feed({At(1, 140, 400, TouchPhase::Began)});
    EXPECT_EQ(Stick().lastId, 1);
    EXPECT_FLOAT_EQ(Stick().Stick.Length(), 0) << "down at its centre";
    // Dragged far above its top: forward at full length.
    touch.Feed({At(1, 140, 0, TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(Stick().Stick.Length(), 1);
    // The finger is 400 above the centre, four times the stick's reach, yet the axis stops at 1.
    EXPECT_FLOAT_EQ(Axis("Vertical"), 1);
    EXPECT_NEAR(Axis("Horizontal"), 0, 1e-6);
    EXPECT_FLOAT_EQ(Stick().StickRect->AnchoredPosition.y, 100) << "half the back image up";
    // A second finger on it changes nothing until the first lifts.
    touch.Feed({At(1, 140, 0, TouchPhase::Stationary), At(2, 60, 420, TouchPhase::Began)});
    // (40, 400) is the stick's left edge. Were finger 2 steering, Vertical would drop from 1 to 0.
    touch.Feed({At(1, 140, 0, TouchPhase::Stationary), At(2, 40, 400, TouchPhase::Moved)});
    EXPECT_EQ(Stick().lastId, 1);
    EXPECT_FLOAT_EQ(Axis("Vertical"), 1);
    touch.Feed({At(1, 140, 0, TouchPhase::Ended)});
    EXPECT_FLOAT_EQ(Axis("Vertical"), 0) << "released, at once";
    EXPECT_EQ(Stick().lastId, -2);
}

TEST_F(TouchControls, TheLookFollowsTheFirstFreeFingerAndNeverABlockedOne) {
    // Finger 3 went down on a button, which holds it; it slides onto the look area.
    touch.Utility.Ignore(3);
    touch.Feed({At(3, 700, 200, TouchPhase::Moved, {30, 0})});
    EXPECT_EQ(touch.Pad.Horizontal, 0);
    // -1 means the pad has no finger; the stick's own mark for that is -2.
    EXPECT_EQ(touch.Pad.FingerId, -1);
    // Two free fingers: the first one steers; when it lifts, the other.
    touch.Feed({At(4, 600, 200, TouchPhase::Moved, {5, 1}), At(5, 800, 200, TouchPhase::Moved, {-9, 2}),
                At(3, 700, 200, TouchPhase::Moved, {30, 0})});
    EXPECT_EQ(touch.Pad.FingerId, 4);
    EXPECT_EQ(touch.Pad.Horizontal, 5);
    // Finger 4's end is listed after finger 5's move, and 5 still takes over within this same
    // feed, so the handover does not wait for another frame.
    touch.Feed({At(5, 800, 200, TouchPhase::Moved, {-9, 2}), At(4, 600, 200, TouchPhase::Ended)});
    EXPECT_EQ(touch.Pad.FingerId, 5);
    EXPECT_EQ(touch.Pad.Horizontal, -9);
    // The two factors multiply to 1, so the pad's -9 comes back unchanged.
    EXPECT_FLOAT_EQ(touch.Pad.GetInput(2, 0.5f).x, -9);
    // The stick's own finger never steers either.
    touch.Feed({At(6, 140, 400, TouchPhase::Began)});
    touch.Feed({At(6, 150, 380, TouchPhase::Moved, {10, -20})});
    EXPECT_NE(touch.Pad.FingerId, 6);
    LogCapture log;
    // Ignoring an id twice or releasing one that was never ignored does no more here than leave a
    // line in the log.
    touch.Utility.Ignore(3);
    touch.Utility.Release(9);
    EXPECT_TRUE(log.Contains("Touch 3 is already in the list of active touches to ignore!"));
    EXPECT_TRUE(log.Contains("Touch 9 is not in the list of active touches to ignore!"));
}

TEST_F(TouchControls, APauseADeathOrAHiddenCanvasStopsTheStickAndTheNextTouchWorks) {
    // The rounds are a pause, a death and a hidden canvas. All share one helper, so a finger left
    // behind by one round would spoil the next.
    for (int stop = 0; stop < 3; ++stop) {
        const int finger = 10 + stop;
        touch.Feed({At(finger, 140, 400, TouchPhase::Began)});
        touch.Feed({At(finger, 140, 0, TouchPhase::Moved)});
        // The stick has to be fully pushed first, or the zero after the stop would prove nothing.
        ASSERT_FLOAT_EQ(Axis("Vertical"), 1);
        // This finger is held as a button would hold it, and no Release follows. The stop itself
        // has to empty the list, or the id would stay barred from the look.
        touch.Utility.Ignore(50 + stop);
        if (stop == 0) touch.OnGamePause(true);
        if (stop == 1) touch.OnLocalDeath();
        if (stop == 2) touch.SetMobileCanvasVisible(false);
        EXPECT_FLOAT_EQ(Axis("Vertical"), 0) << stop;
        EXPECT_TRUE(touch.Utility.ActiveIgnoreTouches.empty()) << "the lost pointer-ups free their fingers";
        // The lifted finger's end never comes; a new one takes the stick.
        if (stop == 0) touch.OnGamePause(false);
        if (stop == 2) touch.SetMobileCanvasVisible(true);
        touch.Feed({At(finger + 100, 140, 400, TouchPhase::Began)});
        // (240, 400) is 100 to the right of the centre, exactly the edge, so the axis is a full 1.
        // After the death no new spawn is needed for this.
        touch.Feed({At(finger + 100, 240, 400, TouchPhase::Moved)});
        EXPECT_FLOAT_EQ(Axis("Horizontal"), 1) << stop;
        // The lift frees the stick for the next round's finger.
        touch.Feed({At(finger + 100, 240, 400, TouchPhase::Ended)});
    }
    // A hidden canvas takes no touches at all.
    touch.SetMobileCanvasVisible(false);
    touch.Feed({At(30, 140, 400, TouchPhase::Began)});
    EXPECT_EQ(Stick().lastId, -2);
}

TEST_F(TouchControls, ASniperFiresOnReleaseOnlyAndAutoAimHoldsTheAim) {
    int shots = 0;
    auto token = touch.OnFireClick.Add([&] { ++shots; });
    touch.CurrentWeaponType = GunType::Sniper;
    touch.OnFireClicked();
    EXPECT_EQ(shots, 0);
    EXPECT_TRUE(touch.isAim);
    touch.OnFireClickUp();
    EXPECT_EQ(shots, 1);
    EXPECT_FALSE(touch.isAim);
    touch.CurrentWeaponType = GunType::Machinegun;
    touch.OnFireClicked();
    touch.OnFireClickUp();
    // A machinegun's click and lift together add one shot, taking the count from 1 to 2.
    EXPECT_EQ(shots, 2);
    // A sniper, which the content lets aim while fire is held, with the option on: in first person only.
    EXPECT_FALSE(zv_MobileControlOptions::AutoAim(world)) << "the content's default";
    zv_MobileControlOptions::SetAutoAim(world, true);
    EXPECT_TRUE(zv_MobileControlOptions::AutoAim(world));
    EXPECT_EQ(PreferencesOf(world).GetInt(zv_MobileControlOptions::AutoAimKey), 1);
    touch.CurrentWeaponType = GunType::Sniper;
    // Aim was dropped by the release before, so true here can only come from this press. The same
    // holds for the third person press below, which leaves it false.
    touch.SetFireDown(true);
    EXPECT_TRUE(touch.isAim);
    touch.SetFireDown(false);
    EXPECT_FALSE(touch.isAim);
    touch.ThirdPerson = true;
    touch.SetFireDown(true);
    EXPECT_FALSE(touch.isAim);
    EXPECT_EQ(zv_MobileControlOptions::AutoFire(world), GameDataOf(world).AutoWeaponFire);

    // The options screen: its toggles take the stored values when shown, and write only while shown.
    zv_MobileControlOptionsUI options(world);
    // The value passed is the opposite of the content's default, so a write from the hidden screen
    // would show in the next check.
    options.OnAutoFireChanged(!GameDataOf(world).AutoWeaponFire);
    EXPECT_EQ(zv_MobileControlOptions::AutoFire(world), GameDataOf(world).AutoWeaponFire)
        << "hidden, it writes nothing";
    options.OnShow();
    // The aim toggle is true because SetAutoAim stored it above, not by the content's default,
    // which is false.
    EXPECT_TRUE(options.autoAimToggle);
    EXPECT_EQ(options.autoFireToggle, GameDataOf(world).AutoWeaponFire);
    options.OnAutoFireChanged(true);
    options.OnAutoAimChanged(false);
    EXPECT_TRUE(zv_MobileControlOptions::AutoFire(world));
    EXPECT_FALSE(zv_MobileControlOptions::AutoAim(world));
    EXPECT_EQ(PreferencesOf(world).GetInt(zv_MobileControlOptions::AutoFireKey), 1);
}

TEST_F(TouchControls, TheTalkButtonFollowsTheVoiceAndTheChatButtonSendsATypedLine) {
    touch.OnPushToTalkChange(false);
    EXPECT_FALSE(touch.Layers.IsShown(MobileButtonsLayers::Voice));
    touch.OnPushToTalkChange(true);
    EXPECT_TRUE(touch.PushToTalkButton);
    EXPECT_TRUE(touch.Layers.IsShown(MobileButtonsLayers::Voice));

    std::vector<FPSMobileButton> pressed;
    auto token = touch.onMobileButton.Add([&](FPSMobileButton button) { pressed.push_back(button); });
    EXPECT_FALSE(touch.OnChat()) << "no chat in the scene";
    auto& chat = world.CreateObject("Chat").AddComponent<zv_RoomChat>();
    EXPECT_FALSE(touch.OnChat()) << "nothing typed: the caller opens the editor";
    // Submitting with nothing typed opens the editor. With text in it, OnChat sends the line and
    // closes it again.
    chat.OnSubmit();
    ASSERT_TRUE(chat.IsEditorOpen());
    chat.InputText = "salam";
    EXPECT_TRUE(touch.OnChat());
    EXPECT_FALSE(chat.IsEditorOpen());
    // Listeners hear of the button on each of the three calls, the two that returned false
    // included.
    EXPECT_EQ(pressed, std::vector<FPSMobileButton>(3, FPSMobileButton::Chat));

    // The stick's finger among the touches of a frame.
    touch.Feed({At(1, 500, 100, TouchPhase::Began), At(2, 140, 400, TouchPhase::Began)});
    // GetTouchID gives the place in the list, not the finger's id: the stick is held by finger 2,
    // which stands at index 1. When that finger is not among the touches the answer is -1.
    EXPECT_EQ(Stick().GetTouchID({At(1, 500, 100, TouchPhase::Moved), At(2, 150, 400, TouchPhase::Moved)}), 1);
    EXPECT_EQ(Stick().GetTouchID({At(1, 500, 100, TouchPhase::Moved)}), -1);
}

TEST(MobileButtons, GroupsLayersAndTheDraggedButton) {
    zv_MobileButtonLayers layers;
    layers.buttonGroups = {"OnFoot", "Car", "Helicopter"};
    layers.SetActiveButtonGroup(2);
    EXPECT_EQ(layers.ActiveGroup, 2);
    layers.SetActiveButtonGroup(-1);
    EXPECT_EQ(layers.ActiveGroup, -1) << "every group hidden";
    // With three groups the valid indexes are 0 to 2. An index past the end is ignored and the
    // group stays as it was, here -1.
    layers.SetActiveButtonGroup(3);
    EXPECT_EQ(layers.ActiveGroup, -1);
    layers.HideLayers(static_cast<uint32_t>(MobileButtonsLayers::Chat) |
                      static_cast<uint32_t>(MobileButtonsLayers::Kits) |
                      static_cast<uint32_t>(MobileButtonsLayers::MovementButtons));
    EXPECT_FALSE(layers.IsShown(MobileButtonsLayers::Chat));
    EXPECT_FALSE(layers.IsShown("chat"));
    EXPECT_FALSE(layers.IsShown("crouch")) << "each of a list's objects";
    EXPECT_TRUE(layers.IsShown(MobileButtonsLayers::Voice));
    EXPECT_TRUE(layers.IsShown("fire"));
    layers.ShowLayers(static_cast<uint32_t>(MobileButtonsLayers::All));
    EXPECT_FALSE(layers.IsShown(MobileButtonsLayers::Kits)) << "All changes nothing";
    // Showing one layer by its own flag brings back just that one; Chat, hidden in the same call
    // as Kits, stays hidden.
    layers.SetActiveLayers(true, static_cast<uint32_t>(MobileButtonsLayers::Kits));
    EXPECT_TRUE(layers.IsShown(MobileButtonsLayers::Kits));
    EXPECT_FALSE(layers.IsShown(MobileButtonsLayers::Chat));
    // A layer without its object is skipped.
    layers.voiceButton.clear();
    layers.HideLayers(static_cast<uint32_t>(MobileButtonsLayers::Voice));
    EXPECT_TRUE(layers.IsShown("talk"));

    zv_PersitentButton button;
    button.FetchOrigin({800, 400});
    button.PointerDown(7);
    // Only the finger that pressed the button may move it, so finger 8 has no effect.
    button.Drag(8, {0, 0});
    EXPECT_FLOAT_EQ(button.Position.x, 800) << "another finger's drag";
    // The first drag by the button's own finger leaves it in place, though the finger is at (780,
    // 460), about 63 from the origin.
    button.Drag(7, {800 - 20, 400 + 60});
    EXPECT_FLOAT_EQ(button.Position.x, 800);
    EXPECT_FLOAT_EQ(button.Position.y, 400);
    // Now the finger is some 300 away and the button follows, but stops 60 from its origin.
    button.Drag(7, {500, 460});
    EXPECT_NEAR(std::hypot(button.Position.x - 800, button.Position.y - 400), 60, 0.01f) << "within its reach";
    button.PointerUp(7);
    EXPECT_FLOAT_EQ(button.Position.x, 800);
}

TEST(MobileUtility, ThePitchIsClampedAroundTheSideAxis) {
    const Quat down = Quat::Euler(80, 0, 0);
    const Quat clamped = zv_MobileUtility::ClampRotationAroundXAxis(down, -60, 60);
    // The result's x is read as the tangent of half the angle, not its sine as in a unit
    // quaternion. At 60 degrees x is tan 30, about 0.577; 57.2957795 turns radians into degrees.
    EXPECT_NEAR(2 * std::atan(clamped.x) * 57.2957795f, 60, 0.01f);
    // An angle already inside the limits passes through: 30 stays 30.
    const Quat level = zv_MobileUtility::ClampRotationAroundXAxis(Quat::Euler(30, 0, 0), -60, 60);
    EXPECT_NEAR(2 * std::atan(level.x) * 57.2957795f, 30, 0.01f);
}

}  // namespace
}  // namespace pelmix::shooter::testing
