/*
 * Loads the settings of the first and third person views, keeps the player's choice between them,
 * and moves the local player's camera from the eyes to a placement behind the body and back. The
 * switcher is inert until Bind hands it a camera; after that, view changes, aiming, overrides and
 * cleared walls all end in StartTransition, and Frame carries the camera along. The arms, body,
 * weapon camera, muzzle, crosshair and camera ray are switched alongside, some when the move
 * starts and some when it ends. The menu setting, the toggle button and the key share the settings
 * service and the one switcher, so they agree on the current view.
 */
#include "shooter/hud/camera_views.h"

#include <utility>

#include <algorithm>

#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_input.h"
#include "shooter/core/hud_bases.h"
#include "shooter/engine/input.h"
#include "shooter/engine/scene.h"
#include "shooter/hud/hud_widgets.h"
#include "shooter/player/camera_effects.h"
#include "shooter/weapons/body_animation.h"
#include "shooter/weapons/gun.h"
#include "shooter/weapons/player_weapons.h"

namespace pelmix::shooter {
namespace {

// The match's crosshair, where this world draws one.
void AllowCrosshairFadeIn(World& world, bool allow) {
    if (auto* crosshair = HudInstanceOf<zv_CrosshairBase>(world)) crosshair->AllowFade(allow);
}

// The product whose name the stored view's key begins with, as the layouts' files have it.
constexpr std::string_view ProductName = "Pelmix";

// An easing from [time, value] points; none or too few keep the one given.
Curve ReadCurve(const JsonValue& value, Curve curve) {
    std::vector<std::pair<float, float>> points;
    for (const JsonValue& point : value.AsList()) {
        const auto& pair = point.AsList();
        // One malformed point gives up the whole list, not just that point: [[0, 0], [1]] yields
        // the curve passed in.
        if (pair.size() != 2) return curve;
        points.emplace_back(static_cast<float>(pair[0].AsDouble(0)), static_cast<float>(pair[1].AsDouble(0)));
    }
    return points.size() >= 2 ? Curve::Smooth(std::move(points)) : curve;
}

// The placement passed in holds the defaults; only what the JSON has is written over it, and
// anything but an object leaves it as it was.
zv_TPViewData ReadPlacement(const JsonValue& value, zv_TPViewData placement) {
    if (!value.IsObject()) return placement;
    const auto& offset = value["ViewPosition"].AsList();
    // A list of the wrong length is ignored whole. In one of the right length, an unreadable
    // offset keeps its default, while an unreadable angle below becomes 0.
    if (offset.size() == 2) {
        for (size_t i = 0; i < 2; ++i)
            placement.ViewPosition[i] = static_cast<float>(offset[i].AsDouble(placement.ViewPosition[i]));
    }
    const auto& turn = value["ViewRotation"].AsList();
    if (turn.size() == 3) {
        placement.ViewRotation = {static_cast<float>(turn[0].AsDouble(0)), static_cast<float>(turn[1].AsDouble(0)),
                                  static_cast<float>(turn[2].AsDouble(0))};
    }
    placement.DistanceFromPlayer =
        static_cast<float>(value["DistanceFromPlayer"].AsDouble(placement.DistanceFromPlayer));
    placement.TransitionDuration =
        static_cast<float>(value["TransitionDuration"].AsDouble(placement.TransitionDuration));
    placement.transitionCurve = ReadCurve(value["transitionCurve"], placement.transitionCurve);
    return placement;
}

const char* NameOf(MPlayerViewMode mode) {
    switch (mode) {
        case MPlayerViewMode::FirstPerson: return "FirstPerson";
        case MPlayerViewMode::ThirdPerson: return "ThirdPerson";
        default: return "None";
    }
}

}  // namespace

// Every setting starts at its default and is read with that default as the fallback, so a missing
// asset or a partial one still gives a complete set.
zv_CameraViewSettings::zv_CameraViewSettings(World& world)
    : collisionMask(GameDataOf(world).tagsAndLayersSettings.EnvironmentOnly), _world(world) {
    const JsonValue* asset = world.Service<Resources>().Json(std::string(AssetName));
    if (!asset) return;
    const JsonValue& data = *asset;
    // The clamp keeps the cast within the range 0 to 3: a stored 7 is read as 3.
    gamePlayerView = static_cast<ZORVGamePlayerView>(
        std::clamp<int64_t>(data["gamePlayerView"].AsInt(static_cast<int>(gamePlayerView)), 0, 3));
    detectCameraCollision = data["detectCameraCollision"].AsBool(detectCameraCollision);
    persistViewModeChanges = data["persistViewModeChanges"].AsBool(persistViewModeChanges);
    viewState = ReadPlacement(data["viewState"], viewState);
    viewAimState = ReadPlacement(data["viewAimState"], viewAimState);
    // Custom views fall back to a fresh placement, not to the viewState read above.
    for (const JsonValue& view : data["customViews"].AsList()) customViews.push_back(ReadPlacement(view, {}));
    scope2DFallback = data["scope2DFallback"].AsBool(scope2DFallback);
    SwitchViewKey = static_cast<KeyCode>(data["SwitchViewKey"].AsInt(static_cast<int>(SwitchViewKey)));
    // A list replaces the default mask instead of adding to it, so an empty list leaves no layer
    // for the camera to collide with. Entries that are not layers 0 to 31 are skipped, as LayerBit
    // has no bit to give for them.
    if (data["collisionMask"].IsList()) {
        collisionMask = 0;
        for (const JsonValue& layer : data["collisionMask"].AsList()) {
            const auto index = layer.AsInt(-1);
            if (index >= 0 && index < 32) collisionMask |= LayerBit(static_cast<int>(index));
        }
    }
    aimTransitionCurve = ReadCurve(data["aimTransitionCurve"], aimTransitionCurve);
    collisionOffset = static_cast<float>(data["collisionOffset"].AsDouble(collisionOffset));
    // At least 1, because Frame takes the frame count modulo this number and 0 would divide by
    // zero.
    collisionUpdateFrequency =
        std::max(1, static_cast<int>(data["collisionUpdateFrequency"].AsInt(collisionUpdateFrequency)));
}

// Null for an index outside the list. The pointer goes into customViews itself, so it does not
// outlive a change to that list.
const zv_TPViewData* zv_CameraViewSettings::GetViewState(int index) const {
    return index >= 0 && index < static_cast<int>(customViews.size()) ? &customViews[index] : nullptr;
}

// The number of gamePlayerView is part of the key, so each setting remembers its own choice: with
// the value 2 the key is "Pelmix.2.viewmode", and a choice stored under 1 is not seen.
std::string zv_CameraViewSettings::PersistViewModeKey() const {
    return std::string(ProductName) + "." + std::to_string(static_cast<int>(gamePlayerView)) + ".viewmode";
}

// With persistence on, the stored preference decides and _remembered is not consulted; without it,
// _remembered decides. When neither holds a choice, the mode is None and gamePlayerView picks the
// view.
MPlayerViewMode zv_CameraViewSettings::CurrentViewMode() const {
    MPlayerViewMode mode = _remembered;
    if (persistViewModeChanges) {
        const auto& preferences = PreferencesOf(_world);
        const std::string key = PersistViewModeKey();
        mode = preferences.Has(key) ? static_cast<MPlayerViewMode>(std::clamp(preferences.GetInt(key, 2), 0, 2))
                                    : MPlayerViewMode::None;
    }
    if (mode != MPlayerViewMode::None) return mode;
    return gamePlayerView == ZORVGamePlayerView::ThirdPersonOnly ||
                   gamePlayerView == ZORVGamePlayerView::ThirdPersonDefault
               ? MPlayerViewMode::ThirdPerson
               : MPlayerViewMode::FirstPerson;
}

// The choice is kept in memory in either case, but written and saved to the preferences only when
// changes persist.
void zv_CameraViewSettings::SetCurrentViewMode(MPlayerViewMode mode) {
    _remembered = mode;
    if (!persistViewModeChanges) return;
    PreferencesOf(_world).SetInt(PersistViewModeKey(), static_cast<int>(mode));
    PreferencesOf(_world).Save();
}

// Leaves no choice behind, so the next CurrentViewMode falls back to gamePlayerView. The clearing
// has to follow SetCurrentViewMode, which would otherwise leave first person remembered and
// stored.
void zv_CameraViewSettings::ResetForNewMatch() {
    SetCurrentViewMode(MPlayerViewMode::FirstPerson);
    _remembered = MPlayerViewMode::None;
    PreferencesOf(_world).Remove(PersistViewModeKey());
    PreferencesOf(_world).Save();
}

// The option is offered only where both views can be had; a game fixed to one view has nothing to
// choose.
bool zv_CameraViewUISetting::Shown() const {
    const auto view = _world.Service<zv_CameraViewSettings>().gamePlayerView;
    return view != ZORVGamePlayerView::FirstPersonOnly && view != ZORVGamePlayerView::ThirdPersonOnly;
}

int zv_CameraViewUISetting::OptionIndex() const {
    return _world.Service<zv_CameraViewSettings>().IsThirdPerson() ? 1 : 0;
}

// Only notes the choice; the switcher acts on it in OnGameSettingsChange. Any number but 1 means
// first person.
void zv_CameraViewUISetting::OnChange(int mode) {
    SelectedViewMode = mode == 1 ? MPlayerViewMode::ThirdPerson : MPlayerViewMode::FirstPerson;
}

// The camera must be at the eyes when this is called, since its local pose is taken as the eye
// pose that all placements are offsets from. The body may be null, which leaves weapons,
// animations and the body's muzzle unset.
void zv_PlayerCameraSwitcher::Bind(GameObject* body, GameObject& camera, GameObject* weaponCamera,
                                   std::vector<GameObject*> bodyParts, GameObject* arms, zv_CameraRay* ray) {
    _body = body;
    _camera = &camera;
    _weaponCamera = weaponCamera;
    _bodyParts = std::move(bodyParts);
    _arms = arms;
    _ray = ray;
    _weapons = body ? body->GetComponent<zv_PlayerWeapons>() : nullptr;
    if (_weapons) _weapons->ThirdPerson = false;
    _animations = body ? body->GetComponent<zv_PlayerAnimations>() : nullptr;
    // Inactive objects are searched too, since the body's parts are switched off in first person.
    GameObject* rifle = body ? body->Find("ThirdPersonRifle", true) : nullptr;
    _bodyMuzzle = rifle ? rifle->Find("Muzzle", true) : nullptr;
    _eye = camera.LocalPosition();
    _eyeRotation = camera.LocalRotation();
    Log::Info("[TPV] Start: local player confirmed -> camera switcher active on {}",
              body ? body->Name() : camera.Name());
    // 1 means that no transition is under way.
    _t = 1;
    isCollisioning = false;
    _aiming = false;
    const auto& settings = _world.Service<zv_CameraViewSettings>();
    playerViewMode = MPlayerViewMode::FirstPerson;
    AllowCrosshairFadeIn(_world, true);
    // A remembered third person view is taken up at once: the camera is set straight to its
    // placement, with no transition and without raising OnViewModeChange.
    if (settings.gamePlayerView != ZORVGamePlayerView::FirstPersonOnly &&
        settings.CurrentViewMode() == MPlayerViewMode::ThirdPerson) {
        playerViewMode = MPlayerViewMode::ThirdPerson;
        CurrentViewData = BasePlacement();
        Prepare(playerViewMode);
        _camera->SetLocalPosition(_eye + CurrentViewData->GetViewPosition());
        _camera->SetLocalRotation(Quat::Euler(CurrentViewData->ViewRotation));
    }
}

void zv_PlayerCameraSwitcher::Unbind() {
    // EnterSeat stored first person as the current mode. A player unbound while still seated gets
    // third person back in the settings, so that the next Bind starts there.
    if (std::exchange(_seatForced, false)) {
        _world.Service<zv_CameraViewSettings>().SetCurrentViewMode(MPlayerViewMode::ThirdPerson);
    }
    _body = nullptr;
    _camera = _weaponCamera = nullptr;
    _bodyParts.clear();
    _arms = nullptr;
    _ray = nullptr;
    _weapons = nullptr;
    _animations = nullptr;
    _bodyMuzzle = nullptr;
    _t = 1;
}

// The override counts here only as OverrideDefault or OverrideAll. An OverrideSingle lives in
// CurrentViewData alone and is gone once that is set from here again, as by SetViewMode or OnAim.
const zv_TPViewData& zv_PlayerCameraSwitcher::BasePlacement() const {
    if (overrideState == TPViewOverrideState::OverrideDefault || overrideState == TPViewOverrideState::OverrideAll) {
        return _override;
    }
    return _world.Service<zv_CameraViewSettings>().viewState;
}

// Aiming comes first, then the placement last moved to, then the base one.
const zv_TPViewData& zv_PlayerCameraSwitcher::Placement() const {
    if (_aiming) return _world.Service<zv_CameraViewSettings>().viewAimState;
    return CurrentViewData ? *CurrentViewData : BasePlacement();
}

// Sets up what is seen and heard for a view. Callers set playerViewMode beforehand. The arms are
// only hidden here; OnViewChanged is what shows them again.
void zv_PlayerCameraSwitcher::Prepare(MPlayerViewMode mode) {
    const bool third = mode == MPlayerViewMode::ThirdPerson;
    // The body that others see shows in third person; the weapon's own camera only in first.
    for (GameObject* part : _bodyParts) {
        if (part) part->SetActive(third);
    }
    if (_weaponCamera) _weaponCamera->SetActive(!third);
    if (third && _arms) _arms->SetActive(false);
    if (_weapons) _weapons->ThirdPerson = third;
    RepointWeapon();
    // Seen from behind, the crosshair is all the aim there is: it stays while aiming. His shown body keeps quiet: his
    // controller plays his steps.
    if (third) AllowCrosshairFadeIn(_world, false);
    if (third && _animations) _animations->useFootSteps = false;
    if (third && _ray) _ray->ExtraRayDistance = Placement().DistanceFromPlayer;
}

// Runs as the camera starts to move, while Prepare for first person waits until it has arrived.
// OnAim calls this too, so listeners can be told of the same view again.
void zv_PlayerCameraSwitcher::OnViewChanged() {
    const bool first = playerViewMode != MPlayerViewMode::ThirdPerson;
    // The gun in the hands shows only from the eyes, and the guns throw from the body as soon as the camera leaves.
    if (_arms) _arms->SetActive(first);
    if (_weapons) _weapons->ThirdPerson = !first;
    if (first) RepointWeapon();
    _world.Service<zv_CameraViewSettings>().OnViewModeChange.Raise(first);
}

// Chooses where the held gun fires from. In third person a rifle gets the muzzle on the body,
// while a knife keeps its own, as does any gun when the body has no muzzle. It is assigned both
// ways, so a gun used in third person gets its own muzzle back.
void zv_PlayerCameraSwitcher::RepointWeapon() {
    zv_Gun* gun = _weapons && _weapons->Manager ? _weapons->Manager->GetCurrentWeapon() : nullptr;
    if (!gun) return;
    // A knife has no muzzle and a grenade leaves from the body's throw point already.
    const GunType type = gun->Info().Type;
    const bool fromBody = _bodyMuzzle && IsThirdPerson() && type != GunType::Knife && type != GunType::Grenade;
    GameObject* own = gun->Object().Find("Muzzle", true);
    gun->muzzlePoint = fromBody ? _bodyMuzzle : own;
}

// The gun just drawn still has the muzzle it was last given, which may belong to the other view.
void zv_PlayerCameraSwitcher::OnChangeWeapon() {
    if (_camera) RepointWeapon();
}

// Does not ask whether switching is allowed; Frame and the toggle button check that before they
// call.
void zv_PlayerCameraSwitcher::SwitchView() {
    SetViewMode(
        playerViewMode == MPlayerViewMode::ThirdPerson ? MPlayerViewMode::FirstPerson : MPlayerViewMode::ThirdPerson,
        false);
}

// Does nothing when unbound or already in that mode. The mode is set before the calls below
// because they read it, and it is stored as the current choice whoever asked for it.
void zv_PlayerCameraSwitcher::SetViewMode(MPlayerViewMode mode, bool instant) {
    if (!_camera || mode == playerViewMode) return;
    playerViewMode = mode;
    _world.Service<zv_CameraViewSettings>().SetCurrentViewMode(mode);
    Log::Info("[TPV] SwitchView -> now {}", NameOf(mode));
    isCollisioning = false;
    OnViewChanged();
    CurrentViewData = BasePlacement();
    const zv_TPViewData& placement = *CurrentViewData;
    // Even an instant change is a short transition, so that Frame still reaches its end and runs
    // Prepare for first person. At 60 frames a second, 0.02 s takes two frames.
    const float duration = instant ? 0.02f : placement.TransitionDuration;
    if (mode == MPlayerViewMode::ThirdPerson) {
        // The body has to be visible before the camera leaves the eyes, so third person is
        // prepared at the start of the move.
        Prepare(mode);
        if (_ray) _ray->ExtraRayDistance = placement.DistanceFromPlayer;
        StartTransition(_eye + placement.GetViewPosition(), Quat::Euler(placement.ViewRotation), duration,
                        placement.transitionCurve);
    } else {
        // The body goes once the camera is back in the eyes.
        if (_ray) _ray->ExtraRayDistance = 0;
        AllowCrosshairFadeIn(_world, true);
        StartTransition(_eye, _eyeRotation, duration, placement.transitionCurve);
    }
}

// The override is stored even when the camera cannot follow now, in first person or while aiming;
// BasePlacement picks up a lasting one at the next change.
void zv_PlayerCameraSwitcher::TransitionTo(const zv_TPViewData& placement, TPViewOverrideState state, bool instant) {
    _override = placement;
    overrideState = state;
    if (!_camera || !IsThirdPerson() || _aiming) return;
    CurrentViewData = placement;
    if (_ray) _ray->ExtraRayDistance = placement.DistanceFromPlayer;
    StartTransition(_eye + placement.GetViewPosition(), Quat::Euler(placement.ViewRotation),
                    instant ? 0.02f : placement.TransitionDuration, placement.transitionCurve);
}

void zv_PlayerCameraSwitcher::TransitionToCurrent(bool instant) {
    // A copy, because TransitionTo writes both _override and CurrentViewData, and the placement
    // may come from either.
    const zv_TPViewData current = CurrentViewData ? *CurrentViewData : BasePlacement();
    TransitionTo(current, TPViewOverrideState::OverrideSingle, instant);
}

void zv_PlayerCameraSwitcher::TransitionToDefault(bool instant) {
    TransitionTo(_world.Service<zv_CameraViewSettings>().viewState, TPViewOverrideState::None, instant);
}

void zv_PlayerCameraSwitcher::OnGameSettingsChange() {
    const MPlayerViewMode chosen = _world.Service<zv_CameraViewUISetting>().SelectedViewMode;
    if (!_camera || chosen == MPlayerViewMode::None) return;
    if (_seatForced) {
        // Seated with first person forced: the choice is what leaving the seat brings back.
        if (chosen == MPlayerViewMode::FirstPerson) {
            _seatForced = false;
            _world.Service<zv_CameraViewSettings>().SetCurrentViewMode(chosen);
        }
        return;
    }
    SetViewMode(chosen, false);
}

void zv_PlayerCameraSwitcher::EnterSeat(bool forceFirstPerson) {
    // The flag is set only for a player taken out of third person, so one who was already in first
    // person stays there on leaving. While it is set, the key and the button do nothing.
    if (!forceFirstPerson || !IsThirdPerson()) return;
    SetViewMode(MPlayerViewMode::FirstPerson, false);
    _seatForced = true;
}

void zv_PlayerCameraSwitcher::LeaveSeat() {
    if (!std::exchange(_seatForced, false)) return;
    SetViewMode(MPlayerViewMode::ThirdPerson, false);
}

// In first person only the flag changes. In third person the camera moves to viewAimState or back
// to the base placement, both with the aim's duration and curve, and the crosshair may fade only
// while a sniper aims.
void zv_PlayerCameraSwitcher::OnAim(bool aiming, bool sniper) {
    if (_aiming == aiming) return;
    _aiming = aiming;
    if (!IsThirdPerson()) return;
    AllowCrosshairFadeIn(_world, aiming && sniper);
    isCollisioning = false;
    OnViewChanged();
    CurrentViewData = BasePlacement();
    const auto& settings = _world.Service<zv_CameraViewSettings>();
    const zv_TPViewData& target = aiming ? settings.viewAimState : *CurrentViewData;
    if (_ray) _ray->ExtraRayDistance = target.DistanceFromPlayer;
    StartTransition(_eye + target.GetViewPosition(), Quat::Euler(target.ViewRotation),
                    settings.viewAimState.TransitionDuration, settings.aimTransitionCurve);
}

// Starts from where the camera is now, so a transition that interrupts another goes on from that
// point without a jump.
void zv_PlayerCameraSwitcher::StartTransition(Vec3 to, Quat rotation, float duration, const Curve& curve) {
    _from = _camera->LocalPosition();
    _fromRotation = _camera->LocalRotation();
    _to = to;
    _toRotation = rotation;
    _t = 0;
    // Frame divides by the duration, so it may not be 0.
    _duration = std::max(0.001f, duration);
    _curve = curve;
}

void zv_PlayerCameraSwitcher::Frame(float deltaTime) {
    if (!_camera) return;
    const auto& settings = _world.Service<zv_CameraViewSettings>();
    // A press while the view may not change is spent, not kept for later.
    const bool pressed = _world.Service<zv_GameInput>().ChangeView(GameInputType::Down);
    if (pressed && CanManualySwitchView && !_seatForced && settings.CanSwitch()) {
        Log::Info("[TPV] ChangeView (P) detected -> calling SwitchView");
        SwitchView();
    }
    if (_t < 1) {
        // With a duration of 0.3 s, a frame of 0.1 s adds a third. The cap makes the last step end
        // at exactly 1, which marks the transition as over.
        _t = std::min(1.f, _t + deltaTime / _duration);
        // A curve that overshoots is held to the range, so the camera does not pass its target.
        const float e = std::clamp(_curve.Evaluate(_t), 0.f, 1.f);
        _camera->SetLocalRotation(Slerp(_fromRotation, _toRotation, e));
        _camera->SetLocalPosition(Lerp(_from, _to, e));
        // Back in the eyes, the body can be hidden and the weapon camera switched on; any earlier,
        // the body would vanish while still in sight.
        if (_t >= 1 && playerViewMode == MPlayerViewMode::FirstPerson) Prepare(MPlayerViewMode::FirstPerson);
    }
    // Comes after the transition, so that a wall has the last word on the camera's position. With
    // a frequency of 3, frames 3, 6 and 9 are checked.
    if (IsThirdPerson() && settings.detectCameraCollision &&
        _world.Time().FrameCount % settings.collisionUpdateFrequency == 0) {
        CheckCollision();
    }
}

// Sweeps a sphere of radius collisionOffset from the eyes to the full placement, not to where the
// camera is now, so a wall further along the way already stops a transition.
void zv_PlayerCameraSwitcher::CheckCollision() {
    GameObject* parent = _camera->Parent();
    // Without a placement there is nothing to keep out of walls.
    if (!parent || !CurrentViewData) return;
    const auto& settings = _world.Service<zv_CameraViewSettings>();
    const zv_TPViewData& placement = Placement();
    const Vec3 from = parent->TransformPoint(_eye);
    const Vec3 to = parent->TransformPoint(_eye + placement.GetViewPosition());
    const Vec3 direction = to - from;
    const float reach = direction.Length();
    // The direction is divided by this length, so a placement at the eyes themselves is left
    // alone.
    if (reach <= 0.001f) return;
    RaycastHit hit;
    if (_world.Physics().SphereCast(from, settings.collisionOffset, direction / reach, reach, hit,
                                    {.Mask = settings.collisionMask, .IgnoreTriggers = true})) {
        // A hit at 3 on a reach of 4 gives 0.75, which puts the camera three quarters of the way
        // out.
        const float t = std::clamp(hit.Distance / reach, 0.f, 1.f);
        _camera->SetLocalPosition(parent->InverseTransformPoint(from + direction * t));
        // A wall stops every transition under way.
        _t = 1;
        isCollisioning = true;
    } else if (isCollisioning) {
        isCollisioning = false;
        StartTransition(_eye + placement.GetViewPosition(), Quat::Euler(placement.ViewRotation),
                        placement.TransitionDuration, placement.transitionCurve);
    }
}

// Null when the button may do nothing: no body is bound, switching is not allowed, or a seat
// forces the view.
zv_PlayerCameraSwitcher* zv_ThirdPersonToggleButton::Switcher() const {
    auto& switcher = _world.Service<zv_PlayerCameraSwitcher>();
    // Only where the game lets the player choose, as for the key.
    const bool may = _world.Service<zv_CameraViewSettings>().CanSwitch() && switcher.CanManualySwitchView;
    return switcher.Body() && may && !switcher.SeatForcesView() ? &switcher : nullptr;
}

void zv_ThirdPersonToggleButton::Toggle() {
    if (zv_PlayerCameraSwitcher* switcher = Switcher()) switcher->SwitchView();
}

void zv_ThirdPersonToggleButton::SetView(int mode) {
    if (zv_PlayerCameraSwitcher* switcher = Switcher()) {
        // Asking for the view already shown is harmless, as SetViewMode returns at once.
        switcher->SetViewMode(mode == 1 ? MPlayerViewMode::ThirdPerson : MPlayerViewMode::FirstPerson, false);
    }
}

}  // namespace pelmix::shooter
