#include "shooter/hud/touch_canvas.h"

#include <algorithm>

#include "shooter/core/game_input.h"
#include "shooter/hud/camera_views.h"

namespace pelmix::shooter {
namespace {

constexpr uint32_t OnFoot = 1u << static_cast<int>(TouchGroup::OnFoot);
constexpr uint32_t Car = 1u << static_cast<int>(TouchGroup::Car);
constexpr uint32_t Helicopter = 1u << static_cast<int>(TouchGroup::Helicopter);
constexpr uint32_t Turret = 1u << static_cast<int>(TouchGroup::Turret);
constexpr uint32_t Everywhere = OnFoot | Car | Helicopter | Turret;

using Layer = MobileButtonsLayers;

// The controls for a canvas of 800 × 450 and more (a 640 × 360 phone draws the HUD's canvas at 800 × 450, scaled):
// the stick at the bottom left, the hand's buttons at the bottom right, the switcher's arrows beside the gun's panel,
// the window's buttons at the top left.
std::vector<TouchControl> DefaultControls() {
    return {
        {"movement", TouchAction::Stick, Everywhere, Layer::MovementJoystick, 0, 1, 130, -130, 180},
        {"fire", TouchAction::Fire, OnFoot, Layer::WeaponButtons, 1, 1, -110, -150, 100, KeyCode::None, true, 70},
        {"aim", TouchAction::Aim, OnFoot, Layer::WeaponButtons, 1, 1, -225, -225, 62},
        {"reload", TouchAction::Reload, OnFoot, Layer::WeaponButtons, 1, 1, -40, -245, 56},
        {"jump", TouchAction::Jump, OnFoot, Layer::MovementButtons, 1, 1, -205, -62, 70},
        {"crouch", TouchAction::Crouch, OnFoot, Layer::MovementButtons, 1, 1, -290, -48, 58},
        {"interact", TouchAction::Interact, OnFoot, Layer::MovementButtons, 1, 1, -310, -135, 58},
        {"weapon-left", TouchAction::WeaponLeft, OnFoot, Layer::WeaponSelector, 0, 1, 252, -112, 40},
        {"weapon-right", TouchAction::WeaponRight, OnFoot, Layer::WeaponSelector, 0, 1, 402, -112, 40},
        {"pause", TouchAction::Pause, Everywhere, Layer::All, 0, 0, 36, 34, 46},
        {"chat", TouchAction::Chat, Everywhere, Layer::Chat, 0, 0, 92, 34, 46},
        {"scoreboard", TouchAction::Scoreboard, Everywhere, Layer::All, 0, 0, 148, 34, 46},
        {"view", TouchAction::View, OnFoot | Helicopter, Layer::All, 0, 0, 204, 34, 46},
        // Last in its row, which it leaves whole without team voice.
        {"talk", TouchAction::Talk, Everywhere, Layer::Voice, 0, 0, 260, 34, 46},
        {"kit", TouchAction::Kit, OnFoot, Layer::Kits, 1, 1, -310, -225, 54},
        {"handbrake", TouchAction::Hold, Car, Layer::MovementButtons, 1, 1, -110, -120, 90, KeyCode::Space},
        {"exit", TouchAction::ExitVehicle, Car | Helicopter | Turret, Layer::MovementButtons, 1, 1, -235, -60, 62},
        // The turret's gun, its zoom and (a tank's) the gunner's own view.
        {"turret-fire", TouchAction::Hold, Turret, Layer::WeaponButtons, 1, 1, -110, -150, 100, KeyCode::Mouse0},
        {"turret-zoom", TouchAction::Hold, Turret, Layer::WeaponButtons, 1, 1, -225, -225, 62, KeyCode::Mouse1},
        {"turret-view", TouchAction::Hold, Turret, Layer::WeaponButtons, 1, 1, -320, -150, 58, KeyCode::V},
        {"lift", TouchAction::Hold, Helicopter, Layer::MovementButtons, 1, 1, -95, -200, 80, KeyCode::Space},
        {"descend", TouchAction::Hold, Helicopter, Layer::MovementButtons, 1, 1, -95, -90, 64, KeyCode::C},
        {"heli-gun", TouchAction::Hold, Helicopter, Layer::WeaponButtons, 1, 1, -215, -160, 80, KeyCode::Mouse0},
    };
}

// The action a held control's key stands for in the input manager's bindings.
std::string_view ActionOf(TouchAction action) {
    switch (action) {
        case TouchAction::Fire: return "Fire";
        case TouchAction::Aim: return "Aim";
        case TouchAction::Reload: return "Reload";
        case TouchAction::Jump: return "Jump";
        case TouchAction::Crouch: return "Crouch";
        case TouchAction::Interact: return "Interact";
        case TouchAction::Chat: return "GeneralChat";
        case TouchAction::Talk: return "VoiceTalk";
        case TouchAction::Scoreboard: return "Scoreboard";
        default: return {};
    }
}

float Distance(TouchPoint a, TouchPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

zv_TouchCanvas::zv_TouchCanvas(World& world)
    : Controls(DefaultControls()), _world(world), _touch(world.Service<zv_TouchHelper>()) {
    // The controls' names are their layouts' keys, the same from one build to the next.
    for (TouchControl& control : Controls) control.Wrapper.stableId = control.Key;
    auto& layers = _touch.Layers;
    layers.buttonGroups = {"OnFoot", "Car", "Helicopter", "Turret"};
    // The vehicles' buttons join the lists of their layers.
    for (const TouchControl& control : Controls) {
        auto* list = control.Layer == Layer::MovementButtons ? &layers.movementButtons
                     : control.Layer == Layer::WeaponButtons ? &layers.weaponButtons
                                                             : nullptr;
        if (list && std::ranges::find(*list, control.Key) == list->end()) list->push_back(control.Key);
    }
    if (!_touch.GetJoystick("movement")) {
        _touch.Joysticks.emplace_back();
        _touch.Joysticks.back().Start(_world.Time().RealTime);
    }
    SetSize(Width, Height);
    // A sniper's shot leaves as the button lifts: the helper says so by its click news.
    _fire = _touch.OnFireClick.Add([this] {
        if (SniperFires()) _world.Service<Input>().Tap(Bound("Fire"));
    });
}

void zv_TouchCanvas::SetSize(float width, float height) {
    Width = width;
    Height = height;
    const TouchControl* stick = Find("movement");
    zv_Joystick* joystick = _touch.GetJoystick("movement");
    if (!stick || !joystick) return;
    const TouchPoint centre = Centre(*stick);
    joystick->Origin = {centre.x - stick->Size / 2, centre.y - stick->Size / 2};
    joystick->Width = joystick->Height = stick->Size;
}

TouchPoint zv_TouchCanvas::Centre(const TouchControl& control) const {
    return {control.AnchorX * Width + control.OffsetX, control.AnchorY * Height + control.OffsetY};
}

TouchPoint zv_TouchCanvas::DrawnCentre(const TouchControl& control) const {
    const auto dragged = _dragged.find(static_cast<size_t>(&control - Controls.data()));
    return dragged == _dragged.end() ? Centre(control) : dragged->second;
}

bool zv_TouchCanvas::Shown(const TouchControl& control) const {
    const int group = _touch.Layers.ActiveGroup;
    if (!_touch.CanvasVisible || group < 0 || (control.Groups & (1u << group)) == 0) return false;
    // On foot the view button changes person, which a game of one view has no use for.
    if (control.Action == TouchAction::View && group == static_cast<int>(TouchGroup::OnFoot) &&
        !_world.Service<zv_CameraViewSettings>().CanSwitch()) {
        return false;
    }
    // The selector's arrows are its panel's; every other control is an object of its own.
    const auto& layers = _touch.Layers;
    if (control.Layer == MobileButtonsLayers::WeaponSelector) return layers.IsShown(layers.weaponSelector);
    return control.Layer == MobileButtonsLayers::All || layers.IsShown(control.Key);
}

const TouchControl* zv_TouchCanvas::Find(std::string_view key) const {
    const auto found = std::ranges::find(Controls, key, &TouchControl::Key);
    return found == Controls.end() ? nullptr : &*found;
}

const TouchControl* zv_TouchCanvas::HeldBy(int fingerId) const {
    const auto found = _fingers.find(fingerId);
    return found == _fingers.end() ? nullptr : &Controls[found->second];
}

bool zv_TouchCanvas::Held(std::string_view key) const {
    return std::ranges::any_of(_fingers, [&](const auto& held) { return Controls[held.second].Key == key; });
}

void zv_TouchCanvas::MoveControl(std::string_view key, TouchPoint centre) {
    const auto found = std::ranges::find(Controls, key, &TouchControl::Key);
    if (found == Controls.end()) return;
    const float half = found->Size / 2;
    centre.x = std::clamp(centre.x, half, std::max(half, Width - half));
    centre.y = std::clamp(centre.y, half, std::max(half, Height - half));
    found->OffsetX = centre.x - found->AnchorX * Width;
    found->OffsetY = centre.y - found->AnchorY * Height;
    if (found->Action == TouchAction::Stick) SetSize(Width, Height);
}

bool zv_TouchCanvas::ResizeControl(std::string_view key, float factor) {
    const auto found = std::ranges::find(Controls, key, &TouchControl::Key);
    if (found == Controls.end()) return false;
    const std::vector<TouchControl> defaults = DefaultControls();
    const auto original = std::ranges::find(defaults, key, &TouchControl::Key);
    if (original == defaults.end()) return false;
    found->SizeFactor = found->Modifiable.ClampSize(factor, found->SizeFactor);
    found->Size = original->Size * found->SizeFactor;
    // The stick's area follows its new size, and a grown control stays inside the canvas.
    MoveControl(key, Centre(*found));
    return true;
}

bool zv_TouchCanvas::SetControlOpacity(std::string_view key, float opacity) {
    const auto found = std::ranges::find(Controls, key, &TouchControl::Key);
    if (found == Controls.end()) return false;
    found->Opacity = found->Modifiable.ClampOpacity(opacity, found->Opacity);
    return true;
}

std::optional<LayoutRectData> zv_TouchCanvas::FetchControl(std::string_view key) const {
    const TouchControl* control = Find(key);
    if (!control) return std::nullopt;
    LayoutRectData data;
    data.AnchorMin = data.AnchorMax = {control->AnchorX, control->AnchorY};
    data.Pivot = {0.5f, 0.5f};
    data.AnchorPosition = {control->OffsetX, control->OffsetY};
    data.SizeDelta = {control->Size, control->Size};
    data.Opacity = control->Opacity;
    return data;
}

bool zv_TouchCanvas::PlaceControl(TouchControl& control, const LayoutRectData& data) {
    // A saved place only for the corner it was saved from, and never outside a sane reach of it.
    if (data.AnchorMin.x != control.AnchorX || data.AnchorMin.y != control.AnchorY) return false;
    control.OffsetX = std::clamp(data.AnchorPosition.x, -4000.f, 4000.f);
    control.OffsetY = std::clamp(data.AnchorPosition.y, -4000.f, 4000.f);
    // Its size and opacity inside the control's limits, whatever the file says.
    const std::vector<TouchControl> defaults = DefaultControls();
    const auto original = std::ranges::find(defaults, control.Key, &TouchControl::Key);
    if (original != defaults.end() && data.SizeDelta.x > 0) {
        control.SizeFactor = control.Modifiable.ClampSize(data.SizeDelta.x / original->Size, 1);
        control.Size = original->Size * control.SizeFactor;
    }
    control.Opacity = control.Modifiable.ClampOpacity(data.Opacity, 1);
    return true;
}

bool zv_TouchCanvas::ApplyControl(std::string_view key, const LayoutRectData& data) {
    const auto found = std::ranges::find(Controls, key, &TouchControl::Key);
    if (found == Controls.end() || !PlaceControl(*found, data)) return false;
    SetSize(Width, Height);
    return true;
}

LayoutSetupData zv_TouchCanvas::Layout() const {
    LayoutSetupData layout;
    for (const TouchControl& control : Controls) layout.SetData(control.LayoutKey(), *FetchControl(control.Key));
    return layout;
}

void zv_TouchCanvas::ApplyLayout(const LayoutSetupData& layout) {
    for (TouchControl& control : Controls) {
        if (const LayoutRectData* data = layout.GetDataFor(control.LayoutKey())) PlaceControl(control, *data);
    }
    SetSize(Width, Height);
}

void zv_TouchCanvas::ResetLayout() {
    const std::vector<TouchControl> defaults = DefaultControls();
    for (TouchControl& control : Controls) {
        const auto found = std::ranges::find(defaults, control.Key, &TouchControl::Key);
        if (found == defaults.end()) continue;
        control.OffsetX = found->OffsetX;
        control.OffsetY = found->OffsetY;
        control.Size = found->Size;
        control.SizeFactor = 1;
        control.Opacity = 1;
    }
    SetSize(Width, Height);
}

TouchGroup TouchGroupForSeat(World& world) {
    const LocalSeatKind seat = LocalSeatOf(world);
    const zv_VehicleManager* vehicle = world.Service<zv_VehicleUI>().activeLocalVehicle;
    if (seat == LocalSeatKind::None || seat == LocalSeatKind::Passenger || !vehicle) return TouchGroup::OnFoot;
    return static_cast<TouchGroup>(vehicle->MobileButtonLayer);
}

void zv_TouchCanvas::SetGroup(TouchGroup group) {
    if (static_cast<int>(group) == _touch.Layers.ActiveGroup) return;
    // The buttons of the group that goes let their fingers go.
    LetGo();
    _touch.Layers.SetActiveButtonGroup(static_cast<int>(group));
}

void zv_TouchCanvas::Feed(const std::vector<Touch>& touches) {
    if (!_touch.CanvasVisible) return;
    std::vector<Touch> rest;
    for (const Touch& touch : touches) {
        const bool held = _fingers.contains(touch.FingerId);
        if (touch.Phase == TouchPhase::Began && !held) {
            const TouchControl* hit = nullptr;
            for (const TouchControl& control : Controls) {
                if (control.Action == TouchAction::Stick || !Shown(control)) continue;
                if (Distance(touch.Position, Centre(control)) <= control.Size / 2) hit = &control;
            }
            if (hit) {
                Press(touch.FingerId, *hit);
                if (!hit->Persistent) continue;
            }
        } else if (held) {
            const size_t index = _fingers.at(touch.FingerId);
            const TouchControl& control = Controls[index];
            if (control.Persistent && touch.Phase == TouchPhase::Moved) {
                const TouchPoint origin = Centre(control);
                TouchPoint way{touch.Position.x - origin.x, touch.Position.y - origin.y};
                const float length = std::hypot(way.x, way.y);
                if (control.ClampArea > 0 && length > control.ClampArea) {
                    way = {way.x * control.ClampArea / length, way.y * control.ClampArea / length};
                }
                _dragged[index] = {origin.x + way.x, origin.y + way.y};
            }
            if (touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled) Lift(touch.FingerId);
            // A button's finger is the button's alone, but a persistent one's: the look never sees it.
            if (!control.Persistent) continue;
        }
        rest.push_back(touch);
    }
    _touch.Feed(rest);
    _lookX += _touch.Pad.Horizontal;
    _lookY += _touch.Pad.Vertical;
    _touch.Pad.Horizontal = _touch.Pad.Vertical = 0;
}

void zv_TouchCanvas::Press(int fingerId, const TouchControl& control) {
    _fingers[fingerId] = static_cast<size_t>(&control - Controls.data());
    if (!control.Persistent) _touch.Bloquer.OnPointerDown(fingerId);
    auto& input = _world.Service<Input>();
    switch (control.Action) {
        case TouchAction::Fire:
            _touch.SetFireDown(true);
            _touch.OnFireClicked();
            break;
        case TouchAction::Aim: _touch.SetAim(); break;
        case TouchAction::Reload:
            _touch.OnReloadClicked();
            input.Tap(Bound("Reload"));
            break;
        case TouchAction::Jump:
            _touch.OnJumpClicked();
            input.Tap(Bound("Jump"));
            break;
        case TouchAction::Crouch:
            _touch.OnCrouchClicked();
            input.Tap(Bound("Crouch"));
            break;
        case TouchAction::Pause:
            // The pause has no binding of its own: Escape, as the room's menu reads it.
            _touch.OnPauseClick();
            input.Tap(KeyCode::Escape);
            break;
        case TouchAction::Chat:
            // A line being typed is sent; otherwise the chat's editor opens, as its key does.
            if (!_touch.OnChat()) input.Tap(Bound("GeneralChat"));
            break;
        case TouchAction::Kit:
            _touch.OnKitClicked();
            input.Tap(Bound("ThrowItem"));
            break;
        case TouchAction::View:
            // At a helicopter's controls the view goes into the cockpit and out; on foot it changes person.
            if (Group() == TouchGroup::Helicopter) {
                _touch.OnHelicopterView();
            } else {
                _world.Service<zv_ThirdPersonToggleButton>().Toggle();
            }
            break;
        case TouchAction::Talk:
            _touch.EnableMicro(true);
            _talkTapped = true;
            break;
        case TouchAction::WeaponLeft:
        case TouchAction::WeaponRight:
            if (OnSwitchWeapon) OnSwitchWeapon(control.Action == TouchAction::WeaponRight);
            break;
        case TouchAction::ExitVehicle:
            if (OnExitVehicle) OnExitVehicle();
            break;
        case TouchAction::Interact:
        case TouchAction::Scoreboard:
        case TouchAction::Hold:
        case TouchAction::Stick: break;
    }
    // A key held while the finger stays is also pressed for the next frame: a tap shorter than a frame (a slow phone
    // draws a frame in more than a tap's time) still fires once or shows the board.
    if (const KeyCode held = HeldKey(control); held != KeyCode::None) input.Tap(held);
}

KeyCode zv_TouchCanvas::HeldKey(const TouchControl& control) const {
    switch (control.Action) {
        case TouchAction::Hold: return control.HeldKey;
        case TouchAction::Interact:
        case TouchAction::Scoreboard: return Bound(ActionOf(control.Action));
        // The sniper's shot waits for the release.
        case TouchAction::Fire: return SniperFires() ? KeyCode::None : Bound("Fire");
        default: return KeyCode::None;
    }
}

void zv_TouchCanvas::Lift(int fingerId) {
    const auto found = _fingers.find(fingerId);
    if (found == _fingers.end()) return;
    const TouchAction action = Controls[found->second].Action;
    _dragged.erase(found->second);
    _fingers.erase(found);
    // The helper may have let every finger go already (a death, the canvas hidden).
    auto& ignored = _touch.Utility.ActiveIgnoreTouches;
    if (std::ranges::find(ignored, fingerId) != ignored.end()) _touch.Bloquer.OnPointerUp(fingerId);
    if (action == TouchAction::Fire) {
        _touch.SetFireDown(false);
        _touch.OnFireClickUp();
    } else if (action == TouchAction::Talk) {
        _touch.EnableMicro(false);
    }
}

void zv_TouchCanvas::LetGo() {
    while (!_fingers.empty()) Lift(_fingers.begin()->first);
}

KeyCode zv_TouchCanvas::Bound(std::string_view action) const {
    const auto& data = _world.Service<zv_InputData>();
    const auto& mapping = data.mappedInstance ? data.mappedInstance : data.Mapped;
    if (!mapping) return KeyCode::None;
    for (const ButtonData& button : mapping->mapped.ButtonMap) {
        if (button.KeyName == action) return button.PrimaryKey;
    }
    return KeyCode::None;
}

bool zv_TouchCanvas::SniperFires() const {
    return _world.Service<zv_MobileControlSettings>().autoAimForSniper && _touch.CurrentWeaponType == GunType::Sniper;
}

void zv_TouchCanvas::Frame() {
    // The helper lets every finger go when the canvas hides (a pause, the round's end, the editor), and so do the
    // buttons.
    if (!_touch.CanvasVisible) {
        if (_wasVisible) LetGo();
        _lookX = _lookY = 0;
    }
    _wasVisible = _touch.CanvasVisible;
    std::vector<KeyCode> held;
    auto hold = [&](KeyCode key) {
        if (key != KeyCode::None) held.push_back(key);
    };
    for (const auto& [finger, index] : _fingers) {
        if (Controls[index].Action != TouchAction::Fire) hold(HeldKey(Controls[index]));
    }
    // The fire button holds the trigger, but a sniper's shot waits for the release; aiming holds the aim.
    if (_touch.FireDown() && !SniperFires()) hold(Bound("Fire"));
    if (_touch.isAim) hold(Bound("Aim"));
    // In a vehicle the stick presses the keys of its directions.
    const zv_Joystick* stick = _touch.GetJoystick("movement");
    if (stick && Group() != TouchGroup::OnFoot) {
        if (stick->Vertical() > VehicleStickDeadZone) hold(KeyCode::W);
        if (stick->Vertical() < -VehicleStickDeadZone) hold(KeyCode::S);
        if (stick->Horizontal() > VehicleStickDeadZone) hold(KeyCode::D);
        if (stick->Horizontal() < -VehicleStickDeadZone) hold(KeyCode::A);
    }
    auto& input = _world.Service<Input>();
    for (KeyCode key : _pressed) {
        if (std::ranges::find(held, key) == held.end()) input.Release(key);
    }
    for (KeyCode key : held) input.Press(key);
    _pressed = std::move(held);
    // The look: the finger's motion grows rightwards and downwards, the mouse's upwards.
    if (_lookX != 0 || _lookY != 0) input.MoveMouse(_lookX * LookScale, -_lookY * LookScale);
    // And the look area's own drag, in its pixels, for whom it steers otherwise: a helicopter's pilot.
    input.SetAxis(std::string(TouchPadHorizontal), _lookX);
    input.SetAxis(std::string(TouchPadVertical), _lookY);
    _lookX = _lookY = 0;
}

}  // namespace pelmix::shooter
