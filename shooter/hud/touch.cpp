/*
 * Turns the touches of each frame into movement axes, look motion and button events. Feed is the
 * frame's entry: it offers every touch to the sticks first, then hands the fingers still down to
 * the look pad, and last writes the movement stick's vector to the engine input. The sticks and
 * the pad share one list of ignored fingers in zv_MobileUtility, which decides whom the pad may
 * follow, so a finger taken there has to be given back. The fire methods run beside this path and
 * read the loaded settings and the stored options to decide between aiming and shooting.
 * ReleaseEverything brings all of this state back to rest when the canvas hides or the player
 * dies.
 */
#include "shooter/hud/touch.h"

#include <algorithm>
#include <cmath>

#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "shooter/core/game_data.h"
#include "shooter/engine/input.h"
#include "shooter/engine/scene.h"
#include "shooter/match/room_chat.h"
#include "shooter/vehicles/helicopter_cockpit.h"

namespace pelmix::shooter {
namespace {

constexpr std::string_view MovementStick = "movement";
// The lastId of a stick that no finger holds. It matches the member's initial value in the header,
// so change both together; -1 is the "none" of the look and of the dragged button.
constexpr int FreeStick = -2;

// All four edges count as inside. Origin is the corner with the smallest x and y.
bool Inside(const zv_Joystick& stick, TouchPoint at) {
    return at.x >= stick.Origin.x && at.x <= stick.Origin.x + stick.Width && at.y >= stick.Origin.y &&
           at.y <= stick.Origin.y + stick.Height;
}

}  // namespace

// The settings and the options.

zv_MobileControlSettings::zv_MobileControlSettings(World& world) {
    const JsonValue* asset = world.Service<Resources>().Json(std::string(AssetName));
    // Without the asset the members keep their header defaults and Loaded stays false. Automatic
    // aim by weapon type is then off for every type, while autoAimForSniper keeps its default of
    // true.
    if (!asset) return;
    Loaded = true;
    const JsonValue& data = *asset;
    // Each read passes the member's present value as the fallback, so the header is the one place
    // where the defaults stand.
    autoAimWhenFire = data["autoAimWhenFire"].AsBool(autoAimWhenFire);
    autoAimForSniper = data["autoAimForSniper"].AsBool(autoAimForSniper);
    disableRecoil = data["disableRecoil"].AsBool(disableRecoil);
    for (const JsonValue& type : data["autoAimWeaponTypes"].AsList()) {
        autoAimWeaponTypes.push_back(static_cast<GunType>(type.AsInt(static_cast<int>(GunType::None))));
    }
    autoFireDelay = static_cast<float>(data["autoFireDelay"].AsDouble(autoFireDelay));
    detectRange = static_cast<float>(data["detectRange"].AsDouble(detectRange));
    SniperRangeMultiplier = static_cast<float>(data["SniperRangeMultiplier"].AsDouble(SniperRangeMultiplier));
}

bool zv_MobileControlSettings::CanAutoAimWeaponType(GunType type) const {
    return Loaded && std::ranges::find(autoAimWeaponTypes, type) != autoAimWeaponTypes.end();
}

bool zv_MobileControlOptions::AutoFire(World& world) {
    auto& preferences = PreferencesOf(world);
    // Has tells a choice never made from a stored 0: a player who switched the option off keeps it
    // off even where the game's default is on.
    if (!preferences.Has(AutoFireKey)) return GameDataOf(world).AutoWeaponFire;
    return preferences.GetInt(AutoFireKey) == 1;
}

bool zv_MobileControlOptions::AutoAim(World& world) {
    auto& preferences = PreferencesOf(world);
    if (!preferences.Has(AutoAimKey)) return world.Service<zv_MobileControlSettings>().autoAimWhenFire;
    return preferences.GetInt(AutoAimKey) == 1;
}

void zv_MobileControlOptions::SetAutoFire(World& world, bool on) {
    PreferencesOf(world).SetInt(AutoFireKey, on ? 1 : 0);
    PreferencesOf(world).Save();
}

void zv_MobileControlOptions::SetAutoAim(World& world, bool on) {
    PreferencesOf(world).SetInt(AutoAimKey, on ? 1 : 0);
    PreferencesOf(world).Save();
}

void zv_MobileControlOptionsUI::OnShow() {
    autoFireToggle = zv_MobileControlOptions::AutoFire(_world);
    autoAimToggle = zv_MobileControlOptions::AutoAim(_world);
    _listening = true;
}

void zv_MobileControlOptionsUI::OnAutoFireChanged(bool on) {
    autoFireToggle = on;
    // The toggle follows in any case; only the write to the preferences waits for the screen to be
    // shown.
    if (_listening) zv_MobileControlOptions::SetAutoFire(_world, on);
}

void zv_MobileControlOptionsUI::OnAutoAimChanged(bool on) {
    autoAimToggle = on;
    if (_listening) zv_MobileControlOptions::SetAutoAim(_world, on);
}

// The fingers.

int zv_MobileUtility::GetUsableTouch(const std::vector<Touch>& touches) {
    // Collects the ids that no control holds, each once, in the order of the touches. With 3 and 5
    // down and nothing remembered it gives 3; when 3 lifts it gives 5, and it stays with 5 even if
    // 3 comes down again.
    std::vector<int> free;
    for (const Touch& touch : touches) {
        const bool held = std::ranges::find(ActiveIgnoreTouches, touch.FingerId) != ActiveIgnoreTouches.end();
        if (!held && std::ranges::find(free, touch.FingerId) == free.end()) free.push_back(touch.FingerId);
    }
    // Forgetting the finger here means the next free touch is chosen afresh.
    if (free.empty()) return _remembered = -1;
    // The same finger while it stays down, whatever others touch.
    if (std::ranges::find(free, _remembered) == free.end()) _remembered = free.front();
    return _remembered;
}

void zv_MobileUtility::Ignore(int fingerId) {
    // An id stands in the list at most once through this method, which is why Release need erase
    // only one entry to free the finger.
    if (std::ranges::find(ActiveIgnoreTouches, fingerId) != ActiveIgnoreTouches.end()) {
        Log::Warning("Touch {} is already in the list of active touches to ignore!", fingerId);
        return;
    }
    ActiveIgnoreTouches.push_back(fingerId);
}

void zv_MobileUtility::Release(int fingerId) {
    const auto found = std::ranges::find(ActiveIgnoreTouches, fingerId);
    if (found == ActiveIgnoreTouches.end()) {
        Log::Warning("Touch {} is not in the list of active touches to ignore!", fingerId);
        return;
    }
    ActiveIgnoreTouches.erase(found);
}

Quat zv_MobileUtility::ClampRotationAroundXAxis(Quat rotation, float minimum, float maximum) {
    // Divided by w, the x of a turn about the X axis is the tangent of half the pitch, so w must
    // not be zero. For 90 degrees x and w are both about 0.707, x becomes 1, and the arctangent of
    // 45 degrees doubles to 90. Clamped to 60, x is written back as tan(30), about 0.577. The
    // result keeps w at 1 and is not brought back to unit length.
    rotation.x /= rotation.w;
    rotation.y /= rotation.w;
    rotation.z /= rotation.w;
    rotation.w = 1;
    const float pitch = std::clamp(2 * std::atan(rotation.x) * 57.2957795f, minimum, maximum);
    rotation.x = std::tan(pitch / 57.2957795f / 2);
    return rotation;
}

// The stick.

void zv_Joystick::Start(double now) {
    if (!StickRect) {
        Log::Error("Please add the stick for joystick work!.");
        Enabled = false;
        return;
    }
    Enabled = true;
    FadeTo(NormalColor, 0.1f, now);
}

void zv_Joystick::FadeTo(TouchColor color, float seconds, double now) {
    // The colour on show now has to be read before the fields below change, since Color computes
    // it from them. A fade cut short thus goes on from where it was, without a jump.
    _fadeFrom = Color(now);
    _fadeTo = color;
    _fadeSince = now;
    _fadeLength = seconds;
}

TouchColor zv_Joystick::Color(double now) const {
    // A length of zero counts as finished, which also keeps it out of the division. Halfway
    // through a fade of 0.1 seconds t is 0.5.
    const double t = _fadeLength <= 0 ? 1 : std::clamp((now - _fadeSince) / _fadeLength, 0.0, 1.0);
    return TouchColor::Lerp(_fadeFrom, _fadeTo, static_cast<float>(t));
}

bool zv_Joystick::PointerDown(int fingerId, TouchPoint at, double now) {
    // One finger at a time: a held or disabled stick refuses, and the false lets Feed try the next
    // stick.
    if (!Enabled || lastId != FreeStick) return false;
    lastId = fingerId;
    // Needs lastId set already, as Drag ignores other fingers. A touch away from the centre steers
    // from its first frame.
    Drag(fingerId, at);
    FadeTo(PressColor, Duration, now);
    return true;
}

void zv_Joystick::Drag(int fingerId, TouchPoint at) {
    if (fingerId != lastId || Width <= 0 || Height <= 0) return;
    // Across from the left edge and up from the bottom, 0 to 1 over the back image.
    const float px = (at.x - Origin.x) / Width;
    // Screen y grows downwards while the stick's grows upwards, hence the flip. On a 200 by 200
    // stick at (0, 0) a touch at (150, 50) gives 0.75 for both, so Stick is (0.5, 0, 0.5) and the
    // image moves by (50, 50) with EdgeWidth 0.5.
    const float py = 1 - (at.y - Origin.y) / Height;
    Stick = Vec3(2 * px - 1, 0, 2 * py - 1);
    const float length = Stick.Length();
    if (length <= 0.00001f) {
        Stick = Vec3();
    } else if (length > 1) {
        // Outside the unit circle only the direction counts: the corner (1, 0, 1) becomes about
        // 0.707 on each axis, so a diagonal is no faster than a straight push.
        Stick = Stick / length;
    }
    if (StickRect) StickRect->AnchoredPosition = {Stick.x * Width * EdgeWidth, Stick.z * Height * EdgeWidth};
}

void zv_Joystick::PointerUp(int fingerId, double now) {
    if (fingerId == lastId) Reset(now);
}

void zv_Joystick::Reset(double now) {
    // Read before lastId is cleared. A stick that was free starts no new fade, which matters
    // because ReleaseEverything resets all sticks, held or not.
    const bool held = lastId != FreeStick;
    lastId = FreeStick;
    Stick = Vec3();
    if (StickRect) StickRect->AnchoredPosition = {};
    if (held) FadeTo(NormalColor, Duration, now);
}

void zv_Joystick::WriteAxes(World& world) const {
    // Writes zeros too, and that is what stops the movement after the stick is let go.
    auto& input = world.Service<Input>();
    input.SetAxis(HorizontalAxis, Horizontal());
    input.SetAxis(VerticalAxis, Vertical());
}

int zv_Joystick::GetTouchID(const std::vector<Touch>& touches) const {
    for (size_t index = 0; index < touches.size(); ++index) {
        if (touches[index].FingerId == lastId) return static_cast<int>(index);
    }
    return -1;
}

// The button layers.

std::vector<std::string> zv_MobileButtonLayers::ObjectsOf(MobileButtonsLayers layer) const {
    // An empty key becomes an empty list, so callers need no special case for a layer without its
    // object.
    const auto single = [](const std::string& object) {
        return object.empty() ? std::vector<std::string>{} : std::vector<std::string>{object};
    };
    switch (layer) {
        case MobileButtonsLayers::MovementJoystick: return single(movementJoystick);
        case MobileButtonsLayers::Chat: return single(chatButton);
        case MobileButtonsLayers::Voice: return single(voiceButton);
        case MobileButtonsLayers::Kits: return single(kitsButton);
        case MobileButtonsLayers::WeaponSelector: return single(weaponSelector);
        case MobileButtonsLayers::MovementButtons: return movementButtons;
        case MobileButtonsLayers::WeaponButtons: return weaponButtons;
        case MobileButtonsLayers::All: break;
    }
    return {};
}

void zv_MobileButtonLayers::SetActiveLayers(bool active, uint32_t layers) {
    // Tries the flags 1, 2, 4 and so on up to Kits, so a layer with a higher flag would need a new
    // bound here. A mask of 34 is 2 + 32 and touches the movement joystick and the voice button.
    // Zero is never tried, so All matches no object.
    for (uint32_t flag = 1; flag <= static_cast<uint32_t>(MobileButtonsLayers::Kits); flag <<= 1) {
        if ((layers & flag) != flag) continue;
        for (const std::string& object : ObjectsOf(static_cast<MobileButtonsLayers>(flag))) {
            if (active) {
                // Hidden is a set and keeps no count: one show undoes any number of hides.
                Hidden.erase(object);
            } else {
                Hidden.insert(object);
            }
        }
    }
}

bool zv_MobileButtonLayers::IsShown(MobileButtonsLayers layer) const {
    const std::vector<std::string> objects = ObjectsOf(layer);
    return !objects.empty() && IsShown(objects.front());
}

// The look area.

void zv_TouchPad::Update(const std::vector<Touch>& touches, zv_MobileUtility& utility) {
    FingerId = utility.GetUsableTouch(touches);
    if (FingerId < 0) return;
    // GetUsableTouch answers with a finger id, not a place in the list, so the touch is looked up
    // again.
    const auto touch = std::ranges::find(touches, FingerId, &Touch::FingerId);
    if (touch != touches.end() && touch->Phase == TouchPhase::Moved) {
        Horizontal = touch->Delta.x;
        Vertical = touch->Delta.y;
    } else {
        Horizontal = Vertical = 0;
    }
}

// The dragged button.

void zv_PersitentButton::Drag(int fingerId, TouchPoint at) {
    if (fingerId != HeldBy) return;
    // Shifts the button off the fingertip. With the default half size 40 and pivot 0.5 the offset
    // is +20 in x and -60 in y: a finger at (100, 200) puts it at (120, 140).
    TouchPoint place{at.x + HalfSize.x * Pivot.x, at.y - (HalfSize.y + HalfSize.y * Pivot.y)};
    if (Clamped) {
        const float dx = place.x - Origin.x, dy = place.y - Origin.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Pulls the place back onto the circle round Origin and keeps its direction. An offset of
        // (90, 120) has length 150 and becomes (36, 48) with a reach of 60.
        if (length > ClampArea) place = {Origin.x + dx / length * ClampArea, Origin.y + dy / length * ClampArea};
    }
    Position = place;
}

void zv_PersitentButton::PointerUp(int fingerId) {
    if (fingerId != HeldBy) return;
    HeldBy = -1;
    Position = Origin;
}

// The touch helper.

zv_Joystick* zv_TouchHelper::GetJoystick(std::string_view name) {
    const auto found = std::ranges::find(Joysticks, name, &zv_Joystick::Name);
    // The first stick of that name. The pointer goes into the Joysticks vector, so do not keep it
    // across a change of that vector.
    return found == Joysticks.end() ? nullptr : &*found;
}

void zv_TouchHelper::Feed(const std::vector<Touch>& touches) {
    if (!CanvasVisible) return;
    const double now = _world.Time().RealTime;
    // The fingers still down after this frame, the only ones the look pad may choose from.
    std::vector<Touch> live;
    for (const Touch& touch : touches) {
        const bool mine = std::ranges::find(_stickFingers, touch.FingerId) != _stickFingers.end();
        switch (touch.Phase) {
            case TouchPhase::Began:
                for (zv_Joystick& stick : Joysticks) {
                    // The place is tested first, because PointerDown takes the stick as soon as it
                    // is called. The break further down ends the search, so one finger never holds
                    // two overlapping sticks.
                    if (!Inside(stick, touch.Position) || !stick.PointerDown(touch.FingerId, touch.Position, now)) {
                        continue;
                    }
                    _stickFingers.push_back(touch.FingerId);
                    // The stick's finger never turns the camera.
                    Bloquer.OnPointerDown(touch.FingerId);
                    onMobileButton.Raise(FPSMobileButton::MovementJoystick);
                    break;
                }
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // No test of the place here: Drag picks out its own finger by id, so the finger
                // goes on steering after it slides off the stick.
                for (zv_Joystick& stick : Joysticks) stick.Drag(touch.FingerId, touch.Position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                for (zv_Joystick& stick : Joysticks) stick.PointerUp(touch.FingerId, now);
                // Only a finger that Feed itself blocked is released here. One that ends elsewhere
                // stays in the ignore list until its own control calls OnPointerUp; releasing it
                // here as well would log the warning of a missing finger.
                if (mine) {
                    std::erase(_stickFingers, touch.FingerId);
                    Bloquer.OnPointerUp(touch.FingerId);
                } else if (touch.Phase == TouchPhase::Canceled) {
                    // A cancelled finger is nobody's any more, a button's neither.
                    std::erase(Utility.ActiveIgnoreTouches, touch.FingerId);
                }
                // Goes on to the next touch and so skips the push below, unlike the breaks above,
                // which only leave the switch.
                continue;
        }
        live.push_back(touch);
    }
    // Comes after the loop, so that a finger a stick took in this very frame is already ignored
    // and does not turn the camera.
    Pad.Update(live, Utility);
    if (zv_Joystick* movement = GetJoystick(MovementStick)) movement->WriteAxes(_world);
}

void zv_TouchHelper::Raise(ButtonEvent& event, FPSMobileButton button) {
    event.Raise();
    onMobileButton.Raise(button);
}

void zv_TouchHelper::OnFireClicked() {
    // A sniper aims while the button is held and shoots on its release.
    if (_world.Service<zv_MobileControlSettings>().autoAimForSniper && CurrentWeaponType == GunType::Sniper) {
        isAim = true;
        return;
    }
    Raise(OnFireClick, FPSMobileButton::Fire);
}

void zv_TouchHelper::OnFireClickUp() {
    // Any other gun already fired in OnFireClicked; without this return it would fire a second
    // time on release.
    if (!_world.Service<zv_MobileControlSettings>().autoAimForSniper || CurrentWeaponType != GunType::Sniper) return;
    Raise(OnFireClick, FPSMobileButton::Fire);
    // Cleared after the event, so isAim is still true when the shot is raised.
    isAim = false;
}

void zv_TouchHelper::SetFireDown(bool down) {
    // Lets through changes only, so a view may report the same hold every frame.
    if (down == _fireDown) return;
    _fireDown = down;
    OnFirePressChanged(down);
}

void zv_TouchHelper::OnFirePressChanged(bool pressed) {
    const auto& settings = _world.Service<zv_MobileControlSettings>();
    // Where one of the conditions fails isAim is left alone, so an aim switched on with SetAim
    // outlasts the shots.
    if (settings.CanAutoAimWeaponType(CurrentWeaponType) && !ThirdPerson && zv_MobileControlOptions::AutoAim(_world)) {
        isAim = pressed;
    }
}

void zv_TouchHelper::OnPushToTalkChange(bool active) {
    PushToTalkButton = active;
    Layers.SetActiveLayers(active, static_cast<uint32_t>(MobileButtonsLayers::Voice));
}

bool zv_TouchHelper::OnChat() {
    auto* chat = _world.FindComponent<zv_RoomChat>();
    const bool send = chat && chat->IsEditorOpen();
    if (send) chat->SubmitInputField();
    // Raised whether or not a line was sent; only the return value tells the two apart.
    onMobileButton.Raise(FPSMobileButton::Chat);
    return send;
}

void zv_TouchHelper::OnHelicopterView() {
    if (auto* camera = _world.FindComponent<zv_HelicopterCamera>()) camera->ToggleInteriorView();
}

void zv_TouchHelper::EnableMicro(bool on) {
    OnTransmit.Raise(on);
    onMobileButton.Raise(FPSMobileButton::Voice);
}

void zv_TouchHelper::SetAim() {
    isAim = !isAim;
    onMobileButton.Raise(FPSMobileButton::Aim);
}

void zv_TouchHelper::OnVehicleHorizontal(float x) {
    VehicleInput[0] = x;
    // Both axes go out on each change, the other with its last value: x to 1 and then y to 0.5
    // raises (1, 0) and then (1, 0.5).
    OnVehicleDirection.Raise(VehicleInput[0], VehicleInput[1]);
}

void zv_TouchHelper::OnVehicleVertical(float y) {
    VehicleInput[1] = y;
    OnVehicleDirection.Raise(VehicleInput[0], VehicleInput[1]);
}

void zv_TouchHelper::ReleaseEverything() {
    for (zv_Joystick& stick : Joysticks) stick.Reset(_world.Time().RealTime);
    // Cleared together with the ignore list below. If an id stayed here, that finger's later lift
    // would ask for the release of an entry already gone.
    _stickFingers.clear();
    Utility.ReleaseAll();
    Pad.Reset();
    // Goes through the setter, so a held fire button also ends the aim that OnFirePressChanged
    // started.
    SetFireDown(false);
    // Must follow the resets to write zeros. It cannot be left to Feed, which returns early while
    // the canvas is hidden.
    if (zv_Joystick* movement = GetJoystick(MovementStick)) movement->WriteAxes(_world);
}

void zv_TouchHelper::SetMobileCanvasVisible(bool visible) {
    if (!visible) ReleaseEverything();
    CanvasVisible = visible;
}

void zv_TouchHelper::OnLocalSpawn() {
    SetMobileCanvasVisible(true);
    isAim = false;
    // On foot again.
    Layers.SetActiveButtonGroup(0);
}

void zv_TouchHelper::OnGamePause(bool paused) {
    SetMobileCanvasVisible(!paused);
    // Runs on pause and on resume alike, so a vehicle's direction held before the pause is not
    // carried over.
    VehicleInput[0] = VehicleInput[1] = 0;
}

void zv_TouchHelper::OnLocalDeath() {
    VehicleInput[0] = VehicleInput[1] = 0;
    // The canvas stays, but the fingers let go: the stick walks no fallen body, and the next touch takes it anew.
    ReleaseEverything();
}

}  // namespace pelmix::shooter
