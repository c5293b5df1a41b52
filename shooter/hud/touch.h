// The phone's controls on finger ids, fed by the view (or a script) with each finger's phase, place and motion: the
// movement stick, which writes the engine input's axes, the look area that follows one finger, the blockers by which
// a button keeps its finger from turning the camera, and the touch helper's buttons, fire and aim rules and
// canvas. Hiding the canvas, disabling a control or a cancelled touch lets every finger go.
#pragma once

#include <functional>
#include <optional>
#include <set>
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

// A colour of a control's image, each part 0 to 1.
struct TouchColor {
    float r = 1, g = 1, b = 1, a = 1;
    static TouchColor Lerp(TouchColor from, TouchColor to, float t) {
        if (t >= 1) return to;
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    bool operator==(const TouchColor&) const = default;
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

// On a button or a stick that must not turn the camera: the finger that goes down on it is ignored by the look until
// it lifts.
class zv_TouchBloquer {
public:
    explicit zv_TouchBloquer(zv_MobileUtility& utility) : _utility(utility) {}
    void OnPointerDown(int fingerId) { _utility.Ignore(fingerId); }
    void OnPointerUp(int fingerId) { _utility.Release(fingerId); }

private:
    zv_MobileUtility& _utility;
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
    // The stick image on the back image: where it is anchored from the centre. A stick without one cannot work.
    struct StickImage {
        TouchPoint AnchoredPosition;
    };
    std::optional<StickImage> StickRect = StickImage{};
    // Both images fade to the pressed colour while a finger holds it and back when it lifts, over `Duration`.
    TouchColor NormalColor{0.878f, 0.902f, 0.925f, 0.667f}, PressColor{0.878f, 0.690f, 0.251f, 0.9f};
    float Duration = 0.1f;
    // Has no effect: the stick is back in the centre at once when let go.
    bool SmoothReturn = false;
    bool Enabled = true;
    // The input's axes that it writes each frame it is asked.
    std::string HorizontalAxis = "Horizontal", VerticalAxis = "Vertical";

    float Horizontal() const { return Stick.x; }
    float Vertical() const { return Stick.z; }
    // The place among these touches of the finger that holds it; -1 when none does.
    int GetTouchID(const std::vector<Touch>& touches) const;
    // When it starts: without its stick image it logs so and is disabled; else its images fade in to the normal
    // colour. Times are the real time's seconds.
    void Start(double now);
    bool PointerDown(int fingerId, TouchPoint at, double now = 0);
    void Drag(int fingerId, TouchPoint at);
    void PointerUp(int fingerId, double now = 0);
    // Let go, wherever the finger is.
    void Reset(double now = 0);
    void WriteAxes(World& world) const;
    // The images' colour at that time.
    TouchColor Color(double now) const;

private:
    void FadeTo(TouchColor color, float seconds, double now);
    TouchColor _fadeFrom{1, 1, 1, 0}, _fadeTo{1, 1, 1, 0};
    double _fadeSince = 0;
    float _fadeLength = 0;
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
    // The canvas's objects of each layer, by their keys: one object each (empty for none), or lists. The weapon
    // selector is the switcher's panel, its arrows and its gun's icon.
    std::string movementJoystick = "movement", weaponSelector = "weapon-selector", kitsButton = "kit",
                chatButton = "chat", voiceButton = "talk";
    std::vector<std::string> weaponButtons{"fire", "aim", "reload"}, movementButtons{"jump", "crouch", "interact"};
    // The button groups: 0 the on-foot set, the others a vehicle's each.
    std::vector<std::string> buttonGroups{"OnFoot"};
    // The group shown, -1 for none.
    int ActiveGroup = 0;
    // The objects that their layers hide.
    std::set<std::string, std::less<>> Hidden;

    // Every group hidden, then the one at that index shown; an index out of range leaves them all hidden.
    void SetActiveButtonGroup(int index) {
        ActiveGroup = index >= 0 && index < static_cast<int>(buttonGroups.size()) ? index : -1;
    }
    // The objects of each layer whose flag is wholly in `layers` shown or hidden; a missing single object is skipped
    // and All (0) changes nothing.
    void SetActiveLayers(bool active, uint32_t layers);
    void ShowLayers(uint32_t layers) { SetActiveLayers(true, layers); }
    void HideLayers(uint32_t layers) { SetActiveLayers(false, layers); }
    bool IsShown(std::string_view object) const { return !Hidden.contains(object); }
    // A layer's objects show (the first of a list stands for it); false for a layer without objects.
    bool IsShown(MobileButtonsLayers layer) const;
    // The objects of one layer.
    std::vector<std::string> ObjectsOf(MobileButtonsLayers layer) const;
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

    using ButtonEvent = HubEvent<>;
    using BoolEvent = HubEvent<bool>;
    ButtonEvent OnFireClick, OnReload, OnCrouch, OnJump, OnKit, OnPause;
    BoolEvent OnTransmit;
    HubEvent<FPSMobileButton> onMobileButton;
    HubEvent<float, float> OnVehicleDirection;

    bool isAim = false;
    float VehicleInput[2] = {0, 0};
    bool CanvasVisible = false;
    // The player plays by touch: his setting, which the view keeps here. Without it the canvas is never drawn, and a
    // prompt names the key that does what it says.
    bool ControlsOn = false;
    // The talk button, shown while the player's voice can be heard.
    bool PushToTalkButton = false;
    // The current gun's type, which the match code keeps; None without a gun.
    GunType CurrentWeaponType = GunType::None;
    // The camera shows the player from behind.
    bool ThirdPerson = false;

    zv_MobileUtility Utility;
    // The blocker of the sticks and the buttons.
    zv_TouchBloquer Bloquer{Utility};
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
    void Raise(ButtonEvent& event, FPSMobileButton button);
    void ReleaseEverything();
    World& _world;
    bool _fireDown = false;
    // Fingers that went down on a stick, kept from the look area until they lift.
    std::vector<int> _stickFingers;
};

}  // namespace pelmix::shooter
