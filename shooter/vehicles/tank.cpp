/*
 * Moves, aims, fires, sounds and draws a tracked tank, both on its driver's machine and on the
 * copies that follow it. Keys read each frame become throttle and steering, which the fixed step
 * turns into hull velocity or wheel torque; the wheels, bones and belts are then posed from the
 * resulting motion. On the driver's machine the turret turns its pivots towards the camera's aim
 * point or the gunner's mouse, and its yaw and pitch go out as look calls that the copies ease
 * towards. A shot travels as a call too, and the shell, flash, sound and recoil start where that
 * call is handled, so the shooter's own ammunition falls there and not at the key press.
 */
#include "shooter/vehicles/tank.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "shooter/core/camera_identity.h"
#include "shooter/core/utility_helper.h"
#include "shooter/engine/input.h"
#include "shooter/engine/scene.h"
#include "shooter/engine/sound.h"
#include "shooter/vehicles/effects.h"
#include "shooter/vehicles/vehicle_camera.h"
#include "shooter/vehicles/vehicle_sounds.h"
#include "shooter/vehicles/vehicle_wire.h"

namespace pelmix::shooter {

namespace {

constexpr float AimReach = 50;
constexpr int MuzzleFlashParticles = 40;
constexpr float ReferenceBrakeRpm = 150;
constexpr float TurnShare = 0.03f;
constexpr float WheelFollow = 50;
constexpr int Gears = 5;

// Degrees from `from` to `to` about a unit axis: from z to x about y gives 90. The lengths need
// not be 1, as they scale both arguments of atan2 alike. While `from` is perpendicular to the
// axis, whatever part of `to` lies along the axis drops out, so a yaw error ignores how high the
// target is.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    return std::atan2(Dot(axis, Cross(from, to)), Dot(from, to)) * Rad2Deg;
}

// Brings an angle into -180..180, both ends included: 350 becomes -10 and -190 becomes 170. fmod
// keeps the sign, so one correction either way is enough.
float Wrap180(float angle) {
    angle = std::fmod(angle, 360.f);
    if (angle > 180) angle -= 360;
    if (angle < -180) angle += 360;
    return angle;
}

}  // namespace

// The belt and the tracks.

void zv_CaterpillaMotion::UpdateMotion(World& world, float speed, float angular, bool isRightTrack) {
    // A server draws no belt, and tells of none.
    if (world.IsServer()) return;
    // Without a mesh the belt stands still, and the exchange keeps the warning to one for this
    // belt although the method runs at every fixed step.
    if (!HasMesh) {
        if (!std::exchange(warned, true)) Log::Warning("Track mesh has not been assigned yet!");
        return;
    }
    const float dt = world.Time().FixedDeltaTime;
    offset += moveGain * speed * dt * spinDirection;
    // A turn runs the two belts against each other: the same yaw rate is subtracted on the right
    // track and added on the left, on top of the common travel of the line before.
    offset += (isRightTrack ? -1.f : 1.f) * rotationFactor * angular * dt * spinDirection;
}

// Has to run before the first WheelUpdate, which puts each bone back on the local x and z stored
// here. The first wheel that has a collider becomes the reference whose rpm WheelStep reads for
// braking.
void zv_TankTrack::Init() {
    for (zv_TrackWheel& wheel : Wheels) {
        if (wheel.TrackBone) wheel.initBonePos = wheel.TrackBone->LocalPosition();
        if (!wheelReference && wheel.wheelCollider) wheelReference = wheel.wheelCollider;
    }
}

// Sets both torques together, so a step that drives also clears the brake of the step before, and
// the other way round.
void zv_TankTrack::UpdateTorques(float motorTorque, float brakeTorque) {
    for (zv_TrackWheel& wheel : Wheels) {
        if (!wheel.wheelCollider) continue;
        wheel.wheelCollider->MotorTorque = motorTorque;
        wheel.wheelCollider->BrakeTorque = brakeTorque;
    }
}

// Poses the wheels from their colliders, spins the models, lays the track bones under them and
// then moves the belt. It scales by the fixed step, so it belongs in the fixed update.
void zv_TankTrack::WheelUpdate(float angularY, float speed) {
    const float dt = GetWorld().Time().FixedDeltaTime;
    const float angularSpeed = angularSpinRatio * angularY;
    for (zv_TrackWheel& wheel : Wheels) {
        if (wheel.wheelCollider) {
            Vec3 position;
            Quat rotation;
            wheel.wheelCollider->GetWorldPose(position, rotation);
            // The first pose is taken as it is, because there is no earlier one to ease from.
            // Later ones follow by dt * 50, which at a step of 0.02 s is already the whole way; a
            // shorter step lags a little.
            wheel.currentPosition =
                wheel.placed ? Slerp(wheel.currentPosition, position, std::min(dt * WheelFollow, 1.f)) : position;
            wheel.placed = true;
            if (wheel.WheelModel) wheel.WheelModel->SetPosition(wheel.currentPosition);
        }
        if (wheel.WheelModel) {
            // Already multiplied by dt, so this is the turn of this one step and not a rate. Yaw
            // adds to one side's spin and takes from the other's, as with the belts.
            wheel.AngularVelocityMagnitude = ((isRightTrack ? -angularSpeed : angularSpeed) + speed) * spinRatio * dt;
            GameObject& model = *wheel.WheelModel;
            model.SetRotation(Quat::AngleAxis(wheel.AngularVelocityMagnitude, model.Right()) * model.Rotation());
        }
        if (wheel.TrackBone && wheel.wheelCollider) {
            GameObject& bone = *wheel.TrackBone;
            Vec3 at = bone.Position();
            // The underside of the wheel: a centre at 0.5 with a radius of 0.4 and no offset puts
            // the bone at 0.1.
            at.y = wheel.currentPosition.y - wheel.wheelCollider->Radius - trackVerticalOffset;
            bone.SetPosition(at);
            // The world height set above is kept, while local x and z return to their rest values;
            // otherwise the bone would slide along the track as the hull pitches or rolls.
            bone.SetLocalPosition({wheel.initBonePos.x, bone.LocalPosition().y, wheel.initBonePos.z});
        }
    }
    caterpillaMotion.UpdateMotion(GetWorld(), speed, angularY, isRightTrack);
}

// The drive.

Vec3 zv_Tank::LocalVelocity() const {
    // In the hull's own axes, so z is the speed along the track. A tank without a body counts as
    // standing still.
    RigidBody* body = Body();
    return body ? Object().InverseTransformDirection(body->Velocity()) : Vec3{};
}

Vec3 zv_Tank::LocalAngularVelocity() const {
    RigidBody* body = Body();
    return body ? Object().InverseTransformDirection(body->AngularVelocity()) : Vec3{};
}

// Chooses between two ways of driving: torque on wheel colliders, or velocities set straight on
// the body. Without a body nothing is set up, and the tracks are not initialised either.
void zv_TankController::OnStart() {
    RigidBody* body = Body();
    if (!body) return;
    body->SetCenterOfMass(centerOfMass);
    if (realWheels) {
        body->SetDrag(0);
    } else {
        body->SetDrag(2);
        // Changes the field itself, so a second run of this start would multiply it again.
        angularTorque *= 3;
        // One idle step works out the slope factor before the first input arrives.
        Move(0, 0);
    }
    for (zv_TankTrack* track : {leftTrack, rightTrack}) {
        if (track) track->Init();
    }
}

// Hands out the inputs that the last Move stored, with the body's velocity in world axes.
void zv_TankController::GetVehicleInput(float& acceleration, float& steering, Vec3& velocity) {
    acceleration = _vertical;
    steering = _horizontal;
    RigidBody* body = Body();
    velocity = body ? body->Velocity() : Vec3{};
}

// One fixed step of driving. The throttle ramps up in `_accumulate`, which has no sign; the input
// supplies the sign afterwards, so reversing the key flips the acceleration at once without
// ramping again.
void zv_TankController::Move(float vertical, float horizontal) {
    RigidBody* body = Body();
    if (!body) return;
    _vertical = vertical;
    _horizontal = horizontal;
    const float dt = GetWorld().Time().FixedDeltaTime;
    if (std::abs(vertical) > 0.05f) {
        // The slope factor here is the one from the previous step. Dividing by it makes the ramp
        // faster where the factor is small: at 0.5 it grows twice as fast as at 1. The bounds keep
        // the division away from zero.
        if (_accumulate < maxAcceleration)
            _accumulate += dt * accelerationStep / std::clamp(_verticalKoefficient, 0.1f, 1.f);
        _accumulate = std::min(_accumulate, maxAcceleration);
    } else {
        // Released, the ramp drains by 1 a second whatever accelerationStep is. What is left gives
        // a head start if the key is pressed again soon.
        _accumulate = std::max(_accumulate - dt, 0.f);
    }
    _currentAcceleration = _accumulate * _vertical;
    _rotation = angularTorque * rotationSpeedQualifier * _horizontal;
    GroundStep();
    // The pull is scaled by the drag that OnStart chose: with real wheels that is 0 and the term
    // vanishes, without them it is 2 and doubles `gravity`.
    if (gravity > 0) body->AddForce(Vec3{0, -1, 0} * gravity * body->Drag(), ForceMode::Acceleration);
}

// Dereferences the body unchecked and relies on Move having tested it, and on `_rotation` and
// `_currentAcceleration` being fresh from this step.
void zv_TankController::GroundStep() {
    RigidBody& body = *Body();
    const float dt = GetWorld().Time().FixedDeltaTime;
    // Turning in place, it creeps.
    if (std::abs(_rotation) > 0.1f && std::abs(_currentAcceleration) < 0.05f) _currentAcceleration = 0.1f;
    const Vec3 local = LocalVelocity();
    // The velocity asked for, in world axes: sideways motion is dropped, so the tracks do not
    // slide, the hull's own vertical part is kept and the forward part is the ramped throttle.
    const Vec3 wanted =
        Object().TransformDirection({0, local.y, std::abs(_currentAcceleration) > 0.05f ? _currentAcceleration : 0});
    const float angle =
        wanted.SqrLength() > 0 ? std::acos(std::clamp(Dot(wanted.Normalized(), Vec3::Up()), -1.f, 1.f)) : 0;
    // The cosine is 0 on the level, positive uphill and negative downhill, so climbing slows the
    // tank. With an offset of 0.9, a climb at 30 degrees is 60 from the vertical and gives 0.9 -
    // 0.25 = 0.65.
    _verticalKoefficient = std::clamp(KoefficientOffset - 0.5f * std::cos(angle), 0.4f, 1.f);
    if (realWheels) {
        WheelStep();
    } else {
        // The world's vertical speed stays the body's own, so that falling is still left to the
        // physics.
        body.SetVelocity({wanted.x * _verticalKoefficient, body.Velocity().y, wanted.z * _verticalKoefficient});
    }
    // Below this the yaw rate is not touched, and the body's own spin carries on.
    if (std::abs(_rotation) > 0.1f) {
        const Vec3 spin = LocalAngularVelocity();
        // Steering flips at full reverse, where the keys give exactly -1; a partial reverse such
        // as -0.5 would still steer as if going forward.
        const float yaw = (_vertical > -1 ? _rotation : -_rotation) * TurnShare;
        body.SetAngularVelocity(Object().TransformDirection({spin.x, yaw, spin.z}) * _verticalKoefficient);
    }
    // Full at a fifth of the top speed: a tenth of it gives 0.1 / 0.2 = 0.5. The factor then
    // closes on that by dt * 5, a tenth of the gap at a step of 0.02 s, so the engine's revs do
    // not jump.
    const float target = Clamp01((std::abs(_movingSpeed / topSpeed)) / (1.f / Gears));
    _gearFactor += (target - _gearFactor) * Clamp01(dt * 5);
    _revs = _gearFactor * m_RevRangeBoundary;
}

// Decides between torque and brake for both tracks. Throttle below the top speed drives, even
// against the present motion; coasting, or being at top speed, comes to the braking branch.
void zv_TankController::WheelStep() {
    _currentTorque = 0;
    const float vz = LocalVelocity().z;
    _movingSpeed = vz;
    const double now = GetWorld().Time().Time;
    const bool driving = std::abs(_currentAcceleration) > 0.1f;
    // The last moment at which the throttle agreed with the direction of travel. The coasting time
    // before the brake comes on counts from here.
    if (driving && (_currentAcceleration >= 0) == (vz >= 0)) _lastBreak = now;
    float brake = 0;
    if (driving && std::abs(vz) < topSpeed) {
        // Extra torque by the tilt of the nose, up or down alike: a forward y of 0.2 gives 1.6
        // times, and from 0.5, a slope of 30 degrees, it stays at 2.5.
        _currentTorque = _currentAcceleration * torque * std::min(std::abs(Object().Forward().y) * 3 + 1, 2.5f);
    } else {
        const WheelCollider* reference = leftTrack ? leftTrack->wheelReference : nullptr;
        // The left track's reference wheel speaks for both sides. When it spins too fast the brake
        // comes at once; otherwise it waits until transmissionSwitch seconds have passed since the
        // throttle last agreed with the motion.
        const bool spinning = reference && std::abs(reference->Rpm()) > ReferenceBrakeRpm;
        if (spinning || now - _lastBreak >= transmissionSwitch) brake = torque * BrakeKoefficient;
    }
    for (zv_TankTrack* track : {leftTrack, rightTrack}) {
        if (track) track->UpdateTorques(_currentTorque, brake);
    }
}

// For the machine that simulates the hull: the motion comes from the body itself. Copies pass
// their own figures to the other overload.
void zv_TankController::UpdateWheelPoses() {
    UpdateWheelPoses(LocalVelocity(), LocalAngularVelocity().y);
}

void zv_TankController::UpdateWheelPoses(Vec3 localVelocity, float angularY) {
    // Grows with the square of the speed and keeps the sign of z: 3 forward gives 9, 3 backward
    // gives -9.
    const float speed = localVelocity.Length() * localVelocity.z;
    for (zv_TankTrack* track : {leftTrack, rightTrack}) {
        if (track) track->WheelUpdate(angularY, speed);
    }
}

// The turret.

void zv_TankTurret::OnStart() {
    // Pivots may report 350 where the limits speak of -10, so the stored targets start wrapped.
    // The barrel's pass through BarrelEuler as well, and from then on a positive stored pitch
    // lowers the barrel on either kind of model.
    const auto wrapped = [](Vec3 angles) { return Vec3{Wrap180(angles.x), Wrap180(angles.y), Wrap180(angles.z)}; };
    if (turretPivot) turretLocalEulerAngles = wrapped(turretPivot->LocalEulerAngles());
    if (cannonPivot) cannonLocalEulerAngles = BarrelEuler(wrapped(cannonPivot->LocalEulerAngles()));
}

// Its own inverse, so the same call converts from the pivot to the stored angles and back. Each
// read or write of the cannon pivot's Euler angles here goes through it once; a second pass would
// undo the first.
Vec3 zv_TankTurret::BarrelEuler(Vec3 angles) const {
    if (upAxis == UpAxis::ZIsUp) angles.x = -angles.x;
    return angles;
}

Vec3 zv_TankTurret::LookAxis(const GameObject& pivot) const {
    return upAxis == UpAxis::ZIsUp ? pivot.Up() : pivot.Forward();
}

// What the showing vehicle camera looks at, or else a point straight ahead of the turret. That
// fallback makes the yaw error 0, so the turret holds still instead of swinging to some default.
Vec3 zv_TankTurret::AimPoint() const {
    auto* camera = GetWorld().FindComponent<zv_VehicleCamera>();
    if (camera && camera->headLook && camera->Showing()) return camera->headLook->Position();
    const GameObject& from = turretPivot ? *turretPivot : Object();
    return from.Position() + LookAxis(from) * AimReach;
}

// The gunner's eye comes first while it is on. Null when neither view shows, which callers must
// allow for.
const GameObject* zv_TankTurret::CurrentCamera() const {
    if (interiorCamera && interiorCamera->Active && interiorCamera->cameraReference) {
        return interiorCamera->cameraReference;
    }
    const auto* camera = GetWorld().FindComponent<zv_VehicleCamera>();
    return camera && camera->Showing() ? &camera->Object() : nullptr;
}

// Stores the full error in degrees in `angleYDelta`, which TurretRotation turns by; the clamped
// return value serves as a test for having anything to do. The error is measured from the pivot as
// it stands, not from the stored target.
float zv_TankTurret::TurretAxisControl() {
    if (!turretPivot) return angleYDelta = 0;
    // About the pivot's up axis, which is its forward one on a model with z up.
    const Vec3 about = upAxis == UpAxis::ZIsUp ? turretPivot->Forward() : turretPivot->Up();
    angleYDelta = SignedAngle(LookAxis(*turretPivot), AimPoint() - turretPivot->Position(), about);
    return std::clamp(angleYDelta, -1.f, 1.f);
}

float zv_TankTurret::CannonAxisControl() {
    if (!cannonPivot) return angleXDelta = 0;
    // Measured from the muzzle when there is one, since that is where the shell starts.
    const Vec3 from = firePoint ? firePoint->Position() : cannonPivot->Position();
    // About the negated right axis on a model with z up, so that a positive error lowers either barrel.
    const Vec3 about = upAxis == UpAxis::ZIsUp ? -cannonPivot->Right() : cannonPivot->Right();
    angleXDelta = SignedAngle(LookAxis(*cannonPivot), AimPoint() - from, about);
    return std::clamp(angleXDelta, -1.f, 1.f);
}

// The stored angles are the target and the pivot follows them, so with smoothing the model lags
// behind what TurretYaw and BarrelPitch report.
void zv_TankTurret::Apply(GameObject& pivot, Vec3 angles, float dt, bool smooth) const {
    const Quat target = Quat::Euler(angles);
    pivot.SetLocalRotation(smooth ? Slerp(pivot.LocalRotation(), target, Clamp01(dt * smoothness)) : target);
}

void zv_TankTurret::SetTurretYaw(float yaw) {
    (upAxis == UpAxis::ZIsUp ? turretLocalEulerAngles.z : turretLocalEulerAngles.y) = yaw;
}

void zv_TankTurret::TurretRotation(float dt) {
    if (!turretPivot) return;
    if (std::abs(TurretAxisControl()) < 1e-6f) return;
    const float step = turnRate * turretRotationSpeedQualifier * dt;
    // Turns by the error but at most one step: with a step of 3 degrees an error of 10 moves 3,
    // and an error of 2 moves 2 without overshooting.
    float yaw = TurretYaw() + std::clamp(angleYDelta, -step, step);
    // At a limit the turret stops, however far the view turns on.
    if (limitHorizontalRotation) yaw = horizontalAngles.Clamp(yaw);
    SetTurretYaw(yaw);
    // The inversion is applied on the way to the pivot; the stored yaw keeps its sign, and
    // SetAngles on the copies repeats the same conversion.
    Apply(*turretPivot, invertOrientation ? -turretLocalEulerAngles : turretLocalEulerAngles, dt, smoothMovement);
}

void zv_TankTurret::CannonRotation(float dt) {
    if (!cannonPivot) return;
    float a = CannonAxisControl();
    // From one degree of error upwards the barrel moves at cannonSpeed, never past the target;
    // below one degree it takes the rest in one step. At a speed of 30 and a frame of 0.02 s, an
    // error of 10 moves 0.6.
    a = std::abs(a) >= 1 ? std::clamp(a * cannonSpeed * dt, -std::abs(angleXDelta), std::abs(angleXDelta))
                         : angleXDelta;
    float pitch = cannonLocalEulerAngles.x + a;
    if (pitch > 180) pitch -= 360;
    cannonLocalEulerAngles.x = verticalClamp.Clamp(pitch);
    Apply(*cannonPivot, BarrelEuler(cannonLocalEulerAngles), dt, smoothMovement);
    // Updated after the pivot has moved, so the mark shows where the barrel points now, which may
    // trail the aim point.
    auto& crosshair = GetWorld().Service<zv_TankCrosshair>();
    crosshair.Active = true;
    crosshair.BarrelPoint =
        barrelLookAt ? barrelLookAt->Position() : cannonPivot->Position() + LookAxis(*cannonPivot) * AimReach;
}

void zv_TankTurret::SwitchCameraView() {
    if (!interiorCamera) return;
    auto* camera = GetWorld().FindComponent<zv_VehicleCamera>();
    auto& crosshair = GetWorld().Service<zv_TankCrosshair>();
    // The state being entered, taken before the switch. The vehicle camera and the dynamic
    // crosshair get its opposite, so the two views swap together.
    const bool gunner = !interiorCamera->Active;
    interiorCamera->SetActive(gunner);
    if (camera) {
        camera->SetActive(!gunner);
        // Back outside, the camera takes the turret's own settings again.
        auto* rig = Object().GetComponentInChildren<zv_VehicleCameraRig>();
        if (!gunner && rig && rig->customCameraSettings) camera->SetCameraSettings(rig->customCameraSettings);
    }
    crosshair.SetActive(zv_TankCrosshair::CrosshairType::Dynamic, !gunner);
}

// For copies: takes the driver's yaw and pitch as new targets and always eases towards them,
// whatever smoothMovement says, since looks arrive far less often than steps.
void zv_TankTurret::SetAngles(float yaw, float pitch, float dt) {
    SetTurretYaw(yaw);
    cannonLocalEulerAngles.x = verticalClamp.Clamp(pitch);
    // The driver's pivot stands at his targets as his turret applies them, so this one is turned the same way.
    if (turretPivot)
        Apply(*turretPivot, invertOrientation ? -turretLocalEulerAngles : turretLocalEulerAngles, dt, true);
    if (cannonPivot) Apply(*cannonPivot, BarrelEuler(cannonLocalEulerAngles), dt, true);
}

// For the gunner's view: sets the pivots at once, without easing or limits, so the caller clamps
// beforehand. The angles come in the turret pivot's own sense, hence the inversion when they are
// stored.
void zv_TankTurret::SetPivotAngles(Vec3 turretAngles, Vec3 cannonAngles) {
    if (turretPivot) turretPivot->SetLocalEulerAngles(turretAngles);
    if (cannonPivot) cannonPivot->SetLocalEulerAngles(BarrelEuler(cannonAngles));
    // The targets the pivots now stand at: the gunner's turn is what the others see, and where aiming resumes.
    turretLocalEulerAngles = invertOrientation ? -turretAngles : turretAngles;
    // The gunner's yaw adds up without end, so 370 is stored and sent as 10.
    SetTurretYaw(Wrap180(TurretYaw()));
    cannonLocalEulerAngles = cannonAngles;
}

void zv_TankTurret::OnUpdate() {
    if (!vehicleManager || vehicleManager->vehiclePlayerState != VehicleLocalPlayerState::PlayerIn ||
        !vehicleManager->IsNetworkAuthority()) {
        return;
    }
    // The interior camera sets the pivots itself meanwhile; aiming here as well would pull them
    // back towards the other camera's point.
    if (interiorCamera && interiorCamera->Active) return;
    const float dt = GetWorld().Time().DeltaTime;
    TurretRotation(dt);
    CannonRotation(dt);
}

// The cannon and its shell.

void zv_TankCannon::OnStart() {
    _bulletLeft = ammunition;
    // The rest position that every recoil returns to, read before any shot has moved the barrel.
    if (turret && turret->cannonPivot) barrelOriginPosition = turret->cannonPivot->LocalPosition();
}

// Kick back, return, then the reload sound after a pause. It starts from where the barrel is now,
// so a shot that interrupts an earlier recoil does not make it jump.
Routine zv_TankCannon::DoBarrelRecoil() {
    GameObject* barrel = turret ? turret->cannonPivot : nullptr;
    if (!barrel) co_return;
    const Vec3 from = barrel->LocalPosition();
    for (double progress = 0; progress < 1;) {
        progress += GetWorld().Time().DeltaTime / KickSeconds;
        // Progress may pass 1 on a long frame; the cap makes the last step land exactly on the
        // kickback position.
        barrel->SetLocalPosition(Slerp(from, barrelKickbackPosition, static_cast<float>(std::min(progress, 1.0))));
        co_await NextFrame();
    }
    for (double progress = 0; progress < 1;) {
        progress += GetWorld().Time().DeltaTime * ReturnRate;
        barrel->SetLocalPosition(
            Slerp(barrelKickbackPosition, barrelOriginPosition, static_cast<float>(std::min(progress, 1.0))));
        co_await NextFrame();
    }
    co_await WaitSeconds(ReloadDelay);
    if (PlayAudioClip(reloadSound, 1)) ++ReloadsPlayed;
}

// Takes over the barrel's one source, replacing its clip and pitch. Returns whether a sound was
// started, which the recoil counts.
bool zv_TankCannon::PlayAudioClip(const ClipPtr& clip, float pitch) {
    if (!barrelSource || !clip) return false;
    barrelSource->Pitch = pitch;
    barrelSource->SetClip(clip);
    barrelSource->Play();
    return true;
}

void zv_TankCannon::TryToFire() {
    if (!vehicleManager || !vehicleManager->IsLocalPlayerInside()) return;
    // Shells are tested first, so an empty cannon does not touch the fire clock. The count itself
    // falls in RpcTankFire.
    if (_bulletLeft < 1 || !_fireClock.TryFire(GetWorld().Time().Time, fireRate)) return;
    GameObject& muzzle = turret && turret->firePoint ? *turret->firePoint : Object();
    Vec3 direction = muzzle.Forward();
    Quat rotation = muzzle.Rotation();
    const GameObject* view = turret ? turret->CurrentCamera() : nullptr;
    if (fireTargetMode == FireTargetMode::CameraTarget && view) {
        // The shell leaves the muzzle for what the centre of the view meets; past all reach, along the barrel.
        RaycastHit hit;
        if (GetWorld().Physics().Raycast(view->Position(), view->Forward(), CameraReach, hit,
                                         {.Mask = hittableLayers, .IgnoreTriggers = true, .Ignore = &Object()})) {
            // `direction` is the view's line and goes out with the call, while `rotation` runs
            // from the muzzle to the point that was hit; the shell flies by the rotation.
            direction = view->Forward();
            rotation = Quat::LookRotation(hit.Point - muzzle.Position(), Vec3::Up());
        }
    }
    auto& network = zv_VehicleNetwork::Of(GetWorld());
    IVehicleLink* link = network.Link();
    const int32_t actor = link ? link->LocalViewId() : -1;
    if (!network.IsActive() || !vehicleManager->Registered) {
        // Without the network the shot is handled here directly. The actor is then this machine's
        // own view, or -1 without a link, and both count as local.
        return RpcTankFire(muzzle.Position(), direction, rotation, actor);
    }
    PropertyTable shot;
    WriteVector3(shot, "d", direction);
    WriteQuaternion(shot, "q", rotation);
    shot.Set("actor", actor);
    WriteVector3(shot, "p", muzzle.Position());
    // Every machine starts the shell at that muzzle point on hearing it, this one too.
    network.SendVehicleRpc(*vehicleManager, VehicleCall::TankFire, std::move(shot));
}

void zv_TankCannon::LaunchShell(GameObject& shell, bool local, int32_t actorViewID) {
    auto* projectile = shell.GetComponent<zv_TankProjectile>();
    if (!projectile) projectile = &shell.AddComponent<zv_TankProjectile>();
    // The speed is the impulse over the mass: 500 on a shell of 10 gives 50. Without a body the
    // mass counts as 1, and the floor keeps a mass of 0 from dividing by zero.
    auto* body = shell.GetComponent<RigidBody>();
    BulletData data;
    // Marks the shells of other machines' shots, so the projectile can tell them from this
    // player's own.
    data.isNetwork = !local;
    data.Damage = maxDamage;
    data.WeaponName = vehicleManager ? vehicleManager->VehicleName : "Tank";
    data.Position = Object().Position();
    data.ActorViewID = actorViewID;
    data.ZORVActor = VehicleGunner(GetWorld(), actorViewID);
    data.Range = data.ImpactForce = explosionRadius;
    data.WeaponID = VehicleFigures::TankWeaponId;
    // The impulse along the shell's own forward axis, as a change of its speed.
    data.Speed = shellVelocity / std::max(body ? body->Mass() : 1.f, 0.001f);
    projectile->InitProjectile(data);
}

// Plays one shot on the machine that handles the call. The ammunition and the camera shake belong
// to the shooter's machine alone; the shell, flash, sound and recoil happen for everyone's shots.
void zv_TankCannon::RpcTankFire(Vec3 point, Vec3 direction, Quat rotation, int32_t actorViewID) {
    IVehicleLink* link = zv_VehicleNetwork::Of(GetWorld()).Link();
    // Without a network every shot is this machine's own.
    const bool local = !link || actorViewID == link->LocalViewId();
    ++ShotsFired;
    if (local) --_bulletLeft;
    (void)direction;
    // Without a shell template the shot is only seen and heard.
    if (GameObject* shell = Instantiate(GetWorld(), shellPrefab, point, rotation))
        LaunchShell(*shell, local, actorViewID);
    if (fireFx) {
        fireFx->Playing = true;
        fireFx->Emit(MuzzleFlashParticles);
    }
    if (local) {
        if (auto* camera = GetWorld().FindComponent<zv_VehicleCamera>()) camera->Shake(0.4f, 0.6f, 50);
    }
    // Each shot its own sound, over the last one's, at the barrel's distances.
    GameObject* barrel = turret ? turret->cannonPivot : nullptr;
    const Vec3 at = barrel ? barrel->Position() : Object().Position();
    if (GameObject* sound = zv_UtilityHelper::PlayClipAtPoint(GetWorld(), shotSound, at, 1, barrelSource)) {
        sound->GetComponent<SoundSource>()->Pitch = static_cast<float>(GetWorld().Chance().NextDouble(0.95, 1.1));
    }
    if (recoilForce != 0 && barrel) {
        if (RigidBody* hull = Object().GetComponent<RigidBody>()) {
            // Along the barrel pivot's forward axis on a model with z up, against it on one with y up.
            const bool zUp = turret->upAxis == zv_TankTurret::UpAxis::ZIsUp;
            // Applied at the barrel and not at the centre of mass, so the shot also rocks the
            // hull.
            hull->AddForceAtPosition((zUp ? barrel->Forward() : -barrel->Forward()) * recoilForce, at,
                                     ForceMode::Impulse);
        }
    }
    // Two recoil routines at once would both move the barrel, so the older one ends first.
    if (_recoil) StopRoutine(_recoil);
    _recoil = StartRoutine(DoBarrelRecoil());
}

// Removes a shell that is still there once its lifetime has passed.
void zv_TankProjectile::OnUpdate() {
    if (GetWorld().Time().Time - instanceTime > Lifetime) GetWorld().Destroy(Object());
}

// The driver's keys.

float zv_TankController::Accelerate(float oldSpeed, float newSpeed, float step, float inertionRatio, bool,
                                    float frameTime) const {
    // Easing back means moving towards zero without crossing it; turning means crossing to the
    // other sign. The two never hold together, so at most one of the factors slows the change.
    const bool easingBack = (oldSpeed < newSpeed && newSpeed <= 0) || (0 <= newSpeed && newSpeed < oldSpeed);
    const bool turning = (newSpeed > 0 && oldSpeed < 0) || (newSpeed < 0 && oldSpeed > 0);
    const float rate =
        step * (easingBack ? inertionRatio : 1.f) * (turning ? yAxisChangingDirectionInertion : 1.f) * frameTime;
    // Snaps to the target when it is within one step, so the value never swings around it. With a
    // step of 2, an inertia of 0.5 and 0.1 s, going from 0.8 to 0 moves 0.1, to 0.7.
    if (std::abs(newSpeed - oldSpeed) <= rate) return newSpeed;
    return oldSpeed + (newSpeed > oldSpeed ? rate : -rate);
}

void zv_TankInput::OnDisable() {
    // Out of the seat, out of the gunner's view.
    if (tankTurret && tankTurret->interiorCamera && tankTurret->interiorCamera->Active) {
        tankTurret->interiorCamera->SetActive(false);
    }
}

// Keys are read each frame, because a press lasting one frame could fall between two fixed steps.
// Opposite keys cancel to 0.
void zv_TankInput::OnUpdate() {
    auto& input = GetWorld().Service<Input>();
    horizontal = (input.Held(KeyCode::D) ? 1.f : 0.f) - (input.Held(KeyCode::A) ? 1.f : 0.f);
    vertical = (input.Held(KeyCode::W) ? 1.f : 0.f) - (input.Held(KeyCode::S) ? 1.f : 0.f);
    // Held and not pressed: the cannon's own clock and ammunition decide which of these calls
    // fires.
    if (tankCannon && input.Held(KeyCode::Mouse0)) tankCannon->TryToFire();
    // V switches between the vehicle camera and the gunner's view.
    if (tankTurret && input.Down(KeyCode::V)) tankTurret->SwitchCameraView();
    if (tankTurret && input.Down(KeyCode::Mouse1)) {
        if (auto* camera = GetWorld().FindComponent<zv_VehicleCamera>()) {
            // `isAiming` still holds the old state here and is flipped afterwards, so true means
            // that this click ends the zoom.
            isAiming ? camera->ResetZoom(0.5f) : camera->SetZoom(tankTurret->aimZoom, tankTurret->transitionDuration);
        }
        isAiming = !isAiming;
    }
}

void zv_TankInput::OnFixedUpdate() {
    // Move scales by the fixed step, so it is called from here with the keys of the latest frame.
    if (tankController) tankController->Move(vertical, horizontal);
}

// With real wheels the raw key is passed on. Otherwise each call advances the easing by one frame,
// so it should be called once a frame.
float zv_TankInput::YAxisAcceleration() {
    if (!tankController || tankController->realWheels) return vertical;
    yAxisAcceleration = tankController->Accelerate(yAxisAcceleration, vertical, tankController->yAxisAccelerationStep,
                                                   tankController->yAxisInertion, false, GetWorld().Time().DeltaTime);
    return yAxisAcceleration;
}

float zv_TankInput::XAxisAcceleration() {
    if (!tankController || tankController->realWheels) return horizontal;
    xAxisAcceleration = tankController->Accelerate(xAxisAcceleration, horizontal, tankController->xAxisAccelerationStep,
                                                   tankController->xAxisInertion, true, GetWorld().Time().DeltaTime);
    return xAxisAcceleration;
}

// The state of the tank on every machine.

void zv_TankSyncer::ApplyNetworkLook(float yaw, float pitch) {
    netTurretYaw = yaw;
    netBarrelPitch = pitch;
}

// Splits by authority: the driver's side poses its tracks from the body and reports its look, a
// copy poses them from reported motion and follows the look.
void zv_TankSyncer::OnFixedUpdate() {
    if (!tankController || !vehicleManager) return;
    const float dt = GetWorld().Time().FixedDeltaTime;
    if (vehicleManager->IsNetworkAuthority()) {
        tankController->UpdateWheelPoses();
        // Forgets the copy's last rotation, so that if authority moves elsewhere the first step as
        // a copy does not read the whole turn since then as one step's yaw.
        _hasLast = false;
        auto& network = zv_VehicleNetwork::Of(GetWorld());
        if (!tankTurret || !network.IsActive() ||
            vehicleManager->vehiclePlayerState != VehicleLocalPlayerState::PlayerIn) {
            return;
        }
        // The driver's hull icon: the hull's heading against his view.
        auto& state = GetWorld().Service<zv_TankStateUI>();
        state.Shown = true;
        if (auto* camera = GetWorld().FindComponent<zv_VehicleCamera>()) {
            const bool gunner = tankTurret->interiorCamera && tankTurret->interiorCamera->Active &&
                                tankTurret->interiorCamera->cameraReference;
            const Vec3 view =
                gunner ? tankTurret->interiorCamera->cameraReference->Forward() : camera->Object().Forward();
            state.HullAngle = zv_TankStateUI::AngleOf(view, Object().Forward());
        }
        _lookTimer += dt;
        // Steps of 0.02 s make a tenth of a second five at a time, however the floats round.
        if (_lookTimer + 1e-4f < LookInterval) return;
        // Subtracts the interval instead of clearing the timer, so the remainder carries over and
        // the rate holds at ten a second, under the 20 that the server's book passes.
        _lookTimer -= LookInterval;
        PropertyTable look;
        look.Set("ty", tankTurret->TurretYaw());
        look.Set("bp", tankTurret->BarrelPitch());
        network.SendVehicleRpc(*vehicleManager, VehicleCall::TankLook, std::move(look));
        return;
    }
    // A copy: its velocity as the driver reported it, its yaw rate from its kinematic turn.
    const Quat rotation = Object().Rotation();
    float yawRate = 0;
    // The wrap keeps a turn through north small: from 359 to 1 is 2 degrees and not -358, which
    // over 0.02 s is about 1.75 radians a second.
    if (_hasLast && dt > 0) yawRate = Wrap180(rotation.EulerAngles().y - _lastRotation.EulerAngles().y) * Deg2Rad / dt;
    _lastRotation = rotation;
    _hasLast = true;
    tankController->UpdateWheelPoses(Object().InverseTransformDirection(vehicleManager->Velocity), yawRate);
    if (tankTurret) tankTurret->SetAngles(netTurretYaw, netBarrelPitch, dt);
}

// The gunner's view.

void zv_TankInteriorCamera::SetActive(bool active) {
    Active = active;
    // The gunner's eye is a camera of the match while his view is on.
    if (cameraReference) zv_CameraIdentity::ShowAs(*cameraReference, CameraDepth::Interior, active);
    // Entering the view copies the present angles of the turret and barrel, so the gunner begins
    // where they point instead of where he last left them.
    if (!active || !tankTurret) return;
    if (tankTurret->turretPivot) turretRotation = tankTurret->turretPivot->LocalEulerAngles();
    cannonRotation = tankTurret->CannonLocalEulerAngles();
}

void zv_TankInteriorCamera::OnUpdate() {
    if (!Active || !tankTurret) return;
    auto& input = GetWorld().Service<Input>();
    // The yaw without a traverse limit, about the turret's up axis.
    float& yaw = tankTurret->upAxis == zv_TankTurret::UpAxis::ZIsUp ? turretRotation.z : turretRotation.y;
    yaw += input.Axis("Mouse X") * yawSensitivity;
    const float turretZ = tankTurret->turretPivot ? tankTurret->turretPivot->LocalEulerAngles().z : 0;
    // The curve takes from the upper pitch limit, by how the turret stands: a limit of 10 less 4
    // leaves 6. Since a positive pitch lowers the barrel, this keeps it higher over some parts of
    // the hull. The result never falls below the lower limit, as std::clamp requires ordered
    // bounds.
    const float most = std::max(pitchClamp.y - pitchClampAngleModifier.Evaluate(turretZ), pitchClamp.x);
    cannonRotation.x =
        std::clamp(Wrap180(cannonRotation.x - input.Axis("Mouse Y") * pitchSensitivity), pitchClamp.x, most);
    tankTurret->SetPivotAngles(turretRotation, cannonRotation);
}

// The hull icon.

float zv_TankStateUI::AngleOf(Vec3 viewForward, Vec3 hullForward) {
    // Flattened, so slopes and the camera's pitch do not count. A view or hull that points
    // straight up or down has no heading and gives 0.
    viewForward.y = hullForward.y = 0;
    if (viewForward.SqrLength() < 1e-8f || hullForward.SqrLength() < 1e-8f) return 0;
    return SignedAngle(viewForward, hullForward, Vec3::Up());
}

// The engine.

void zv_TankAudio::StartSound() {
    if (!tank) tank = Object().GetComponent<zv_TankController>();
    auto make = [this](const char* name, const ClipPtr& clip) {
        auto& source = GetWorld().CreateObject(name, &Object()).AddComponent<SoundSource>();
        source.SetClip(clip);
        source.Volume = 0;
        source.Loop = true;
        source.SpatialBlend = 1;
        source.MinDistance = 5;
        source.MaxDistance = maxRolloffDistance;
        source.Play();
        return &source;
    };
    highAccel = make("EngineHighAccel", highAccelClip);
    if (engineSoundStyle == EngineAudioOptions::FourChannel) {
        lowAccel = make("EngineLowAccel", lowAccelClip);
        lowDecel = make("EngineLowDecel", lowDecelClip);
        highDecel = make("EngineHighDecel", highDecelClip);
    }
    // Gathers every source under the tank and not just those made above, so stopping and resuming
    // the engine acts on the others too.
    ASources = Object().GetComponentsInChildren<SoundSource>(true);
    StartedSound = true;
}

void zv_TankAudio::StopSound() {
    for (SoundSource* source : ASources) source->Stop();
    StartedSound = false;
}

void zv_TankAudio::ReanudeSound() {
    for (SoundSource* source : ASources) source->Play();
    StartedSound = true;
}

void zv_TankAudio::ControlSound() {
    if (!StartedSound || !tank || !highAccel) return;
    const float revs = tank->Revs();
    // Rises in a line from lowPitchMin at no revs to lowPitchMax at 1, and is capped there.
    const float p = std::min(lowPitchMin + (lowPitchMax - lowPitchMin) * revs, lowPitchMax);
    switch (engineSoundStyle) {
        case EngineAudioOptions::Simple:
            highAccel->Pitch = p * pitchMultiplier * highPitchMultiplier;
            highAccel->Volume = 1;
            return;
        case EngineAudioOptions::Curve: {
            const float share = std::abs(tank->CurrentMovingSpeed()) / std::max(tank->topSpeed, 0.01f);
            // Follows the share of the top speed gradually, so the curve's pitch does not jump
            // with the speed.
            lerpedValue += (share - lerpedValue) * Clamp01(GetWorld().Time().FixedDeltaTime * 4);
            highAccel->Pitch = pitchCurve.Evaluate(lerpedValue) * pitchMultiplier;
            highAccel->Volume = 1;
            return;
        }
        case EngineAudioOptions::FourChannel: break;
    }
    // The four-channel mix needs all its sources; they are missing if the style was another one
    // when StartSound ran.
    if (!lowAccel || !lowDecel || !highDecel) return;
    lowAccel->Pitch = lowDecel->Pitch = p * pitchMultiplier;
    highAccel->Pitch = highDecel->Pitch = p * highPitchMultiplier * pitchMultiplier;
    // The throttle's ramp runs up to the tank's top acceleration, beyond 1: a volume is a share.
    const float acc = Clamp01(std::abs(tank->CurrentAcceleration())), dec = 1 - acc;
    // The low and high recordings cross over between revs of 0.2 and 0.8: at 0.5 both have a share
    // of 0.5.
    const float high = Clamp01((revs - 0.2f) / 0.6f), low = 1 - high;
    // Lifts the middle of a fade: a share of 0.5 becomes 0.75, while 0 and 1 stay, so the sound
    // does not sink halfway through the change.
    const auto f = [](float x) { return 1 - (1 - x) * (1 - x); };
    lowAccel->Volume = f(low) * f(acc);
    lowDecel->Volume = f(low) * f(dec);
    highAccel->Volume = f(high) * f(acc);
    highDecel->Volume = f(high) * f(dec);
}

// The movement effects.

void zv_TankFX::OnUpdate() {
    // Runs on every sixth frame, which is enough for switching dust on and off.
    if (!tank || onMoveParticles.empty() || GetWorld().Time().FrameCount % 6 != 0) return;
    RigidBody* body = tank->Body();
    const bool moving = body && body->Velocity().Length() > 0.05f;
    // `_normalized` is still the previous pass's share here. While it was above zero the particles
    // are not switched off, even if the hull has just stopped; at zero or in reverse the body's
    // speed decides.
    const bool active = _normalized <= 0 ? moving : true;
    for (zv_ParticleSystem* system : onMoveParticles) {
        if (!system) continue;
        if (!active) {
            system->Playing = false;
        } else if (moving) {
            system->Playing = true;
        }
    }
    _normalized = tank->CurrentMovingSpeed() / std::max(tank->topSpeed, 0.01f);
    Rate = _normalized;
    for (zv_ParticleSystem* system : onMoveParticles) {
        // Reversing emits like driving forward, and the floor of 0.15 keeps some emission at a
        // crawl.
        if (system) system->RateShare = std::max(std::abs(Rate), 0.15f);
    }
}

}  // namespace pelmix::shooter
