#include "shooter/hud/camera_views.h"

#include <utility>

#include <algorithm>

#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "shooter/core/game_data.h"
#include "shooter/core/game_input.h"
#include "shooter/engine/input.h"
#include "shooter/engine/scene.h"
#include "shooter/player/camera_effects.h"

namespace pelmix::shooter {
namespace {

// The product whose name the stored view's key begins with, as the layouts' files have it.
constexpr std::string_view ProductName = "Pelmix";

zv_TPViewData ReadPlacement(const JsonValue& value, zv_TPViewData placement) {
    if (!value.IsObject()) return placement;
    const auto& offset = value["ViewPosition"].AsList();
    if (offset.size() == 2) {
        placement.ViewX = static_cast<float>(offset[0].AsDouble(placement.ViewX));
        placement.ViewY = static_cast<float>(offset[1].AsDouble(placement.ViewY));
    }
    placement.DistanceFromPlayer =
        static_cast<float>(value["DistanceFromPlayer"].AsDouble(placement.DistanceFromPlayer));
    placement.TransitionDuration =
        static_cast<float>(value["TransitionDuration"].AsDouble(placement.TransitionDuration));
    return placement;
}

// Ease in and out, from 0 to 1.
float Ease(float t) {
    t = std::clamp(t, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

const char* NameOf(MPlayerViewMode mode) {
    switch (mode) {
        case MPlayerViewMode::FirstPerson: return "FirstPerson";
        case MPlayerViewMode::ThirdPerson: return "ThirdPerson";
        default: return "None";
    }
}

}  // namespace

zv_CameraViewSettings::zv_CameraViewSettings(World& world) : _world(world) {
    const JsonValue* asset = world.Service<Resources>().Json(std::string(AssetName));
    if (!asset) return;
    const JsonValue& data = *asset;
    gamePlayerView = static_cast<ZORVGamePlayerView>(
        std::clamp<int64_t>(data["gamePlayerView"].AsInt(static_cast<int>(gamePlayerView)), 0, 3));
    detectCameraCollision = data["detectCameraCollision"].AsBool(detectCameraCollision);
    persistViewModeChanges = data["persistViewModeChanges"].AsBool(persistViewModeChanges);
    viewState = ReadPlacement(data["viewState"], viewState);
    viewAimState = ReadPlacement(data["viewAimState"], viewAimState);
    collisionOffset = static_cast<float>(data["collisionOffset"].AsDouble(collisionOffset));
    collisionUpdateFrequency =
        std::max(1, static_cast<int>(data["collisionUpdateFrequency"].AsInt(collisionUpdateFrequency)));
}

std::string zv_CameraViewSettings::PersistViewModeKey() const {
    return std::string(ProductName) + "." + std::to_string(static_cast<int>(gamePlayerView)) + ".viewmode";
}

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

void zv_CameraViewSettings::SetCurrentViewMode(MPlayerViewMode mode) {
    _remembered = mode;
    if (!persistViewModeChanges) return;
    PreferencesOf(_world).SetInt(PersistViewModeKey(), static_cast<int>(mode));
    PreferencesOf(_world).Save();
}

void zv_CameraViewSettings::ResetForNewMatch() {
    SetCurrentViewMode(MPlayerViewMode::FirstPerson);
    _remembered = MPlayerViewMode::None;
    PreferencesOf(_world).Remove(PersistViewModeKey());
    PreferencesOf(_world).Save();
}

void zv_PlayerCameraSwitcher::Bind(GameObject* body, GameObject& camera, GameObject* weaponCamera,
                                   std::vector<GameObject*> bodyParts, GameObject* arms, zv_CameraRay* ray) {
    _body = body;
    _camera = &camera;
    _weaponCamera = weaponCamera;
    _bodyParts = std::move(bodyParts);
    _arms = arms;
    _ray = ray;
    _eye = camera.LocalPosition();
    Log::Info("[TPV] Start: local player confirmed -> camera switcher active on {}",
              body ? body->Name() : camera.Name());
    _t = 1;
    isCollisioning = false;
    _aiming = false;
    const auto& settings = _world.Service<zv_CameraViewSettings>();
    playerViewMode = MPlayerViewMode::FirstPerson;
    if (settings.gamePlayerView != ZORVGamePlayerView::FirstPersonOnly &&
        settings.CurrentViewMode() == MPlayerViewMode::ThirdPerson) {
        playerViewMode = MPlayerViewMode::ThirdPerson;
        Prepare(playerViewMode);
        _camera->SetLocalPosition(_eye + Placement().GetViewPosition());
    }
}

void zv_PlayerCameraSwitcher::Unbind() {
    if (std::exchange(_seatForced, false)) {
        _world.Service<zv_CameraViewSettings>().SetCurrentViewMode(MPlayerViewMode::ThirdPerson);
    }
    _body = nullptr;
    _camera = _weaponCamera = nullptr;
    _bodyParts.clear();
    _arms = nullptr;
    _ray = nullptr;
}

const zv_TPViewData& zv_PlayerCameraSwitcher::Placement() const {
    const auto& settings = _world.Service<zv_CameraViewSettings>();
    return _aiming ? settings.viewAimState : settings.viewState;
}

void zv_PlayerCameraSwitcher::Prepare(MPlayerViewMode mode) {
    const bool third = mode == MPlayerViewMode::ThirdPerson;
    // The body that others see shows in third person; the weapon's own camera only in first.
    for (GameObject* part : _bodyParts) {
        if (part) part->SetActive(third);
    }
    if (_weaponCamera) _weaponCamera->SetActive(!third);
    if (_arms) _arms->SetActive(!third);
    if (_ray) _ray->ExtraRayDistance = third ? Placement().DistanceFromPlayer : 0;
}

void zv_PlayerCameraSwitcher::SwitchView() {
    SetViewMode(
        playerViewMode == MPlayerViewMode::ThirdPerson ? MPlayerViewMode::FirstPerson : MPlayerViewMode::ThirdPerson,
        false);
}

void zv_PlayerCameraSwitcher::SetViewMode(MPlayerViewMode mode, bool instant) {
    if (!_camera || mode == playerViewMode) return;
    playerViewMode = mode;
    _world.Service<zv_CameraViewSettings>().SetCurrentViewMode(mode);
    Log::Info("[TPV] SwitchView -> now {}", NameOf(mode));
    isCollisioning = false;
    const float duration = instant ? 0.02f : Placement().TransitionDuration;
    if (mode == MPlayerViewMode::ThirdPerson) {
        Prepare(mode);
        StartTransition(_eye + Placement().GetViewPosition(), duration);
    } else {
        // The body goes once the camera is back in the eyes.
        if (_ray) _ray->ExtraRayDistance = 0;
        StartTransition(_eye, duration);
    }
}

void zv_PlayerCameraSwitcher::EnterSeat(bool forceFirstPerson) {
    if (!forceFirstPerson || !IsThirdPerson()) return;
    SetViewMode(MPlayerViewMode::FirstPerson, false);
    _seatForced = true;
}

void zv_PlayerCameraSwitcher::LeaveSeat() {
    if (!std::exchange(_seatForced, false)) return;
    SetViewMode(MPlayerViewMode::ThirdPerson, false);
}

void zv_PlayerCameraSwitcher::OnAim(bool aiming) {
    if (_aiming == aiming) return;
    _aiming = aiming;
    if (!IsThirdPerson()) return;
    isCollisioning = false;
    if (_ray) _ray->ExtraRayDistance = Placement().DistanceFromPlayer;
    StartTransition(_eye + Placement().GetViewPosition(),
                    _world.Service<zv_CameraViewSettings>().viewAimState.TransitionDuration);
}

void zv_PlayerCameraSwitcher::StartTransition(Vec3 to, float duration) {
    _from = _camera->LocalPosition();
    _to = to;
    _t = 0;
    _duration = std::max(0.001f, duration);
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
        _t = std::min(1.f, _t + deltaTime / _duration);
        _camera->SetLocalPosition(Lerp(_from, _to, Ease(_t)));
        if (_t >= 1 && playerViewMode == MPlayerViewMode::FirstPerson) Prepare(MPlayerViewMode::FirstPerson);
    }
    if (IsThirdPerson() && settings.detectCameraCollision &&
        _world.Time().FrameCount % settings.collisionUpdateFrequency == 0) {
        CheckCollision();
    }
}

void zv_PlayerCameraSwitcher::CheckCollision() {
    GameObject* parent = _camera->Parent();
    if (!parent) return;
    const auto& settings = _world.Service<zv_CameraViewSettings>();
    const zv_TPViewData& placement = Placement();
    const Vec3 from = parent->TransformPoint(_eye);
    const Vec3 to = parent->TransformPoint(_eye + placement.GetViewPosition());
    const Vec3 direction = to - from;
    const float reach = (to - from).Length();
    if (reach <= 0.001f) return;
    RaycastHit hit;
    const LayerMask level = GameDataOf(_world).tagsAndLayersSettings.EnvironmentOnly;
    if (_world.Physics().SphereCast(from, settings.collisionOffset, direction / reach, reach, hit,
                                    {.Mask = level, .IgnoreTriggers = true})) {
        const float t = std::clamp(hit.Distance / reach, 0.f, 1.f);
        _camera->SetLocalPosition(parent->InverseTransformPoint(from + direction * t));
        // A wall stops every transition under way.
        _t = 1;
        isCollisioning = true;
    } else if (isCollisioning) {
        isCollisioning = false;
        StartTransition(_eye + placement.GetViewPosition(), placement.TransitionDuration);
    }
}

}  // namespace pelmix::shooter
