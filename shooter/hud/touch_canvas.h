// The touch canvas of a phone: its controls laid out on the HUD's own canvas (the stick, fire, aim, reload, jump,
// crouch, a kit, the weapon switcher, pause, chat, talk, the scoreboard, the view and interact on foot; the vehicles'
// buttons in their groups), the fingers sorted onto them by where they went down, and each frame what they hold written
// into the engine's input through the keys the input manager binds to each action, so that touch drives the same
// operations as the keyboard and the mouse. The finger left over turns the camera.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shooter/engine/input.h"
#include "shooter/hud/layout_storage.h"
#include "shooter/hud/touch.h"
#include "shooter/vehicles/vehicle_manager.h"

namespace pelmix::shooter {

// What a control does.
enum class TouchAction {
    Stick,
    Fire,
    Aim,
    Reload,
    Jump,
    Crouch,
    Interact,
    WeaponLeft,
    WeaponRight,
    Pause,
    Chat,
    Talk,
    // Held, the scoreboard shows.
    Scoreboard,
    // A tap: a medical kit thrown, or the view switched between first and third person.
    Kit,
    View,
    // The vehicles': a key held while the finger stays.
    Hold,
    ExitVehicle
};

// The button groups: on foot (a passenger's too), at a car's wheel, at a helicopter's controls, and at the wheel
// and the turret of a tank or an armoured car.
enum class TouchGroup { OnFoot = 0, Car = 1, Helicopter = 2, Turret = 3, Count = 4 };
// The group of the local player's seat: his vehicle's `MobileButtonLayer` for its driver, pilot or gunner, the one
// on foot for a passenger or outside a vehicle.
TouchGroup TouchGroupForSeat(World& world);

struct TouchControl {
    // The layout's key, also the drawn label's name.
    std::string Key;
    TouchAction Action = TouchAction::Fire;
    // The groups it shows in, as bits of `TouchGroup`; and its layer.
    uint32_t Groups = 1;
    MobileButtonsLayers Layer = MobileButtonsLayers::WeaponButtons;
    // Its centre from a corner of the canvas: the corner's fraction of the width and height (0 or 1), then the offset.
    float AnchorX = 1, AnchorY = 1, OffsetX = 0, OffsetY = 0;
    // Its diameter (a stick's back image is square).
    float Size = 70;
    // For `Hold`, the key it holds.
    KeyCode HeldKey = KeyCode::None;
    // A persistent button follows its finger while held, at most `ClampArea` from its place, and its finger turns the
    // look as well: the fire button fires and aims with one thumb. Lifted, it is back in its place.
    bool Persistent = false;
    float ClampArea = 0;
    // What the layout editor may change of it, and the name its placement is saved by.
    zv_ModifiableLayout Modifiable;
    zv_ModifiableLayoutWrapper Wrapper;
    // Its size as the editor set it, a factor of the default, and how opaque it draws.
    float SizeFactor = 1;
    float Opacity = 1;

    std::string LayoutKey() const { return LayoutKeyOf(Modifiable, &Wrapper); }
};

class zv_TouchCanvas {
public:
    // The look turns by this many of the mouse's units for each pixel the finger moves.
    static constexpr float LookScale = 0.35f;
    // The stick's vector beyond this presses a vehicle's direction keys.
    static constexpr float VehicleStickDeadZone = 0.3f;

    explicit zv_TouchCanvas(World& world);

    std::vector<TouchControl> Controls;
    // The canvas's size, in the HUD's units.
    float Width = 960, Height = 540;

    // A new size places the stick anew.
    void SetSize(float width, float height);
    TouchPoint Centre(const TouchControl& control) const;
    // Where it is drawn: its centre, or where a persistent button's finger has dragged it.
    TouchPoint DrawnCentre(const TouchControl& control) const;
    // Shown in the active group and layers, with the canvas shown.
    bool Shown(const TouchControl& control) const;
    const TouchControl* Find(std::string_view key) const;
    // The control a finger holds, if any.
    const TouchControl* HeldBy(int fingerId) const;
    bool Held(std::string_view key) const;
    // The layout editor's part: a control moved to a new centre (kept inside the canvas), the controls' places as a
    // layout setup (each control's corner and its offset from it) and back, and the default places again.
    void MoveControl(std::string_view key, TouchPoint centre);
    // Its size as a factor of the default and its opacity, each inside what the control allows; false for none.
    bool ResizeControl(std::string_view key, float factor);
    bool SetControlOpacity(std::string_view key, float opacity);
    LayoutSetupData Layout() const;
    void ApplyLayout(const LayoutSetupData& layout);
    void ResetLayout();
    // One control's placement as the layout records it, and a recorded placement given back to it (false for no such
    // control, or one saved from another corner).
    std::optional<LayoutRectData> FetchControl(std::string_view key) const;
    bool ApplyControl(std::string_view key, const LayoutRectData& data);

    // A vehicle's seat sets its group; on foot again, group 0.
    void SetGroup(TouchGroup group);
    TouchGroup Group() const { return static_cast<TouchGroup>(_touch.Layers.ActiveGroup); }

    // One frame's fingers, in canvas units: a finger that goes down on a shown button holds it (and never turns the
    // camera) until it lifts; the rest go to the stick and the look.
    void Feed(const std::vector<Touch>& touches);
    // Every button's finger let go, as after a death.
    void LetGo();
    // Each frame: the held keys, the look's motion and the stick's keys in a vehicle written into the input.
    void Frame();

    // Taken by the HUD's next step: whether the talk button was tapped since. The HUD reads the talk in the match's
    // steps, and a short frame runs none, so a tap pressed as a key for one frame may never reach it.
    bool TakeTalkTap() { return std::exchange(_talkTapped, false); }

    // The weapon switcher's arrows and the way out of a vehicle, which the match's code does.
    std::function<void(bool forward)> OnSwitchWeapon;
    std::function<void()> OnExitVehicle;

private:
    static bool PlaceControl(TouchControl& control, const LayoutRectData& data);
    void Press(int fingerId, const TouchControl& control);
    void Lift(int fingerId);
    KeyCode Bound(std::string_view action) const;
    // The key a control holds while its finger stays; none for a tap's control.
    KeyCode HeldKey(const TouchControl& control) const;
    bool SniperFires() const;

    World& _world;
    zv_TouchHelper& _touch;
    std::map<int, size_t> _fingers;
    // The persistent buttons dragged from their places, by control.
    std::map<size_t, TouchPoint> _dragged;
    // The look's motion gathered since the last frame.
    float _lookX = 0, _lookY = 0;
    // The keys the canvas held last frame, let go when nothing holds them any more.
    std::vector<KeyCode> _pressed;
    bool _wasVisible = false;
    HubEvent<>::Token _fire;
    bool _talkTapped = false;
};

}  // namespace pelmix::shooter
