// The touch canvas over the engine's input: buttons hold the keys the input manager binds to their actions, a finger
// on a button never turns the camera, a sniper's shot leaves on the release, hiding the canvas lets everything go,
// in a vehicle the stick presses the direction keys, at a helicopter's controls a drag on the look area yaws and
// pitches it, and a control the editor moved keeps its place past a restart.
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "platform/files/files.h"
#include "shooter/engine/input.h"
#include "shooter/engine/scene.h"
#include "shooter/hud/touch_canvas.h"
#include "shooter/vehicles/helicopter.h"
#include "shooter/vehicles/vehicle_parts.h"

namespace pelmix::shooter::testing {
namespace {

class TouchCanvas : public ::testing::Test {
protected:
    TouchCanvas()
        : world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}),
          touch(world.Service<zv_TouchHelper>()),
          canvas(world.Service<zv_TouchCanvas>()) {
        canvas.SetSize(800, 450);
        touch.OnLocalSpawn();
    }
    // The centre of a control on the canvas.
    TouchPoint On(std::string_view key) { return canvas.Centre(*canvas.Find(key)); }
    Touch Finger(int id, TouchPoint at, TouchPhase phase, TouchPoint delta = {}) { return {id, at, delta, phase}; }
    // A frame: the canvas writes the input, which the next frame reads.
    Input& Step() {
        canvas.Frame();
        world.Frame();
        return world.Service<Input>();
    }
    VirtualLoop loop;
    World world;
    zv_TouchHelper& touch;
    zv_TouchCanvas& canvas;
};

TEST_F(TouchCanvas, AButtonHoldsItsBoundKeyAndItsFingerNeverTurnsTheCamera) {
    const TouchPoint interact = On("interact");
    canvas.Feed({Finger(1, interact, TouchPhase::Began)});
    EXPECT_TRUE(Step().Held(KeyCode::E)) << "the button holds the key bound to Interact";
    // Sliding off the button onto the open screen still turns nothing.
    canvas.Feed({Finger(1, {interact.x - 200, interact.y - 100}, TouchPhase::Moved, {-200, -100})});
    EXPECT_FLOAT_EQ(Step().Axis("Mouse X"), 0);
    EXPECT_TRUE(world.Service<Input>().Held(KeyCode::E));
    // A second finger on the open screen turns the camera, the first still holding.
    canvas.Feed({Finger(1, {interact.x - 200, interact.y - 100}, TouchPhase::Stationary),
                 Finger(2, {400, 200}, TouchPhase::Began)});
    canvas.Feed({Finger(2, {420, 190}, TouchPhase::Moved, {20, -10})});
    Input& input = Step();
    EXPECT_GT(input.Axis("Mouse X"), 0);
    EXPECT_GT(input.Axis("Mouse Y"), 0) << "a finger moving up looks up";
    EXPECT_FLOAT_EQ(Step().Axis("Mouse X"), 0) << "no motion, no turn";
    canvas.Feed({Finger(1, interact, TouchPhase::Ended)});
    EXPECT_FALSE(Step().Held(KeyCode::E));
    // The scoreboard shows while its button is held.
    canvas.Feed({Finger(4, On("scoreboard"), TouchPhase::Began)});
    EXPECT_TRUE(Step().Held(KeyCode::Tab));
    canvas.Feed({Finger(4, On("scoreboard"), TouchPhase::Ended)});
    EXPECT_FALSE(Step().Held(KeyCode::Tab));
    // A tap on jump is one press of its key.
    canvas.Feed({Finger(3, On("jump"), TouchPhase::Began)});
    EXPECT_TRUE(Step().Down(KeyCode::Space));
    EXPECT_FALSE(Step().Held(KeyCode::Space));
}

// A slow phone may draw a frame in more than a tap's time: a button that holds a key, pressed and lifted between two
// frames, still presses it for one frame, and only one.
TEST_F(TouchCanvas, ATapShorterThanAFrameStillPressesItsKeyOnce) {
    const std::pair<std::string_view, KeyCode> buttons[] = {
        {"fire", KeyCode::Mouse0}, {"scoreboard", KeyCode::Tab}, {"interact", KeyCode::E}};
    int finger = 1;
    for (const auto& [key, bound] : buttons) {
        canvas.Feed({Finger(finger, On(key), TouchPhase::Began)});
        canvas.Feed({Finger(finger, On(key), TouchPhase::Ended)});
        ++finger;
        EXPECT_TRUE(Step().Down(bound)) << key;
        EXPECT_FALSE(Step().Held(bound)) << key;
    }
    // Held across frames, the key is down once and stays held.
    canvas.Feed({Finger(9, On("fire"), TouchPhase::Began)});
    EXPECT_TRUE(Step().Down(KeyCode::Mouse0));
    Input& input = Step();
    EXPECT_TRUE(input.Held(KeyCode::Mouse0));
    EXPECT_FALSE(input.Down(KeyCode::Mouse0));
}

TEST_F(TouchCanvas, TheFireButtonFollowsItsThumbWithinItsReachAndTheThumbAimsAsItFires) {
    const TouchControl& button = *canvas.Find("fire");
    const TouchPoint fire = On("fire");
    canvas.Feed({Finger(1, fire, TouchPhase::Began)});
    EXPECT_TRUE(Step().Held(KeyCode::Mouse0));
    canvas.Feed({Finger(1, {fire.x - 30, fire.y - 40}, TouchPhase::Moved, {-30, -40})});
    Input& input = Step();
    EXPECT_TRUE(input.Held(KeyCode::Mouse0)) << "still firing";
    EXPECT_LT(input.Axis("Mouse X"), 0) << "and turning left";
    EXPECT_GT(input.Axis("Mouse Y"), 0) << "and up";
    EXPECT_FLOAT_EQ(canvas.DrawnCentre(button).x, fire.x - 30);
    EXPECT_FLOAT_EQ(canvas.DrawnCentre(button).y, fire.y - 40);
    // Far off, the button stays within its reach of its place; the thumb turns on.
    canvas.Feed({Finger(1, {fire.x - 300, fire.y}, TouchPhase::Moved, {-270, 40})});
    EXPECT_LT(Step().Axis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(canvas.DrawnCentre(button).x, fire.x - button.ClampArea);
    EXPECT_FLOAT_EQ(canvas.DrawnCentre(button).y, fire.y);
    // A second finger does not take the look from the thumb that came first.
    canvas.Feed({Finger(1, {fire.x - 300, fire.y}, TouchPhase::Stationary), Finger(2, {400, 200}, TouchPhase::Began)});
    canvas.Feed(
        {Finger(1, {fire.x - 300, fire.y}, TouchPhase::Stationary), Finger(2, {450, 200}, TouchPhase::Moved, {50, 0})});
    EXPECT_FLOAT_EQ(Step().Axis("Mouse X"), 0);
    // Lifted, it stops and is back in its place; the other finger turns now.
    canvas.Feed({Finger(1, {fire.x - 300, fire.y}, TouchPhase::Ended)});
    EXPECT_FALSE(Step().Held(KeyCode::Mouse0));
    EXPECT_FLOAT_EQ(canvas.DrawnCentre(button).x, fire.x);
    canvas.Feed({Finger(2, {470, 200}, TouchPhase::Moved, {20, 0})});
    EXPECT_GT(Step().Axis("Mouse X"), 0);
    // Hidden while dragged, it lets go and goes home too.
    canvas.Feed({Finger(3, fire, TouchPhase::Began)});
    canvas.Feed({Finger(3, {fire.x, fire.y - 50}, TouchPhase::Moved, {0, -50})});
    touch.OnGamePause(true);
    // The press itself counts once, in the frame after it; no longer.
    Step().Held(KeyCode::Mouse0);
    EXPECT_FALSE(Step().Held(KeyCode::Mouse0));
    EXPECT_FLOAT_EQ(canvas.DrawnCentre(button).y, fire.y);
}

TEST_F(TouchCanvas, ASniperFiresOnTheReleaseAndAimsWhileHeld) {
    touch.CurrentWeaponType = GunType::Sniper;
    canvas.Feed({Finger(1, On("fire"), TouchPhase::Began)});
    Input& input = Step();
    EXPECT_FALSE(input.Held(KeyCode::Mouse0)) << "no shot while the button is down";
    EXPECT_TRUE(input.Held(KeyCode::Mouse1)) << "aiming meanwhile";
    canvas.Feed({Finger(1, On("fire"), TouchPhase::Ended)});
    EXPECT_TRUE(Step().Down(KeyCode::Mouse0)) << "the shot, as the finger lifts";
    EXPECT_FALSE(world.Service<Input>().Held(KeyCode::Mouse1));
}

TEST_F(TouchCanvas, APauseOrADeathWhileTheStickAndFireAreHeldStopsThePlayerAndTheNextTouchWorks) {
    for (int round = 0; round < 2; ++round) {
        const TouchPoint stick = On("movement");
        canvas.Feed({Finger(1, stick, TouchPhase::Began), Finger(2, On("fire"), TouchPhase::Began)});
        canvas.Feed({Finger(1, {stick.x, stick.y - 300}, TouchPhase::Moved, {0, -300})});
        Input& input = Step();
        EXPECT_FLOAT_EQ(input.Axis("Vertical"), 1) << "past its edge, a full step forward";
        EXPECT_TRUE(input.Held(KeyCode::Mouse0));
        if (round == 0) {
            touch.OnGamePause(true);
        } else {
            touch.OnLocalDeath();
            canvas.LetGo();
        }
        Step();
        EXPECT_FLOAT_EQ(Step().Axis("Vertical"), 0) << "stopped, though no finger lifted";
        EXPECT_FALSE(world.Service<Input>().Held(KeyCode::Mouse0));
        if (round == 0) touch.OnGamePause(false);
        // The lifts that never came arrive late and change nothing; the next touch takes the stick anew.
        canvas.Feed({Finger(1, stick, TouchPhase::Ended), Finger(2, On("fire"), TouchPhase::Ended)});
    }
    canvas.Feed({Finger(5, On("movement"), TouchPhase::Began)});
    EXPECT_EQ(touch.GetJoystick("movement")->lastId, 5);
}

TEST_F(TouchCanvas, InACarTheStickPressesTheDirectionKeysAndTheFootButtonsAreGone) {
    canvas.SetGroup(TouchGroup::Car);
    EXPECT_FALSE(canvas.Shown(*canvas.Find("fire")));
    EXPECT_TRUE(canvas.Shown(*canvas.Find("handbrake")));
    const TouchPoint stick = On("movement");
    canvas.Feed({Finger(1, stick, TouchPhase::Began)});
    canvas.Feed({Finger(1, {stick.x + 300, stick.y - 300}, TouchPhase::Moved)});
    Input& input = Step();
    EXPECT_TRUE(input.Held(KeyCode::W));
    EXPECT_TRUE(input.Held(KeyCode::D));
    EXPECT_FALSE(input.Held(KeyCode::S));
    canvas.Feed({Finger(2, On("handbrake"), TouchPhase::Began)});
    EXPECT_TRUE(Step().Held(KeyCode::Space));
    bool exited = false;
    canvas.OnExitVehicle = [&] { exited = true; };
    canvas.Feed({Finger(3, On("exit"), TouchPhase::Began)});
    EXPECT_TRUE(exited);
    // Out of the car the handbrake's finger lets go.
    canvas.SetGroup(TouchGroup::OnFoot);
    EXPECT_FALSE(Step().Held(KeyCode::Space));
}

// A pilot who holds lift drags on the look area with another finger: its pixels of this frame are his yaw, and 0.15
// of them his pitch, a drag upwards forwards; a frame without motion lets both go.
TEST_F(TouchCanvas, APilotsDragOnTheLookAreaYawsAndPitchesTheHelicopter) {
    canvas.SetGroup(TouchGroup::Helicopter);
    auto& pilot = world.CreateObject("Helicopter").AddComponent<zv_HelicopterInput>();
    canvas.Feed({Finger(1, On("lift"), TouchPhase::Began), Finger(2, {400, 200}, TouchPhase::Began)});
    struct Case {
        TouchPoint Drag;
        float Yaw, Pitch;
    };
    TouchPoint at{400, 200};
    for (const Case& c : {Case{{12, 0}, 12, 0}, Case{{-8, -20}, -8, 3}, Case{{0, 0}, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << "drag " << c.Drag.x << ", " << c.Drag.y);
        at = {at.x + c.Drag.x, at.y + c.Drag.y};
        const bool moved = c.Drag.x != 0 || c.Drag.y != 0;
        canvas.Feed({Finger(1, On("lift"), TouchPhase::Stationary),
                     Finger(2, at, moved ? TouchPhase::Moved : TouchPhase::Stationary, c.Drag)});
        EXPECT_TRUE(Step().Held(KeyCode::Space)) << "lift held";
        pilot.OnUpdate();
        EXPECT_FLOAT_EQ(pilot.rollInput, c.Yaw) << "the component's roll input is the helicopter's yaw";
        EXPECT_FLOAT_EQ(pilot.pitchInput, c.Pitch);
        EXPECT_TRUE(pilot.trusterInput);
    }
}

// The vehicle's seat decides the group: the driver's or gunner's buttons, never a passenger's, and on foot again once
// out. A tank's or armoured car's driver aims its turret, so his group fires it.
TEST_F(TouchCanvas, TheSeatInAVehicleShowsItsOwnButtons) {
    RegisterVehicleComponents(world);
    struct Case {
        const char* Vehicle;
        VehicleLocalPlayerState Seat;
        TouchGroup Group;
        const char* Shown;
        const char* Hidden;
    };
    for (const Case& c : {
             Case{"Car", VehicleLocalPlayerState::PlayerIn, TouchGroup::Car, "handbrake", "turret-fire"},
             Case{"Car", VehicleLocalPlayerState::PlayerInPassenger, TouchGroup::OnFoot, "fire", "exit"},
             Case{"Helicopter", VehicleLocalPlayerState::PlayerIn, TouchGroup::Helicopter, "heli-gun", "fire"},
             Case{"Helicopter", VehicleLocalPlayerState::PlayerInPassenger, TouchGroup::OnFoot, "jump", "heli-gun"},
             Case{"Tank", VehicleLocalPlayerState::PlayerIn, TouchGroup::Turret, "turret-view", "handbrake"},
             Case{"ArmouredCar", VehicleLocalPlayerState::PlayerIn, TouchGroup::Turret, "turret-fire", "fire"},
         }) {
        SCOPED_TRACE(std::string(c.Vehicle) + (c.Group == TouchGroup::OnFoot ? " passenger" : " driver"));
        GameObject* object = Instantiate(world, c.Vehicle, {0, 1, 0}, {});
        ASSERT_NE(object, nullptr);
        auto* vehicle = object->GetComponent<zv_VehicleManager>();
        auto& ui = world.Service<zv_VehicleUI>();
        vehicle->vehiclePlayerState = c.Seat;
        ui.OnLocalEnterInVehicle(*vehicle);
        canvas.SetGroup(TouchGroupForSeat(world));
        EXPECT_EQ(canvas.Group(), c.Group);
        EXPECT_TRUE(canvas.Shown(*canvas.Find(c.Shown)));
        EXPECT_FALSE(canvas.Shown(*canvas.Find(c.Hidden)));
        if (c.Group == TouchGroup::Turret) {
            canvas.Feed({Finger(1, On("turret-fire"), TouchPhase::Began)});
            EXPECT_TRUE(Step().Held(KeyCode::Mouse0)) << "the turret's gun fires";
            canvas.Feed({Finger(1, On("turret-fire"), TouchPhase::Ended)});
        }
        vehicle->vehiclePlayerState = VehicleLocalPlayerState::Unused;
        ui.OnLocalExitVehicle(*vehicle);
        canvas.SetGroup(TouchGroupForSeat(world));
        EXPECT_EQ(canvas.Group(), TouchGroup::OnFoot);
        world.Destroy(*object);
        Step();
    }
}

TEST_F(TouchCanvas, AControlMovedInTheEditorKeepsItsPlacePastARestart) {
    canvas.MoveControl("movement", {200, 300});
    EXPECT_FLOAT_EQ(On("movement").x, 200);
    EXPECT_FLOAT_EQ(touch.GetJoystick("movement")->Origin.x, 110) << "the stick's back image follows";
    canvas.MoveControl("fire", {5000, -40});
    EXPECT_FLOAT_EQ(On("fire").x, 750) << "kept inside the canvas";
    EXPECT_FLOAT_EQ(On("fire").y, 50);
    TemporaryFolder folder;
    LayoutStorage({folder.Path()}, PreferencesOf(world)).Save("default", canvas.Layout());
    ASSERT_TRUE(std::filesystem::exists(folder.Path() / "LayoutSetups" / "default.json"));

    // Another world, as after a restart, on a canvas of another size: each control from its corner.
    VirtualLoop otherLoop;
    World other({&otherLoop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    MemoryPreferences fresh;
    auto& restarted = other.Service<zv_TouchCanvas>();
    restarted.SetSize(960, 540);
    const auto saved = LayoutStorage({folder.Path()}, fresh).Load("default");
    ASSERT_TRUE(saved);
    restarted.ApplyLayout(*saved);
    EXPECT_FLOAT_EQ(restarted.Centre(*restarted.Find("movement")).x, 200);
    EXPECT_FLOAT_EQ(restarted.Centre(*restarted.Find("movement")).y, 390) << "the bottom corner's offset";
    EXPECT_FLOAT_EQ(restarted.Centre(*restarted.Find("fire")).x, 910);
    EXPECT_FLOAT_EQ(other.Service<zv_TouchHelper>().GetJoystick("movement")->Origin.x, 110);
    restarted.ResetLayout();
    EXPECT_FLOAT_EQ(restarted.Centre(*restarted.Find("movement")).x, 130);
}

// Every control is the editor's to move, to size from half to 1.7 times and to fade down to 0.02, under its own key
// unless a stable id is given.
TEST_F(TouchCanvas, EveryControlCarriesTheLayoutEditorsDefaultRanges) {
    for (const TouchControl& control : canvas.Controls) {
        const zv_ModifiableLayout& ranges = control.Modifiable;
        EXPECT_TRUE(ranges.allowModifySize && ranges.allowModifyOpacity) << control.Key;
        EXPECT_EQ(ranges.allowedSizeRange, (LayoutVector2{0.5f, 1.7f})) << control.Key;
        EXPECT_EQ(ranges.allowedOpacity, (LayoutVector2{0.02f, 1})) << control.Key;
        EXPECT_EQ(control.LayoutKey(), control.Key);
    }
    TouchControl named = canvas.Controls.front();
    named.Wrapper.stableId = "hud.fire";
    EXPECT_EQ(named.LayoutKey(), "hud.fire");
}

TEST_F(TouchCanvas, TheEditorsSizeAndOpacityStayInsideEachControlsLimits) {
    struct Case {
        float factor, opacity;
        float size, shownOpacity;
    };
    // The fire button is 100 across by default.
    const std::vector<Case> cases = {
        {1.2f, 0.5f, 120, 0.5f},
        {0.1f, 0.f, 50, 0.02f},
        {3.f, 2.f, 170, 1.f},
        {NAN, NAN, 170, 1.f},  // nonsense keeps what it had
    };
    for (const Case& each : cases) {
        ASSERT_TRUE(canvas.ResizeControl("fire", each.factor));
        ASSERT_TRUE(canvas.SetControlOpacity("fire", each.opacity));
        EXPECT_FLOAT_EQ(canvas.Find("fire")->Size, each.size) << each.factor;
        EXPECT_FLOAT_EQ(canvas.Find("fire")->Opacity, each.shownOpacity) << each.opacity;
    }
    EXPECT_FALSE(canvas.ResizeControl("nothing", 1));
    // A grown stick's area grows with it and stays inside the canvas.
    canvas.MoveControl("movement", {0, 450});
    canvas.ResizeControl("movement", 1.5f);
    EXPECT_FLOAT_EQ(touch.GetJoystick("movement")->Width, 270);
    EXPECT_FLOAT_EQ(touch.GetJoystick("movement")->Origin.x, 0);

    // A file written by hand cannot hide a control or make it cover the screen; a locked size keeps its default.
    LayoutSetupData tampered = canvas.Layout();
    for (LayoutData& entry : tampered.Layouts) {
        entry.Data.SizeDelta = {5000, 5000};
        entry.Data.Opacity = 0;
    }
    canvas.ResetLayout();
    auto& aim = const_cast<TouchControl&>(*canvas.Find("aim"));
    aim.Modifiable.allowModifySize = false;
    canvas.ApplyLayout(tampered);
    EXPECT_FLOAT_EQ(canvas.Find("fire")->Size, 170);
    EXPECT_FLOAT_EQ(canvas.Find("fire")->Opacity, 0.02f);
    EXPECT_FLOAT_EQ(canvas.Find("aim")->Size, 62);
    canvas.ResetLayout();
    EXPECT_FLOAT_EQ(canvas.Find("fire")->Size, 100);
    EXPECT_FLOAT_EQ(canvas.Find("fire")->Opacity, 1);
}

}  // namespace
}  // namespace pelmix::shooter::testing
