// The local player's camera views: from the eyes, or from behind and beside the body. The settings say which views
// a game allows and keep the chosen one in the preferences until the next match; the switcher moves the camera
// between the views with an eased transition, shows the player's own body and hides the weapon's camera in third
// person, and keeps the camera out of walls by a sphere cast every 15 frames.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shooter/core/event_hub.h"
#include "shooter/engine/input.h"
#include "shooter/engine/maths.h"
#include "shooter/engine/physics.h"
#include "shooter/engine/world.h"

namespace pelmix::shooter {

class zv_CameraRay;
class zv_PlayerAnimations;
class zv_PlayerWeapons;

enum class MPlayerViewMode { FirstPerson = 0, ThirdPerson = 1, None = 2 };
enum class ZORVGamePlayerView {
    FirstPersonOnly = 0,
    ThirdPersonOnly = 1,
    FirstPersonDefault = 2,
    ThirdPersonDefault = 3
};
// Where a placement asked for by `TransitionTo` stands: in place of the default one (and so of the aim's base), for
// that transition alone, or none.
enum class TPViewOverrideState { OverrideDefault = 0, OverrideAll = 1, OverrideSingle = 2, None = 3 };

// One third-person placement of the camera.
struct zv_TPViewData {
    // Sideways and up from the eye point, in the camera parent's space, and the distance behind it.
    std::array<float, 2> ViewPosition{0, 0};
    // The camera's own turn there, in degrees.
    Vec3 ViewRotation;
    float DistanceFromPlayer = 5;
    float TransitionDuration = 0.5f;
    // The easing of a transition into this placement.
    Curve transitionCurve = Curve::EaseInOut(0, 0, 1, 1);

    Vec3 GetViewPosition() const { return {ViewPosition[0], ViewPosition[1], -DistanceFromPlayer}; }
};

// The settings ("CameraViewSettings") and the view chosen.
class zv_CameraViewSettings {
public:
    static constexpr std::string_view AssetName = "CameraViewSettings";
    explicit zv_CameraViewSettings(World& world);

    ZORVGamePlayerView gamePlayerView = ZORVGamePlayerView::FirstPersonDefault;
    bool detectCameraCollision = true;
    bool persistViewModeChanges = true;
    // Read by the scope and the input manager: a scope drawn flat when its lens cannot be, and the switch's key (the
    // binding in use is the input manager's ChangeView).
    bool scope2DFallback = true;
    KeyCode SwitchViewKey = KeyCode::P;
    // The layers that stop the camera; the level's own unless the asset names others.
    LayerMask collisionMask;
    // The placement in play and the one while aiming.
    zv_TPViewData viewState{{0.45f, 0.25f}, {}, 3, 0.5f};
    zv_TPViewData viewAimState{{0.55f, 0.15f}, {}, 1.6f, 0.25f};
    float collisionOffset = 0.2f;
    int collisionUpdateFrequency = 15;
    // The easing of the aim's transitions, in and out.
    Curve aimTransitionCurve = Curve::EaseInOut(0, 0, 1, 1);
    // Further placements that a mode or a seat moves the camera to, by index.
    std::vector<zv_TPViewData> customViews;
    // After each change of view: true in first person.
    HubEvent<bool> OnViewModeChange;

    // The stored view, else the game's default.
    MPlayerViewMode CurrentViewMode() const;
    void SetCurrentViewMode(MPlayerViewMode mode);
    std::string PersistViewModeKey() const;
    bool IsThirdPerson() const { return CurrentViewMode() == MPlayerViewMode::ThirdPerson; }
    // The custom placement at `index`, or none.
    const zv_TPViewData* GetViewState(int index) const;
    bool CanSwitch() const {
        return gamePlayerView == ZORVGamePlayerView::FirstPersonDefault ||
               gamePlayerView == ZORVGamePlayerView::ThirdPersonDefault;
    }
    // A new match starts with the game's default: the stored view goes.
    void ResetForNewMatch();

private:
    World& _world;
    MPlayerViewMode _remembered = MPlayerViewMode::None;
};

// The view entry of the settings menu: shown where the game lets the player choose, its option the current view (0
// first person, 1 third person); the choice waits in `SelectedViewMode` until the settings are applied.
class zv_CameraViewUISetting {
public:
    explicit zv_CameraViewUISetting(World& world) : _world(world) {}

    MPlayerViewMode SelectedViewMode = MPlayerViewMode::None;
    bool Shown() const;
    int OptionIndex() const;
    // The option picked: 1 third person, anything else first person.
    void OnChange(int mode);

private:
    World& _world;
};

// The local player's camera between the views. Bound to his camera (its parent holds the eye point), the weapon's
// camera, the body's parts that others see and the camera's ray; a new body binds anew.
class zv_PlayerCameraSwitcher {
public:
    explicit zv_PlayerCameraSwitcher(World& world) : _world(world) {}

    // `arms` are the first person's own parts, hidden in third person.
    void Bind(GameObject* body, GameObject& camera, GameObject* weaponCamera, std::vector<GameObject*> bodyParts,
              GameObject* arms, zv_CameraRay* ray);
    // The body it is bound to, for a comparison only: it may be gone.
    const GameObject* Body() const { return _body; }
    void Unbind();

    MPlayerViewMode playerViewMode = MPlayerViewMode::FirstPerson;
    bool CanManualySwitchView = true;
    bool IsThirdPerson() const { return _camera && playerViewMode == MPlayerViewMode::ThirdPerson; }
    // Pulled in by a wall.
    bool isCollisioning = false;
    // The third-person placement in use, none in first person before any.
    std::optional<zv_TPViewData> CurrentViewData;
    TPViewOverrideState overrideState = TPViewOverrideState::None;
    // How far behind the eyes the current placement stands; 0 without one.
    float CameraDistance() const { return CurrentViewData ? CurrentViewData->DistanceFromPlayer : 0; }
    bool InTransition() const { return _t < 1; }

    void SwitchView();
    void SetViewMode(MPlayerViewMode mode, bool instant);
    // Another placement for the third-person camera: eased there at once in third person unless aiming, else kept
    // for the next.
    void TransitionTo(const zv_TPViewData& placement, TPViewOverrideState state, bool instant);
    void TransitionToCurrent(bool instant);
    void TransitionToDefault(bool instant);
    // The settings were applied: the view the menu's entry chose, if it changed.
    void OnGameSettingsChange();
    // Another gun in hand: in third person it shoots from the rifle on his body, from the eyes its own muzzle.
    void OnChangeWeapon();
    // A vehicle's seat: with first person forced, a player in third person sees from his eyes until he leaves it,
    // and the view key waits as long; then the third person comes back. A body gone in the seat leaves the stored
    // choice third person for the next.
    void EnterSeat(bool forceFirstPerson);
    void LeaveSeat();
    bool SeatForcesView() const { return _seatForced; }
    // The local player's aim: in third person the camera eases to the aim's placement and back, and the crosshair,
    // which the aim otherwise fades, stays but for a sniper's scope.
    void OnAim(bool aiming, bool sniper = false);
    // Each frame: the switch key, the transition, and every 15 frames the wall check.
    void Frame(float deltaTime);

private:
    void Prepare(MPlayerViewMode mode);
    void OnViewChanged();
    void RepointWeapon();
    void StartTransition(Vec3 to, Quat rotation, float duration, const Curve& curve);
    void CheckCollision();
    // The placement a view change moves to: the override's, where it stands for the default, else the default.
    const zv_TPViewData& BasePlacement() const;
    // Where the camera belongs now in third person: the aim's placement while aiming, else the current one.
    const zv_TPViewData& Placement() const;

    World& _world;
    const GameObject* _body = nullptr;
    GameObject* _camera = nullptr;
    GameObject* _weaponCamera = nullptr;
    std::vector<GameObject*> _bodyParts;
    GameObject* _arms = nullptr;
    zv_CameraRay* _ray = nullptr;
    zv_PlayerWeapons* _weapons = nullptr;
    zv_PlayerAnimations* _animations = nullptr;
    // The muzzle of the rifle in his body's hands.
    GameObject* _bodyMuzzle = nullptr;
    Vec3 _eye;
    Quat _eyeRotation;
    bool _aiming = false;
    bool _seatForced = false;
    zv_TPViewData _override;
    // The running transition: from, to, its time, length and easing.
    Vec3 _from, _to;
    Quat _fromRotation, _toRotation;
    float _t = 1, _duration = 0;
    Curve _curve;
};

// The HUD's view button: acts on the local player's switcher only while it is bound, lets the player switch and the
// game lets him choose his view.
class zv_ThirdPersonToggleButton {
public:
    explicit zv_ThirdPersonToggleButton(World& world) : _world(world) {}
    void Toggle();
    // 1 third person, anything else first person.
    void SetView(int mode);

private:
    zv_PlayerCameraSwitcher* Switcher() const;
    World& _world;
};

}  // namespace pelmix::shooter
