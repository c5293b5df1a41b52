/*
 * Drives an armoured car from the driver's keys down to the wheel torques, and aims and fires its
 * turret. Key presses become targets through Move, and the fixed step eases the smoothed inputs
 * toward them and, on the machine that owns the car, applies them to the wheel colliders.
 * Elsewhere the wheels are only animated, from the values handed to SetVehicleInput. The turret
 * lays its barrel on what the middle of the camera's view shows, sends that direction over the
 * network at intervals, and gives a shot to the network first, flying the bullet itself only when
 * that does not take it.
 */
#include "shooter/vehicles/armoured_car.h"

#include <algorithm>
#include <cmath>

#include "shooter/core/utility.h"
#include "shooter/core/utility_helper.h"
#include "shooter/engine/input.h"
#include "shooter/vehicles/vehicle_camera.h"
#include "shooter/vehicles/vehicle_gun.h"
#include "shooter/vehicles/vehicle_wire.h"
#include "shooter/weapons/bullet.h"

namespace pelmix::shooter {

namespace {

// The body's speed is in m/s, while maxSpeed and the tuning curves work in km/h: 10 m/s is 36
// km/h.
constexpr float KmhPerMs = 3.6f;
constexpr int MuzzleFlashParticles = 10;
constexpr float MinWheelMass = 25;
constexpr float WheelDamping = 0.25f;
constexpr float StandstillBlend = 0.6f;
// The part of the brake torque left to a wheel that is locking: 1000 becomes 350.
constexpr float AntiLockShare = 0.35f;
constexpr float ReverseShare = 0.6f;
constexpr float StickDeadZone = 0.1f, RollingSpeed = 0.5f;

float Toward(float current, float target, float step) {
    return MoveTowards(current, target, step);
}

}  // namespace

// The drive.

WheelCollider* zv_ArmouredCarController::Collider(size_t index) const {
    // Null stands for an index past the end or an empty slot, and a wheel may lack a collider as
    // well, so callers test the result.
    if (index >= wheels.size() || !wheels[index]) return nullptr;
    return wheels[index]->wheelCollider;
}

void zv_ArmouredCarController::OnStart() {
    if (RigidBody* body = Body()) body->SetCenterOfMass(centerOfMass);
    // One remembered angle per wheel, sized here once. SetSteer indexes it without a check, so
    // wheels must not grow after the start.
    _steerActualDeg.assign(wheels.size(), 0);
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* wheel = Collider(i);
        if (!wheel) continue;
        _steerActualDeg[i] = wheel->SteerAngle;
        wheel->Suspension.Spring = suspensionSpring;
        wheel->Suspension.Damper = suspensionDamper;
        wheel->SuspensionDistance = suspensionDistance;
        wheel->Mass = std::max(wheel->Mass, MinWheelMass);
        wheel->DampingRate = WheelDamping;
    }
    if (wheels.size() >= 4) {
        WheelCollider* left = Collider(0);
        WheelCollider* right = Collider(1);
        // Wheels are listed in pairs, left before right and front first. The steering split and
        // the anti-roll pairs rely on that order too.
        if (left && right) track = Distance(left->Object().Position(), right->Object().Position());
        // The first wheel behind the steered ones, but no later than the last pair: 4 wheels with
        // 2 steered give index 2, and 6 wheels all steered give 4.
        const size_t rear = static_cast<size_t>(std::min(steerWheelCount, static_cast<int>(wheels.size()) - 2));
        if (left && right && Collider(rear)) {
            const Vec3 middle = (left->Object().Position() + right->Object().Position()) * 0.5f;
            // Only the distance along the car's forward axis counts, since the rear wheel also
            // sits to one side. A measured 5.1 becomes 4.5.
            wheelBase =
                std::clamp(std::abs(Dot(Collider(rear)->Object().Position() - middle, Object().Forward())), 2.f, 4.5f);
        }
    }
    _emptyTimer = 0;
    // At least 2 Hz, so the interval is at most half a second and the division cannot meet zero.
    _emptyInterval = 1.f / static_cast<float>(std::max(2, emptyUpdateHz));
}

float zv_ArmouredCarController::ForwardSpeed() const {
    RigidBody* body = Body();
    // Signed, unlike the speed in the fixed step: negative while rolling backwards, which lets the
    // input tell braking from reversing.
    return body ? Dot(body->Velocity(), Object().Forward()) : 0;
}

void zv_ArmouredCarController::Move(float throttle, float steer, float brake) {
    // Sets targets only. The wheels feel them as OnFixedUpdate moves the smoothed values toward
    // them at their own rates.
    _targetThrottle = std::clamp(throttle, -1.f, 1.f);
    _targetSteer = std::clamp(steer, -1.f, 1.f);
    _targetBrake = std::clamp(brake, 0.f, 1.f);
}

void zv_ArmouredCarController::GetVehicleInput(float& acceleration, float& steering, Vec3& velocity) {
    acceleration = smThrottle;
    steering = smSteer;
    RigidBody* body = Body();
    velocity = body ? body->Velocity() : Vec3{};
}

void zv_ArmouredCarController::SetVehicleInput(float acceleration, float steering, Vec3 velocity) {
    // Writes the smoothed value itself and not the target, so the given input shows without
    // easing. The velocity is kept for spinning the wheels of a car that is not ours.
    smThrottle = std::clamp(acceleration, -1.f, 1.f);
    if (breakingLights) breakingLights->SetMotorInput(smThrottle);
    _cachedVelocity = velocity;
    smSteer = std::clamp(steering, -1.f, 1.f);
}

void zv_ArmouredCarController::OnEnterVehicle() {
    _hasDriver = true;
    // The targets begin at the present values, so the car does not lurch before the driver's first
    // Move.
    _targetThrottle = smThrottle;
    _targetSteer = smSteer;
    _targetBrake = smBrake;
    if (RigidBody* body = Body(); body && body->IsSleeping()) body->WakeUp();
}

void zv_ArmouredCarController::OnExitVehicle() {
    _hasDriver = false;
    // Only the targets drop to zero; the smoothed inputs run down over the following steps. With
    // neither throttle nor brake the car then slows on the coasting torque.
    _targetThrottle = _targetSteer = _targetBrake = 0;
}

void zv_ArmouredCarController::OnFixedUpdate() {
    _dt = GetWorld().Time().FixedDeltaTime;
    RigidBody* body = Body();
    const float speedMs = body ? body->Velocity().Length() : 0;
    // An empty car that is slow and asleep skips all of this, while a driver keeps it running even
    // at a standstill.
    if (body && IsMine() && (_hasDriver || speedMs >= staticSpeedThreshold || !body->IsSleeping())) {
        smBrake = Toward(smBrake, _targetBrake, brakeRate * _dt);
        smThrottle = Toward(smThrottle, _targetThrottle, throttleRate * _dt);
        smSteer = Toward(smSteer, _targetSteer, steerRate * _dt);
        if (breakingLights) breakingLights->SetMotorInput(smThrottle);
        if (_hasDriver) {
            BodyStep(speedMs);
        } else if (speedMs >= staticSpeedThreshold) {
            // An empty rolling car gets its wheel step less often: at 10 Hz and a fixed step of
            // 0.02 s, about every fifth time.
            _emptyTimer += _dt;
            if (_emptyTimer >= _emptyInterval) {
                _emptyTimer = 0;
                BodyStep(speedMs);
            }
        }
    }
    WheelVisuals();
}

void zv_ArmouredCarController::BodyStep(float speedMs) {
    const float speedKmh = speedMs * KmhPerMs;
    const bool assisted = _hasDriver || speedMs > lowSpeedAssistThreshold;
    // Needs a body, which the caller has checked. The push grows with speed: at 20 m/s, or 72
    // km/h, a coefficient of 50 gives 3600.
    if (downforceCoef > 0 && assisted) Body()->AddForce(-Object().Up() * speedKmh * downforceCoef);
    Steering(speedKmh, speedMs);
    DriveAndBrakes(speedKmh, assisted);
    if (assisted) AntiRoll();
}

std::pair<float, float> zv_ArmouredCarController::AckermannAngles(float steer, float speedKmh, float speedMs) const {
    const float base = steer * maxSteeringAngle * std::clamp(steerVsSpeed.Evaluate(speedKmh), 0.f, 1.f);
    const float tangent = std::tan(std::abs(base) * Deg2Rad);
    // Two equal angles tell Steering not to split the pair. Leaving here also avoids dividing by a
    // tangent close to zero when the wheels are nearly straight.
    if (std::abs(base) < 0.01f || wheelBase <= 0.5f || track <= 0.1f || tangent < 0.0001f) return {base, base};
    // The radius of the turn at the middle of the axle. A wheel base of 3, a track of 2 and a base
    // angle of 30 degrees give about 5.2, hence about 35.6 degrees for the inner wheel and 25.8
    // for the outer at 1 m/s or more.
    const float radius = wheelBase / tangent, half = track / 2;
    const float sign = steer < 0 ? -1.f : 1.f;
    // At a standstill the split angles are cut to 0.6 of their size, rising to the full angle at 1
    // m/s.
    const float blend = StandstillBlend + (1 - StandstillBlend) * std::clamp(speedMs, 0.f, 1.f);
    const float outer = std::atan(wheelBase / (radius + half)) * Rad2Deg * sign * blend;
    // The floor keeps the divisor positive when the turn is tighter than half the track.
    const float inner = std::atan(wheelBase / std::max(radius - half, 0.05f)) * Rad2Deg * sign * blend;
    return {inner, outer};
}

void zv_ArmouredCarController::Steering(float speedKmh, float speedMs) {
    const int count = static_cast<int>(wheels.size());
    const int steered = std::min(steerWheelCount, count);
    if (count == 0 || steered <= 0) return;
    const float base = smSteer * maxSteeringAngle * std::clamp(steerVsSpeed.Evaluate(speedKmh), 0.f, 1.f);
    // Whole pairs only: 3 steered wheels out of 6 make one pair, and the third takes the unsplit
    // angle in the last loop.
    const int pairs = steerWheelCount < -1 ? 0 : std::min(steerWheelCount / 2, count / 2);
    const auto [inner, outer] = AckermannAngles(smSteer, speedKmh, speedMs);
    if (pairs < 1 || inner == outer) {
        for (int i = 0; i < steered; ++i) SetSteer(static_cast<size_t>(i), base, speedKmh);
        return;
    }
    for (int p = 0; p < pairs; ++p) {
        const auto left = static_cast<size_t>(2 * p), right = left + 1;
        if (static_cast<int>(right) >= count) continue;
        // Negative steering turns left, so the left wheel is then the inner one and gets the
        // larger angle.
        SetSteer(left, smSteer < 0 ? inner : outer, speedKmh);
        SetSteer(right, smSteer < 0 ? outer : inner, speedKmh);
    }
    for (int i = 2 * pairs; i < steered; ++i) SetSteer(static_cast<size_t>(i), base, speedKmh);
}

void zv_ArmouredCarController::SetSteer(size_t index, float targetDeg, float speedKmh) {
    WheelCollider* wheel = Collider(index);
    if (!wheel) return;
    // Near the centre with the input released the wheel returns at its own rate. Otherwise the
    // rate runs from the standstill value to the top-speed one: 200 and 60 give 130 at half of
    // maxSpeed.
    const float rate = std::abs(targetDeg) < 1 && std::abs(smSteer) < 0.05f
                           ? steerReturnRate
                           : steerSlewAt0Kmh + (steerSlewAtMaxKmh - steerSlewAt0Kmh) *
                                                   std::clamp(speedKmh / std::max(maxSpeed, 1.f), 0.f, 1.f);
    _steerActualDeg[index] = Toward(_steerActualDeg[index], targetDeg, rate * _dt);
    wheel->SteerAngle = _steerActualDeg[index];
}

void zv_ArmouredCarController::DriveAndBrakes(float speedKmh, bool assisted) {
    // The sign of the throttle picks the limit, since the speed here has no direction: a maxSpeed
    // of 80 leaves 48 for reverse.
    const float limit = smThrottle >= 0 ? maxSpeed : ReverseShare * maxSpeed;
    const float torqueFactor = speedKmh >= limit && smThrottle != 0 ? 0 : torqueVsSpeed.Evaluate(speedKmh);
    float motor = 0, brake = 0;
    // The brake wins over the throttle: while it is pressed the motor torque stays 0.
    if (smBrake > 0.001f) {
        brake = smBrake * maxBrakeTorque;
    } else {
        // Extra torque on a slope, uphill or down: a forward y of 0.2 gives 1.6 times, and from
        // 0.5 on the factor stays at 2.5.
        const float slope = std::min(std::abs(Object().Forward().y) * 3 + 1, 2.5f);
        motor = torqueFactor * maxMotorTorque * smThrottle * slope;
        brake = std::abs(smThrottle) < 0.01f ? coastBrakeTorque : 0;
    }
    const bool traction = enableTCS && smThrottle != 0 && assisted;
    const bool antiLock = enableABS && brake > 0.01f && assisted;
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* wheel = Collider(i);
        if (!wheel) continue;
        WheelHit hit;
        // The ground is queried only when one of the aids can act. A wheel in the air counts as
        // not grounded and keeps the full torques.
        const bool grounded = (traction || antiLock) && wheel->GetGroundHit(hit);
        // The cut applies to the slipping wheel alone: a tcsCut of 0.4 leaves it 60 percent of the
        // motor torque.
        wheel->MotorTorque = traction && grounded && std::abs(hit.ForwardSlip) > tcsSlip ? motor * (1 - tcsCut) : motor;
        const bool locking =
            antiLock && grounded && (std::abs(hit.ForwardSlip) > absSlip || std::abs(hit.SidewaysSlip) > absSlip);
        wheel->BrakeTorque = locking ? brake * AntiLockShare : brake;
    }
}

void zv_ArmouredCarController::AntiRoll() {
    const size_t count = wheels.size();
    if (count < 4) return;
    RigidBody& body = *Body();
    auto travel = [](WheelCollider& wheel, WheelHit& hit) {
        if (!wheel.GetGroundHit(hit)) return 1.f;
        const Vec3 local = wheel.Object().InverseTransformPoint(hit.Point);
        // The suspension's extension as a share of its travel: 0 when fully pressed in, 1 when
        // fully out, which is also the answer for a wheel in the air.
        return (-local.y - wheel.Radius) / std::max(wheel.SuspensionDistance, 1e-4f);
    };
    for (size_t p = 0; p < count / 2; ++p) {
        WheelCollider* left = Collider(2 * p);
        WheelCollider* right = Collider(2 * p + 1);
        if (!left || !right) continue;
        WheelHit leftHit, rightHit;
        const float leftTravel = travel(*left, leftHit), rightTravel = travel(*right, rightHit);
        // The first half of the pairs, rounded down, counts as front: one pair of two on 4 wheels,
        // one of three on 6.
        const float stiffness = p < count / 4 ? antiRollFront : antiRollRear;
        // With the left at 0.8, the right at 0.3 and a stiffness of 5000, the force is 2500: down
        // on the extended left side and up on the pressed right one, against the roll.
        const float force = (leftTravel - rightTravel) * stiffness;
        // Each side is pushed only if its wheel touches the ground, so a lifted wheel gets no
        // force of its own.
        if (left->IsGrounded()) body.AddForceAtPosition(-left->Object().Up() * force, left->Object().Position());
        if (right->IsGrounded()) body.AddForceAtPosition(right->Object().Up() * force, right->Object().Position());
    }
}

void zv_ArmouredCarController::WheelVisuals() {
    if (wheels.empty()) return;
    RigidBody* body = Body();
    if (IsMine()) {
        // The wheels of an empty car at rest do not move, so there is nothing to redraw.
        if (!_hasDriver && (!body || body->IsSleeping())) return;
        for (zv_VehicleWheel* wheel : wheels) {
            if (wheel) wheel->UpdateWheel();
        }
        return;
    }
    // Closes a share of the gap on each step, a fifth at 0.02 s, so steering that arrives in jumps
    // is shown smoothly.
    _shownSteer += (smSteer * maxSteeringAngle - _shownSteer) * std::clamp(_dt * 10, 0.f, 1.f);
    const int steered = std::min(steerWheelCount, static_cast<int>(wheels.size()));
    for (size_t i = 0; i < wheels.size(); ++i) {
        if (wheels[i])
            wheels[i]->SpinWheelsOnRemote(_cachedVelocity, static_cast<int>(i) < steered ? _shownSteer : 0, true);
    }
}

// The driver's keys.

void zv_ArmouredCarInput::OnUpdate() {
    if (!controller) return;
    auto& input = GetWorld().Service<Input>();
    // Opposite keys held together cancel out to 0.
    dirX = (input.Held(KeyCode::D) ? 1.f : 0.f) - (input.Held(KeyCode::A) ? 1.f : 0.f);
    dirY = (input.Held(KeyCode::W) ? 1.f : 0.f) - (input.Held(KeyCode::S) ? 1.f : 0.f);
    // Asked for on every frame while the button is held; the turret's own clock sets the rate of
    // fire.
    if (turret && input.Held(KeyCode::Mouse0)) turret->TriggerFire();
    if (turret && input.Down(KeyCode::Mouse1)) {
        if (auto* camera = GetWorld().FindComponent<zv_VehicleCamera>()) {
            // Reads the state from before the press, so the flag is flipped only afterwards.
            isAiming ? camera->ResetZoom(0.5f) : camera->SetZoom(turret->aimZoom, 0.5f);
        }
        isAiming = !isAiming;
    }
    const float forward = controller->ForwardSpeed();
    // Against the way it rolls is a brake until it stands, then the other way.
    const bool brake = (forward > RollingSpeed && dirY < -StickDeadZone) ||
                       (forward < -RollingSpeed && dirY > StickDeadZone) || input.Down(KeyCode::Space);
    // Braking sends no throttle, so the car is not driven the other way until it has almost
    // stopped.
    controller->Move(brake ? 0 : dirY, dirX, brake ? 1 : 0);
}

// The turret.

float zv_ArmouredCarTurret::NormalizeAngle(float angle) {
    // The remainder keeps its sign, so both sides need folding into -180 to 180: 350 becomes -10
    // and -200 becomes 160.
    angle = std::fmod(angle, 360.f);
    if (angle > 180) angle -= 360;
    if (angle < -180) angle += 360;
    return angle;
}

std::pair<float, float> zv_ArmouredCarTurret::AimAngles(Vec3 direction) const {
    // A direction without length has no angles, so the last ones stay.
    if (direction.SqrLength() < 1e-8f) return {yawAngle, pitchAngle};
    const Quat look = Quat::LookRotation(direction.Normalized(), Vec3::Up());
    const GameObject* parent = turretYawPivot ? turretYawPivot->Parent() : nullptr;
    // Taken into the frame of the yaw pivot's parent, so the limits below are relative to the hull
    // and hold when the car leans or turns.
    const Quat local = parent ? parent->Rotation().Inverse() * look : look;
    const Vec3 euler = local.EulerAngles();
    return {std::clamp(NormalizeAngle(euler.y), -yawRotationLimit, yawRotationLimit),
            std::clamp(NormalizeAngle(euler.x), -pitchRotationLimit, pitchRotationLimit)};
}

void zv_ArmouredCarTurret::UpdateTurretRotation(Vec3 direction, float dt) {
    // These are the angles aimed for; the pivots below trail behind them.
    std::tie(yawAngle, pitchAngle) = AimAngles(direction);
    // The share of the remaining turn made in this frame: a speed of 2, a delay of 0.2 and a frame
    // of 0.02 s give 0.2.
    const float t = std::clamp(rotationSpeed * dt / std::max(rotationDelay, 1e-4f), 0.f, 1.f);
    if (turretYawPivot) {
        turretYawPivot->SetLocalRotation(Slerp(turretYawPivot->LocalRotation(), Quat::Euler(0, yawAngle, 0), t));
    }
    if (turretPitchPivot) {
        turretPitchPivot->SetLocalRotation(Slerp(turretPitchPivot->LocalRotation(), Quat::Euler(pitchAngle, 0, 0), t));
    }
}

Vec3 zv_ArmouredCarTurret::LookAtSight(const GameObject& camera) {
    // The camera looks over the car from behind and above: a barrel laid along its look would put the rounds into
    // the ground before the hull. The barrel is laid on what the middle of the view shows, the car itself passed by.
    const Vec3 eye = camera.Position(), ahead = camera.Forward();
    // Stands when the ray meets nothing, so against open sky the barrel is laid on a point at full
    // reach.
    Vec3 sighted = eye + ahead * SightReach;
    RaycastHit hit;
    GameObject* own = vehicleManager ? &vehicleManager->Object().Root() : nullptr;
    if (GetWorld().Physics().Raycast(eye, ahead, SightReach, hit, {ShotLayers, true, own})) sighted = hit.Point;
    // The direction is taken from the point the barrel tilts about, not from the camera, so barrel
    // and view meet at the sighted point.
    const GameObject& pivot = turretPitchPivot ? *turretPitchPivot : (firePoint ? *firePoint : Object());
    const Vec3 way = sighted - pivot.Position();
    // A point that falls on the pivot gives no direction, so the camera's own is used.
    return way.SqrLength() > 1e-4f ? way.Normalized() : ahead;
}

void zv_ArmouredCarTurret::OnUpdate() {
    const float dt = GetWorld().Time().DeltaTime;
    auto& crosshair = GetWorld().Service<zv_AMVCrosshair>();
    if (!vehicleManager || !vehicleManager->IsNetworkAuthority() ||
        vehicleManager->vehiclePlayerState != VehicleLocalPlayerState::PlayerIn) {
        // Without the local player inside, lookDir is left as it stands and the turret keeps
        // easing toward it.
        UpdateTurretRotation(lookDir, dt);
        return;
    }
    if (auto* camera = GetWorld().FindComponent<zv_VehicleCamera>()) lookDir = LookAtSight(camera->Object());
    UpdateTurretRotation(lookDir, dt);
    crosshair.Active = true;
    if (aimPositionRef) crosshair.AimPoint = aimPositionRef->Position();
    auto& network = zv_VehicleNetwork::Of(GetWorld());
    // Without an active network the turret has already turned and the crosshair is set; just the
    // sending is left out.
    if (!network.IsActive()) return;
    _lookSyncTimer += dt;
    // Steps of 0.02 s make a tenth of a second five at a time, however the floats round.
    if (_lookSyncTimer + 1e-4f < LookInterval) return;
    // Subtracting rather than zeroing carries the surplus over, so the average rate holds when
    // frames do not divide the interval evenly.
    _lookSyncTimer -= LookInterval;
    PropertyTable look;
    WriteVector3(look, "l", lookDir.Normalized());
    network.SendVehicleRpc(*vehicleManager, VehicleCall::AMVTurretLook, std::move(look));
}

Vec3 zv_ArmouredCarTurret::Spread(Vec3 direction) {
    auto& chance = GetWorld().Chance();
    const float x = static_cast<float>(chance.NextDouble(-maxSpread, maxSpread)) * spreadBase;
    const float y = static_cast<float>(chance.NextDouble(-maxSpread, maxSpread)) * spreadBase;
    const Vec3 way = direction.Normalized();
    // The random offset lies in the bullet's own frame and is added to its velocity, so faster
    // bullets scatter less: 0.5 sideways at a speed of 100 is about 0.3 degrees.
    const Vec3 spread = way * bulletSpeed + Quat::LookRotation(way, Vec3::Up()) * Vec3{x, y, 1};
    return spread.Normalized();
}

void zv_ArmouredCarTurret::TriggerFire() {
    if (!vehicleManager || !vehicleManager->IsNetworkAuthority()) return;
    // Comes after the authority check, so a refused call does not use up the clock's turn.
    if (!_fireClock.TryFire(GetWorld().Time().Time, fireRate)) return;
    GameObject& muzzle = firePoint ? *firePoint : Object();
    IVehicleLink* link = zv_VehicleNetwork::Of(GetWorld()).Link();
    FireBullet(muzzle.Position(), Spread(muzzle.Forward()), link ? link->LocalViewId() : -1, true);
}

void zv_ArmouredCarTurret::FireBullet(Vec3 position, Vec3 direction, int32_t ownerId, bool fromLocal) {
    // A true result means the shot has been handed over, and it is neither counted nor shown by
    // this call. With fromLocal false nothing is sent and the shot is played here.
    if (fromLocal &&
        SendVehicleShot(GetWorld(), vehicleManager, VehicleCall::AMVTurretFire, position, direction, ownerId))
        return;
    ++ShotsFired;
    zv_UtilityHelper::PlayClipAtPoint(GetWorld(), fireSound, Object().Position(), 1);
    if (fireFX) {
        fireFX->Playing = true;
        fireFX->Emit(MuzzleFlashParticles);
    }
    FlyVehicleBullet(GetWorld(), vehicleManager, position, direction, ownerId, damage, bulletSpeed,
                     VehicleFigures::ArmouredCarWeaponId);
}

}  // namespace pelmix::shooter
