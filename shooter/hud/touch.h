// The phone's controls on finger ids, fed by the view (or a script) with each finger's phase, place and motion: the
// movement stick, which writes the engine input's axes, the look area that follows one finger, the blockers by which
// a button keeps its finger from turning the camera, and the touch helper's buttons, fire and aim rules and
// canvas. Hiding the canvas, disabling a control or a cancelled touch lets every finger go.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shooter/core/event_hub.h"
#include "shooter/core/properties.h"
#include "shooter/engine/world.h"

namespace pelmix::shooter {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct TouchPoint {
    float x = 0, y = 0;
};

struct Touch {
    int FingerId = 0;
    TouchPoint Position;
    // The motion since the last frame, in pixels.
    TouchPoint Delta;
    TouchPhase Phase = TouchPhase::Began;
};

enum class FPSMobileButton {
    MovementJoystick = 0,
    Fire = 1,
    FireHold = 2,
    FireReleased = 3,
    Reload = 4,
    Aim = 5,
    Jump = 6,
    Crouch = 7,
    Kit = 8,
    Pause = 9,
    WeaponLeft = 10,
    WeaponRight = 11,
    Chat = 12,
    Voice = 13
};

// The phone's settings ("MobileControlSettings").
struct zv_MobileControlSettings {
    static constexpr std::string_view AssetName = "MobileControlSettings";
    explicit zv_MobileControlSettings(World& world);
    bool Loaded = false;
    bool autoAimWhenFire = false;
    bool autoAimForSniper = true;
    bool disableRecoil = true;
    std::vector<GunType> autoAimWeaponTypes;
    float autoFireDelay = 0.5f;
    float detectRange = 50;
    float SniperRangeMultiplier = 3;

    bool CanAutoAimWeaponType(GunType type) const;
};

// The two phone options in the player's preferences, 1 for on; their defaults while never set.
struct zv_MobileControlOptions {
    static constexpr std::string_view AutoFireKey = "zorv.mobile.autofire";
    static constexpr std::string_view AutoAimKey = "zorv.mobile.autoaim";
    static bool AutoFire(World& world);
    static bool AutoAim(World& world);
    static void SetAutoFire(World& world, bool on);
    static void SetAutoAim(World& world, bool on);
};

// The options screen's two toggles: when it shows, each is set to its option's value without a change of its own and
// from then on writes its option as the player flips it; hidden, it writes nothing.
class zv_MobileControlOptionsUI {
public:
    explicit zv_MobileControlOptionsUI(World& world) : _world(world) {}
    bool autoFireToggle = false, autoAimToggle = false;
    bool Shown() const { return _listening; }

    void OnShow();
    void OnHide() { _listening = false; }
    void OnAutoFireChanged(bool on);
    void OnAutoAimChanged(bool on);

private:
    World& _world;
    bool _listening = false;
};

// Which finger may steer the camera: the first one down that no control holds, kept while it stays down.
class zv_MobileUtility {
public:
    std::vector<int> ActiveIgnoreTouches;

    int GetUsableTouch(const std::vector<Touch>& touches);
    // A control's finger (a touch blocker's pointer down and up); warns of a double add or a missing one.
    void Ignore(int fingerId);
    void Release(int fingerId);
    // Every finger free again, as when the canvas hides.
    void ReleaseAll() {
        ActiveIgnoreTouches.clear();
        _remembered = -1;
    }
    // The pitch of a rotation (x, y, z, w) clamped to [min, max] degrees.
    static Quat ClampRotationAroundXAxis(Quat rotation, float minimum, float maximum);

private:
    int _remembered = -1;
};

// An on-screen stick: the finger that went down on it steers it until it lifts; its vector's x and z are the
// horizontal and vertical input, within the unit circle.
class zv_Joystick {
public:
    std::string Name = "movement";
    // How far the stick image moves, as a fraction of the back image.
    float EdgeWidth = 0.5f;
    // The back image's place and size on the screen.
    TouchPoint Origin;
    float Width = 200, Height = 200;
    int lastId = -2;
    Vec3 Stick;
    TouchPoint StickOffset;
    // The input's axes that it writes each frame it is asked.
    std::string HorizontalAxis = "Horizontal", VerticalAxis = "Vertical";

    float Horizontal() const { return Stick.x; }
    float Vertical() const { return Stick.z; }
    // The place among these touches of the finger that holds it; -1 when none does.
    int GetTouchID(const std::vector<Touch>& touches) const;
    bool PointerDown(int fingerId, TouchPoint at);
    void Drag(int fingerId, TouchPoint at);
    void PointerUp(int fingerId);
    // Let go, wherever the finger is.
    void Reset();
    void WriteAxes(World& world) const;
};

// The look area: the followed finger's motion this frame.
class zv_TouchPad {
public:
    float Horizontal = 0, Vertical = 0;
    int FingerId = -1;

    void Update(const std::vector<Touch>& touches, zv_MobileUtility& utility);
    // The motion times a sensitivity and the frame's time.
    TouchPoint GetInput(float multiplier, float deltaTime) const {
        return {Horizontal * multiplier * deltaTime, Vertical * multiplier * deltaTime};
    }
    void Reset() {
        Horizontal = Vertical = 0;
        FingerId = -1;
    }
};

// Which of the canvas's buttons show: the button groups (0 on foot, the others a vehicle's each) and the layers.
enum class MobileButtonsLayers : uint32_t {
    All = 0,
    MovementButtons = 1,
    MovementJoystick = 2,
    WeaponButtons = 4,
    WeaponSelector = 8,
    Chat = 16,
    Voice = 32,
    Kits = 64
};

struct zv_MobileButtonLayers {
    // The button groups: 0 the on-foot set, the others a vehicle's each.
    std::vector<std::string> buttonGroups{"OnFoot"};
    // The group shown, -1 for none.
    int ActiveGroup = 0;
    // The layers shown, as flags.
    uint32_t Shown = 0x7f;

    // Every group hidden, then the one at that index shown; an index out of range leaves them all hidden.
    void SetActiveButtonGroup(int index) {
        ActiveGroup = index >= 0 && index < static_cast<int>(buttonGroups.size()) ? index : -1;
    }
    // Each layer whose flag is wholly in `layers` shown or hidden; All (0) changes nothing.
    void SetActiveLayers(bool active, uint32_t layers);
    void ShowLayers(uint32_t layers) { SetActiveLayers(true, layers); }
    void HideLayers(uint32_t layers) { SetActiveLayers(false, layers); }
    bool IsShown(MobileButtonsLayers layer) const { return (Shown & static_cast<uint32_t>(layer)) != 0; }
};

// A button that the finger drags about while it holds it, within a reach of its place when clamped, and that goes
// back to its place when let go.
struct zv_PersitentButton {
    bool Clamped = true;
    float ClampArea = 60;
    // Its place on the screen (its centre) and half its size.
    TouchPoint Origin;
    TouchPoint HalfSize{40, 40};
    TouchPoint Pivot{0.5f, 0.5f};
    TouchPoint Position;
    int HeldBy = -1;

    void FetchOrigin(TouchPoint origin) { Position = Origin = origin; }
    void PointerDown(int fingerId) { HeldBy = fingerId; }
    void Drag(int fingerId, TouchPoint at);
    void PointerUp(int fingerId);
};

// The touch canvas and its buttons: each raises its own news and then the button's.
class zv_TouchHelper {
public:
    explicit zv_TouchHelper(World& world) : _world(world) {}

    HubEvent<> OnFireClick, OnReload, OnCrouch, OnJump, OnKit, OnPause;
    HubEvent<bool> OnTransmit;
    HubEvent<FPSMobileButton> onMobileButton;
    HubEvent<float, float> OnVehicleDirection;

    bool isAim = false;
    float VehicleInput[2] = {0, 0};
    bool CanvasVisible = false;
    // The talk button, shown while the player's voice can be heard.
    bool PushToTalkButton = false;
    // The current gun's type, which the match code keeps; None without a gun.
    GunType CurrentWeaponType = GunType::None;
    // The camera shows the player from behind.
    bool ThirdPerson = false;

    zv_MobileUtility Utility;
    zv_TouchPad Pad;
    zv_MobileButtonLayers Layers;
    std::vector<zv_Joystick> Joysticks;

    zv_Joystick* GetJoystick(std::string_view name);
    // One frame of touches: the sticks follow their fingers, the look area the free one; the movement stick writes
    // the input's axes.
    void Feed(const std::vector<Touch>& touches);

    void OnFireClicked();
    void OnFireClickUp();
    bool FireDown() const { return _fireDown; }
    void SetFireDown(bool down);
    // On each change of the fire button's hold: a gun of the auto-aim kinds aims while it is held, in first person
    // and with the player's auto-aim on.
    void OnFirePressChanged(bool pressed);
    GunType GetCurrentWeaponType() const { return CurrentWeaponType; }
    void OnReloadClicked() { Raise(OnReload, FPSMobileButton::Reload); }
    void OnCrouchClicked() { Raise(OnCrouch, FPSMobileButton::Crouch); }
    void OnJumpClicked() { Raise(OnJump, FPSMobileButton::Jump); }
    void OnKitClicked() { Raise(OnKit, FPSMobileButton::Kit); }
    void OnPauseClick() { Raise(OnPause, FPSMobileButton::Pause); }
    void EnableMicro(bool on);
    // The voice shows or hides the talk button.
    void OnPushToTalkChange(bool active);
    // The chat button: the room chat's line sent when its editor is open; false when there was none to send.
    bool OnChat();
    // The helicopter's interior view in and out, when the player flies one.
    void OnHelicopterView();
    void OnMobileButton(FPSMobileButton button) { onMobileButton.Raise(button); }
    void SetAim();
    void OnVehicleHorizontal(float x);
    void OnVehicleVertical(float y);
    // Shown or hidden; hidden, every finger lets go and the stick and the look stop.
    void SetMobileCanvasVisible(bool visible);
    // The match's news: a spawn shows the canvas, a round's end hides it, a pause hides it while it lasts.
    void OnLocalSpawn();
    void OnRoundEnd() { SetMobileCanvasVisible(false); }
    void OnGamePause(bool paused);
    void OnLocalDeath();

private:
    void Raise(HubEvent<>& event, FPSMobileButton button);
    void ReleaseEverything();
    World& _world;
    bool _fireDown = false;
    // Fingers that went down on a stick, kept from the look area until they lift.
    std::vector<int> _stickFingers;
};

}  // namespace pelmix::shooter
