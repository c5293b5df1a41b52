/*
 * Places the vehicle camera every frame and keeps its field of view, shake and settings.
 * SetCarTarget takes the vehicle's rig, reads the starting angles and either starts a glide or
 * frees the camera at once; while Hold is set, no follow mode moves it. OnUpdate runs the shake
 * and zoom clocks, then the glide, the rear look or the Orbit and Look modes, while OnFixedUpdate
 * runs Follow and SmoothDampFixed. Most steps write their pose through SetCameraPose, which
 * carries the rig's camera point along. Disable drops the rig and hides the camera, so a new
 * SetCarTarget must come before it can show again.
 */
#include "shooter/vehicles/vehicle_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "shooter/core/camera_identity.h"
#include "shooter/engine/input.h"
#include "shooter/vehicles/vehicle_compat.h"

namespace pelmix::shooter {

namespace {

// An angle from 0 to 360 as -180 to 180.
float Wrap(float degrees) {
    // The remainder keeps the sign of the input, so a negative one needs a full turn added: -190
    // becomes 170, and 350 becomes -10.
    float wrapped = std::fmod(degrees, 360.f);
    if (wrapped < 0) wrapped += 360;
    return wrapped > 180 ? wrapped - 360 : wrapped;
}

// A quaternion and its negative are the same turn, so the sign of the dot is dropped to get the
// shorter angle. Nearly equal rotations give exactly 0, and the cap at 1 keeps rounding from
// pushing acos out of its range.
float AngleBetween(Quat a, Quat b) {
    const float dot = std::abs(Dot(a, b));
    return dot > 0.999999f ? 0 : 2 * std::acos(std::min(dot, 1.f)) * Rad2Deg;
}

}  // namespace

void zv_VehicleCameraRig::Init() {
    // Only the first call saves the poses. The camera moves its rig's points later, so saving
    // again at the next seat would take a moved pose for the resting one.
    if (_initialized) return;
    _initialized = true;
    if (CameraPosition) {
        _camPos = CameraPosition->LocalPosition();
        _camRot = CameraPosition->LocalRotation();
    }
    if (LookAtTarget) {
        _targetPos = LookAtTarget->LocalPosition();
        _targetRot = LookAtTarget->LocalRotation();
    }
}

Vec3 zv_VehicleCameraRig::TargetPosition() const {
    const GameObject* point = CameraPosition ? CameraPosition : LookAtTarget;
    return point ? point->Position() : Object().Position();
}

Quat zv_VehicleCameraRig::TargetRotation() const {
    const GameObject* point = CameraPosition ? CameraPosition : LookAtTarget;
    return point ? point->Rotation() : Object().Rotation();
}

float zv_VehicleCameraRig::GetDistanceBetweenCameraAndTarget() const {
    return LookAtTarget ? Distance(TargetPosition(), LookAtTarget->Position()) : 0;
}

float zv_VehicleCameraRig::GetDistanceBetweenCameraAnd(const GameObject& other) const {
    return Distance(TargetPosition(), other.Position());
}

void zv_VehicleCameraRig::ResetCameraPosition() {
    // Before Init there is no saved pose to go back to, so the points stay where they are.
    if (!_initialized) return;
    if (CameraPosition) {
        CameraPosition->SetLocalPosition(_camPos);
        CameraPosition->SetLocalRotation(_camRot);
    }
    if (LookAtTarget) {
        LookAtTarget->SetLocalPosition(_targetPos);
        LookAtTarget->SetLocalRotation(_targetRot);
    }
}

void zv_VehicleCamera::OnCreate() {
    headLook = &GetWorld().CreateObject("HeadLook", &Object());
    // As a child of the camera, the point keeps its 50 units ahead through every move and turn
    // without being updated.
    headLook->SetLocalPosition({0, 0, HeadLookDistance});
    CameraFollowType = zv_VehicleSettings::Of(GetWorld()).cameraFollowType;
    Disable();
    FieldOfView = _defaultFov = defaultCameraSettings.FieldOfView;
}

const zv_VehicleCameraSettings& zv_VehicleCamera::GetCameraSettings() const {
    return _override ? *_override : defaultCameraSettings;
}

// The settings are kept by pointer, not copied, so the caller's object must outlive its use here.
// Null brings the defaults back, and GlobalSettings as the type leaves the follow mode to the next
// source in GetCameraFollowType.
void zv_VehicleCamera::SetCameraSettings(const zv_VehicleCameraSettings* settings) {
    _override = settings;
    _overrideType = settings ? settings->CameraFollowType : VehicleCameraFollowType::GlobalSettings;
}

void AttachVehicleClientParts(World& world) {
    world.Service<zv_VehicleClientParts>().Camera = true;
}

zv_VehicleCamera* SeatedVehicleCamera(World& world) {
    if (auto* camera = world.FindComponent<zv_VehicleCamera>()) return camera;
    const auto& parts = world.Service<zv_VehicleClientParts>();
    if (!parts.Camera) return nullptr;
    // In the level's scene: it goes with the level and comes again at the next seat.
    auto& camera = world.CreateObject("VehicleCamera").AddComponent<zv_VehicleCamera>();
    camera.collisionMask = parts.CameraWalls;
    zv_CameraIdentity::Identify(camera.Object(), CameraDepth::Vehicle);
    // Made hidden; SetCarTarget shows it once there is a vehicle to look at.
    zv_CameraIdentity::Show(camera.Object(), false);
    return &camera;
}

void zv_VehicleCameraHolder::OnEnable() {
    auto* camera = GetWorld().FindComponent<zv_VehicleCamera>();
    if (!camera) return;
    camera->SetCameraSettings(&cameraSettings);
    camera->CameraFollowType = cameraFollowType;
    if (moveToPosition) camera->Object().SetPosition(Object().Position());
}

void zv_VehicleCameraHolder::OnDisable() {
    auto* camera = GetWorld().FindComponent<zv_VehicleCamera>();
    if (!camera) return;
    camera->SetCameraSettings(nullptr);
    camera->CameraFollowType = zv_VehicleSettings::Of(GetWorld()).cameraFollowType;
}

// The first source that names a real mode wins: the override's, then the default settings', then
// CameraFollowType. With both settings at GlobalSettings, a seat holder that set CameraFollowType
// to Orbit gets Orbit.
VehicleCameraFollowType zv_VehicleCamera::GetCameraFollowType() const {
    if (_overrideType != VehicleCameraFollowType::GlobalSettings) return _overrideType;
    const VehicleCameraFollowType own = defaultCameraSettings.CameraFollowType;
    return own != VehicleCameraFollowType::GlobalSettings ? own : CameraFollowType;
}

void zv_VehicleCamera::SetCarTarget(GameObject& car, GameObject* from) {
    zv_VehicleCameraRig* rig = car.GetComponentInChildren<zv_VehicleCameraRig>();
    if (!rig) {
        Log::Warning("Can't found camera rig references on child's.");
    } else {
        _rig = rig;
        rig->Init();
        // This comes before the angles, field of view and zoom index below, which are all read
        // through GetCameraSettings. A rig without custom settings leaves an override already set,
        // such as a seat holder's, in place.
        if (rig->customCameraSettings) SetCameraSettings(rig->customCameraSettings);
    }
    Hold = true;
    if (_rig) {
        // FollowCollision later compares against this distance to decide when a blocked camera may
        // move again.
        CameraTargetDistance =
            from ? _rig->GetDistanceBetweenCameraAnd(*from) : _rig->GetDistanceBetweenCameraAndTarget();
    }
    const Quat source = _rig && _rig->CameraPosition ? _rig->CameraPosition->Rotation() : Object().Rotation();
    const Vec3 euler = source.EulerAngles();
    if (_rig && _rig->LookAtTarget && GetCameraSettings().RelativeToVehicle) {
        const Vec3 target = _rig->LookAtTarget->Rotation().EulerAngles();
        // In relative mode the angles are offsets from the look target, brought to the short way
        // round: a camera at 10 degrees and a target at 350 give -340, which becomes 20.
        _yaw = Quat::Euler(0, Wrap(euler.y - target.y), 0);
        _pitch = Quat::Euler(Wrap(euler.x - target.x), 0, 0);
    } else {
        _yaw = Quat::Euler(0, euler.y, 0);
        _pitch = Quat::Euler(euler.x, 0, 0);
    }
    _defaultFov = FieldOfView = GetCameraSettings().FieldOfView;
    // Needs _defaultFov from the line above, since the zoom steps are measured from it.
    _zoomIndex = ClosestZoomStep(FieldOfView);
    _showing = true;
    zv_CameraIdentity::Show(Object(), true);
    if (_rig && from) {
        _gliding = true;
        _glide = 0;
        _glideFrom = from->Position();
        _glideFromRotation = from->Rotation();
        // Standing at the old camera's pose before the first update keeps the view from jumping
        // when the glide begins.
        Object().SetPose(_glideFrom, _glideFromRotation);
    } else {
        // With no glide there is nothing to wait for, so the modes may run from the next update.
        Hold = false;
    }
}

void zv_VehicleCamera::Disable() {
    _gliding = _zooming = false;
    _shakeTime = -1;
    _shakeRotation = Quat::Identity();
    // Leaves the rig's camera point where the camera last stood, which has to happen while _rig is
    // still set. SmoothDampFixed is left out because there the point is the fixed anchor the
    // camera chases, and moving it would shift the goal.
    if (_rig && _rig->CameraPosition && GetCameraFollowType() != VehicleCameraFollowType::SmoothDampFixed) {
        _rig->CameraPosition->SetPose(Object().Position(), Object().Rotation());
    }
    _rig = nullptr;
    _override = nullptr;
    _showing = false;
    zv_CameraIdentity::Show(Object(), false);
    _quickLook = false;
    Hold = Interrup = false;
}

// Sets Interrup while a wall is within FollowClearance, and then only turns the camera towards the
// target. Once the vehicle is at least CameraTargetDistance away the flag is cleared even beside
// the wall, so that Follow can catch up at the next fixed step. The vehicle's own colliders are
// ignored, or they would block the camera themselves.
void zv_VehicleCamera::FollowCollision(const GameObject& target) {
    const auto walls = GetWorld().Physics().OverlapSphere(Object().Position(), FollowClearance,
                                                          {.Mask = collisionMask, .Ignore = &_rig->Object().Root()});
    Interrup = !walls.empty();
    if (!Interrup) return;
    SetCameraPose(Object().Position(), Quat::LookRotation(target.Position() - Object().Position()));
    if (Distance(Object().Position(), target.Position()) >= CameraTargetDistance) Interrup = false;
}

void zv_VehicleCamera::SetActive(bool active) {
    // Showing needs a rig, but hiding always works. The rig is kept while hidden, so the same
    // vehicle can be shown again without SetCarTarget.
    if (active && !_rig) return;
    _showing = active;
    zv_CameraIdentity::Show(Object(), active);
}

void zv_VehicleCamera::AlignCameraRigToSeat(const GameObject& vehicle, const GameObject* seat) {
    if (!_rig) return;
    GameObject* point = _rig->CameraPosition;
    if (!seat || !point) return _rig->ResetCameraPosition();
    // Only the difference in heading counts, so a tilted vehicle doesn't tilt the camera point. A
    // seat facing 180 in a vehicle facing 0 swings a point at (0, 2, -6) to (0, 2, 6).
    const Quat turn = Quat::Euler(0, Wrap(seat->Rotation().EulerAngles().y - vehicle.Rotation().EulerAngles().y), 0);
    point->SetLocalPosition(turn * point->LocalPosition());
    point->SetLocalRotation(turn * point->LocalRotation());
    if (GameObject* target = _rig->LookAtTarget) {
        // The look target takes the seat's heading but keeps its own pitch and roll.
        Vec3 euler = target->Rotation().EulerAngles();
        euler.y = seat->Rotation().EulerAngles().y;
        target->SetRotation(Quat::Euler(euler.x, euler.y, euler.z));
    }
}

void zv_VehicleCamera::SetCameraPose(Vec3 position, Quat rotation) {
    Object().SetPose(position, rotation);
    if (_rig && _rig->CameraPosition) _rig->CameraPosition->SetPose(position, rotation);
}

// The deltas are scaled by sensitivity and the limits applied at once, so the angles can't build
// up beyond them: with a sensitivity of 0.5, a delta of 4 turns by 2 degrees.
void zv_VehicleCamera::Move(float yawDelta, float pitchDelta) {
    const float s = GetCameraSettings().GetSensitivity(touch);
    _yaw = _yaw * Quat::Euler(0, s * yawDelta, 0);
    _pitch = _pitch * Quat::Euler(s * pitchDelta, 0, 0);
    ApplyConstraints();
}

// Pulls _yaw and _pitch back by just the share that exceeds the limit. At a yaw of 60 with a limit
// of 45 the share is (60 - 45) / 60 = 0.25, and a quarter of the way back to zero leaves 45. The
// 0.0001 floor keeps a limit of 0 from dividing by zero.
void zv_VehicleCamera::ApplyConstraints() {
    const zv_VehicleCameraSettings& settings = GetCameraSettings();
    if (!_rig || !_rig->LookAtTarget) return;
    if (settings.RelativeToVehicle) {
        const float yaw = Wrap(_yaw.EulerAngles().y);
        const float pitch = Wrap(_pitch.EulerAngles().x);
        if (std::abs(yaw) > 0.0001f && std::abs(yaw) > settings.YawLimit) {
            _yaw = Slerp(_yaw, Quat::Identity(), (std::abs(yaw) - settings.YawLimit) / std::abs(yaw));
        }
        if (std::abs(pitch) > 0.0001f && std::abs(pitch) > settings.PitchLimit) {
            _pitch = Slerp(_pitch, Quat::Identity(), (std::abs(pitch) - settings.PitchLimit) / std::abs(pitch));
        }
        return;
    }
    // Without RelativeToVehicle the angles are in world space, so the limits are measured from the
    // target's present heading and pitch. As the vehicle turns, its limits turn too and drag the
    // view along.
    const Vec3 target = _rig->LookAtTarget->Rotation().EulerAngles();
    const Quat yawReference = Quat::Euler(0, target.y, 0);
    const Quat pitchReference = Quat::Euler(target.x, 0, 0);
    if (float angle = AngleBetween(yawReference, _yaw); angle > 0.0001f && angle > settings.YawLimit) {
        _yaw = Slerp(_yaw, yawReference, (angle - settings.YawLimit) / angle);
    }
    if (float angle = AngleBetween(pitchReference, _pitch); angle > 0.0001f && angle > settings.PitchLimit) {
        _pitch = Slerp(_pitch, pitchReference, (angle - settings.PitchLimit) / angle);
    }
}

// Casts from the look target backwards along the camera's own view, so the caller must set the new
// rotation first. Returns -1 when nothing is in the way; a wall 3 units off gives 2.88.
float zv_VehicleCamera::CollisionDistance() {
    if (!_rig || !_rig->LookAtTarget) return -1;
    const Vec3 from = _rig->LookAtTarget->Position();
    const Vec3 to = from - Object().Rotation() * Vec3::Forward() * GetCameraSettings().Distance;
    RaycastHit hit;
    if (GetWorld().Physics().Linecast(from, to, hit, {.Mask = collisionMask, .Ignore = &_rig->Object().Root()})) {
        return Distance(from, hit.Point) - WallGap;
    }
    return -1;
}

void zv_VehicleCamera::OrbitStep(float dt) {
    auto& input = GetWorld().Service<Input>();
    // Mouse Y is negated, so a positive movement lowers the pitch angle.
    Move(input.Axis("Mouse X"), -input.Axis("Mouse Y"));
    const zv_VehicleCameraSettings& settings = GetCameraSettings();
    // Only the vehicle's heading is taken as the base, so bumps and slopes don't rock an orbiting
    // view.
    const Quat base = settings.RelativeToVehicle ? Quat::Euler(0, _rig->LookAtTarget->Rotation().EulerAngles().y, 0)
                                                 : Quat::Identity();
    _targetRotation = base * _yaw * _pitch;
    // Each frame closes a share of the gap: at 60 frames a second and a Damping of 5 that is about
    // 0.083. The clamp stops a long frame from overshooting.
    const Quat rotation = Nlerp(Object().Rotation(), _targetRotation, Clamp01(dt * settings.Damping));
    // Set before the wall test, which reads the object's rotation to find its direction.
    Object().SetRotation(rotation);
    float distance = CollisionDistance();
    if (distance < 0) distance = settings.Distance;
    SetCameraPose(_rig->LookAtTarget->Position() + rotation * Vec3{0, 0, -distance}, rotation);
    ApplyShake();
}

void zv_VehicleCamera::LookStep() {
    auto& input = GetWorld().Service<Input>();
    const zv_VehicleCameraSettings& settings = GetCameraSettings();
    const float s = settings.GetSensitivity(touch);
    // The stored angles are clamped too, not just the result, so turning back answers at once
    // after pushing against a limit.
    _lookAngles.y = std::clamp(_lookAngles.y + input.Axis("Mouse X") * s, -settings.YawLimit, settings.YawLimit);
    _lookAngles.x = std::clamp(_lookAngles.x - input.Axis("Mouse Y") * s, -settings.PitchLimit, settings.PitchLimit);
    // The pitch is scaled by the smoothing and then held to its limit, so the camera never looks beyond it.
    const float pitch = std::clamp(_lookAngles.x * smoothing, -settings.PitchLimit, settings.PitchLimit);
    // The position is passed back unchanged: this mode turns the camera on the spot. With a
    // smoothing of 6 and a limit of 15, a stored pitch of 2 shows as 12, and one of 4 is held at
    // 15.
    SetCameraPose(Object().Position(), Quat::Euler(pitch, _lookAngles.y, 0));
    ApplyShake();
}

// Moves the camera ahead of the vehicle and turns it to look back. A wall in between brings the
// point to WallGap short of it, on the vehicle's side.
void zv_VehicleCamera::QuickLookStep(float dt) {
    const zv_VehicleCameraSettings& settings = GetCameraSettings();
    GameObject& target = *_rig->LookAtTarget;
    const Vec3 forward = target.Rotation() * Vec3::Forward();
    Vec3 point = target.Position() + forward * settings.Distance * std::max(settings.QuickLookDistanceMultiplier, 0.1f);
    RaycastHit hit;
    if (GetWorld().Physics().Linecast(target.Position(), point, hit,
                                      {.Mask = collisionMask, .Ignore = &_rig->Object().Root()})) {
        point = hit.Point - forward * WallGap;
    }
    const Quat look = Quat::LookRotation(-forward);
    // The exponential makes the approach the same at any frame rate: the gap left after a time t
    // is e^(-12t) of the old one, however many frames it took. At 60 frames a second about 0.18 of
    // it closes per frame.
    const Vec3 position = Lerp(Object().Position(), point, Clamp01(1 - std::exp(-QuickLookLerp * dt)));
    SetCameraPose(position, Slerp(Object().Rotation(), look, 1 - std::exp(-12 * dt)));
}

// A step is an amount taken off the default field of view, not a field of view itself. With a
// default of 60 and steps 0, 10 and 20, a view of 48 lies 12, 2 and 8 away, so index 1 wins. The
// earlier step wins a tie, and an empty list gives -1.
int zv_VehicleCamera::ClosestZoomStep(float fov) const {
    const auto& steps = GetCameraSettings().ZoomSteps;
    int best = -1;
    float nearest = 1e9f;
    for (size_t i = 0; i < steps.size(); ++i) {
        const float gap = std::abs(_defaultFov - steps[i] - fov);
        if (gap < nearest) {
            nearest = gap;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void zv_VehicleCamera::ZoomInput() {
    const auto& steps = GetCameraSettings().ZoomSteps;
    if (steps.empty()) return;
    const float wheel = GetWorld().Service<Input>().Axis("Mouse ScrollWheel");
    if (std::abs(wheel) < 0.01f) return;
    if (_zoomIndex < 0) _zoomIndex = ClosestZoomStep(FieldOfView);
    if (_zoomIndex < 0) return;
    // A positive wheel goes to the previous step and a negative one to the next. The clamp also
    // brings an index from a longer list, left by other settings, into the present one.
    const int next = std::clamp(_zoomIndex + (wheel > 0 ? -1 : 1), 0, static_cast<int>(steps.size()) - 1);
    // At either end of the list nothing changes, so further scrolling doesn't restart the
    // transition.
    if (next == _zoomIndex) return;
    _zoomIndex = next;
    SetZoom(_defaultFov - steps[static_cast<size_t>(next)], 0.25f);
}

// Starts from the present field of view, so a zoom that interrupts another goes on without a jump.
// The shortest duration is kept above zero because TickZoom divides by it.
void zv_VehicleCamera::SetZoom(const ZoomTransition& zoom) {
    _zooming = true;
    _zoomFrom = FieldOfView;
    _zoomTo = zoom.TargetZoom;
    _zoomProgress = 0;
    _zoomDuration = std::max(zoom.TransitionDuration, 0.0001f);
    _zoomCurve = zoom.Curve;
}

void zv_VehicleCamera::TickZoom(float dt) {
    if (!_zooming) return;
    const bool last = _zoomProgress > 1;
    _zoomProgress += dt / _zoomDuration;
    const float eased = Clamp01(_zoomCurve.Evaluate(_zoomProgress));
    FieldOfView = _zoomFrom + eased * (_zoomTo - _zoomFrom);
    if (last || _zoomProgress > 1) {
        // Ends exactly on the target, even when the curve doesn't finish at 1.
        FieldOfView = _zoomTo;
        _zooming = false;
    }
}

// A new shake replaces the running one. The random seeds make each shake different, and having two
// keeps pitch and yaw from moving together.
void zv_VehicleCamera::Shake(float duration, float amplitudeDeg, float frequency) {
    auto& chance = GetWorld().Chance();
    _seedX = static_cast<float>(chance.NextDouble()) * 10;
    _seedY = static_cast<float>(chance.NextDouble()) * 10;
    _shakeTime = 0;
    _shakeDuration = duration;
    _shakeAmplitude = amplitudeDeg;
    _shakeFrequency = frequency;
}

// While the time runs, noise from 0 to 1 is spread to -1 to 1 and scaled by a fade from 1 to 0;
// halfway through, the fade is 1 - 0.25 * 2 = 0.5. Afterwards the leftover turn eases to none, and
// only then does _shakeTime go to -1 and IsShaking turn false. A duration of 0 goes straight to
// the easing, so it never divides by zero.
void zv_VehicleCamera::TickShake(float dt) {
    if (_shakeTime < 0) return;
    if (_shakeTime < _shakeDuration) {
        const float u = _shakeTime / _shakeDuration;
        const float fade = 1 - u * u * (3 - 2 * u);
        const float pitch = fade * _shakeAmplitude * (2 * PerlinNoise(_seedY, _shakeTime * _shakeFrequency) - 1);
        const float yaw = fade * _shakeAmplitude * (2 * PerlinNoise(_seedX, _shakeTime * _shakeFrequency) - 1) * 0.9f;
        _shakeRotation = Quat::Euler(pitch, yaw, 0);
        _shakeTime += dt;
        return;
    }
    if (Angle(_shakeRotation, Quat::Identity()) > 0.01f) {
        _shakeRotation = Slerp(_shakeRotation, Quat::Identity(), 1 - std::exp(-20 * dt));
        return;
    }
    _shakeRotation = Quat::Identity();
    _shakeTime = -1;
}

// Turns the pose the current step has just set, so it must come after that. A turn too small to
// see is skipped.
void zv_VehicleCamera::ApplyShake() {
    if (Dot(_shakeRotation, Quat::Identity()) <= 0.999999f) {
        SetCameraPose(Object().Position(), Object().Rotation() * _shakeRotation);
    }
}

void zv_VehicleCamera::OnUpdate() {
    const float dt = GetWorld().Time().DeltaTime;
    // Both clocks run before the checks below, so a shake or zoom also ends while the camera is
    // hidden, held or without a vehicle.
    TickShake(dt);
    TickZoom(dt);
    if (!_showing || !_rig || !_rig->LookAtTarget) return;
    if (_gliding) {
        _glide += dt / std::max(TransitionDuration, 0.0001f);
        const float blend = TransitionCurve.Evaluate(Clamp01(_glide));
        // The end of the glide is read again every frame, so the camera arrives at the right place
        // on a moving vehicle.
        GameObject* point = _rig->CameraPosition ? _rig->CameraPosition : _rig->LookAtTarget;
        Object().SetPose(Slerp(_glideFrom, point->Position(), blend),
                         Slerp(_glideFromRotation, point->Rotation(), blend));
        if (_glide >= 1) {
            _gliding = false;
            // The vehicle may have turned since SetCarTarget read the angles, so they are taken
            // anew from the pose reached and held to the limits before Hold lets the modes run.
            const Vec3 euler = Object().Rotation().EulerAngles();
            _yaw = Quat::Euler(0, euler.y, 0);
            _pitch = Quat::Euler(euler.x, 0, 0);
            ApplyConstraints();
            Hold = false;
        }
        return;
    }
    // Held, the camera also ignores the zoom wheel and the rear look key.
    if (Hold) return;
    auto& input = GetWorld().Service<Input>();
    if (GetCameraSettings().AllowQuickRearLook) {
        if (input.Down(KeyCode::C)) _quickLook = true;
        if (input.Up(KeyCode::C)) _quickLook = false;
    }
    ZoomInput();
    // The rear look takes the place of any mode while the key is down; OnFixedUpdate stands aside
    // for it as well.
    if (_quickLook) return QuickLookStep(dt);
    switch (GetCameraFollowType()) {
        case VehicleCameraFollowType::Orbit: return OrbitStep(dt);
        case VehicleCameraFollowType::Look: return LookStep();
        // The other modes are moved in OnFixedUpdate, in step with the physics that moves the
        // vehicle.
        default: return;
    }
}

void zv_VehicleCamera::OnFixedUpdate() {
    if (!_showing || !_rig || !_rig->LookAtTarget || Hold || _quickLook || !_rig->CameraPosition) return;
    const float dt = GetWorld().Time().FixedDeltaTime;
    GameObject& target = *_rig->LookAtTarget;
    switch (GetCameraFollowType()) {
        case VehicleCameraFollowType::Follow: {
            if (!Interrup) {
                const Vec3 position =
                    Lerp(Object().Position(), _rig->CameraPosition->Position(), Clamp01(dt * smoothing));
                SetCameraPose(position, Quat::LookRotation(target.Position() - position));
                ApplyShake();
            }
            // Runs even while Interrup is set, since it is what clears it again.
            FollowCollision(target);
            return;
        }
        case VehicleCameraFollowType::SmoothDampFixed: {
            // The offset is turned with the look target, so it stays on the same side of the
            // vehicle whichever way that faces.
            const Vec3 goal = _rig->CameraPosition->Position() + target.Rotation() * GetCameraSettings().offset;
            const Vec3 position = SmoothDamp(Object().Position(), goal, _velocity, GetCameraSettings().Damping, dt);
            const Quat look = Quat::LookRotation(target.Rotation() * Vec3::Forward());
            // Sets the object directly rather than through SetCameraPose: the goal is read from
            // the rig's camera point, and moving that point with the camera would carry the goal
            // away at each step.
            Object().SetPose(position, Slerp(Object().Rotation(), look, GetCameraSettings().RotationDamping * dt));
            return;
        }
        default: return;
    }
}

}  // namespace pelmix::shooter
