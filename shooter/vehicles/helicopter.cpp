#include "shooter/vehicles/helicopter.h"

#include <algorithm>
#include <cmath>

#include "shooter/engine/input.h"
#include "shooter/engine/scene.h"
#include "shooter/vehicles/effects.h"
#include "shooter/vehicles/helicopter_gun.h"
#include "shooter/vehicles/vehicle_compat.h"

namespace pelmix::shooter {

namespace {

// A climb speed that slews the engine up, and down where it may fall, this much a second.
constexpr float EngineSlewPerSecond = 80;
// Holding lift in the air raises the engine this much a second.
constexpr float LiftEngineRise = 60;
// The share of the touch look area's vertical drag that pitches the helicopter.
constexpr float PadPitchShare = 0.15f;
// Ground lift-off: the engine falls this much a step while lift is let go.
constexpr float SpoolDownStep = 0.1f;
constexpr float FullTranslationalSpeed = 25;
constexpr double LandingBounceGap = 1;
constexpr double TakeOffAfterLanding = 0.3;
constexpr double BladeStrikeGap = 0.2;
// Near a bound of the level a helicopter slows at no more than this, so that it comes to rest on the bound.
constexpr float BoundsBrake = 10;

// The level's bounds hold a flying helicopter every way, since the server takes no word of a body past them: at a
// bound nothing asked takes it further out, and it slows to rest there (or, carried past, goes back to it). `push` is
// what the pilot asks on each axis (a climb speed upwards, a thrust sideways); the result is that push less what would
// take it out, with the braking that stops it on the bound added on the sideways axes. Inwards, and without a level, it
// flies as it likes.
struct BoundsHold {
    Vec3 Push, Brake;
};
BoundsHold HoldWithin(const Level* level, Vec3 position, Vec3 velocity, Vec3 push, float dt) {
    BoundsHold hold{push, {}};
    if (!level) return hold;
    for (float Vec3::* axis : {&Vec3::x, &Vec3::y, &Vec3::z}) {
        for (const float way : {1.f, -1.f}) {
            const float room =
                way > 0 ? level->BoundsMax.*axis - position.*axis : position.*axis - level->BoundsMin.*axis;
            const bool pushesOut = way * push.*axis > 0;
            if (axis == &Vec3::y) {
                // Upwards the climb is a speed, which the throttle already holds: none from the top on.
                if (room <= 0 && pushesOut) hold.Push.*axis = 0;
                continue;
            }
            const float outward = way * velocity.*axis;
            // The outward speed that still stops on the bound; past it, the speed back in that brings it there.
            const float stopping = std::copysign(std::sqrt(2 * BoundsBrake * std::abs(room)), room);
            if (pushesOut && (room <= 0 || outward >= stopping)) hold.Push.*axis = 0;
            if (outward > stopping) hold.Brake.*axis = -way * std::min((outward - stopping) / dt, 2 * BoundsBrake);
        }
    }
    return hold;
}

float Clamp1(float value) {
    return std::clamp(value, -1.f, 1.f);
}

// The rotation as an angle in degrees and a unit axis (zero when the axis is not a number).
void ToAngleAxis(Quat q, float& degrees, Vec3& axis) {
    q = q.Normalized();
    if (q.w < -1) q.w = -1;
    degrees = 2 * std::acos(std::clamp(q.w, -1.f, 1.f)) * Rad2Deg;
    const float s = std::sqrt(std::max(0.f, 1 - q.w * q.w));
    axis = s < 1e-6f ? Vec3{1, 0, 0} : Vec3{q.x / s, q.y / s, q.z / s};
    if (std::isnan(axis.x)) axis = {};
}

}  // namespace

void zv_HelicopterRotor::UpdateRotor(float enginePower) {
    multiplier = curve.Evaluate(enginePower);
    const float dt = GetWorld().Time().FixedDeltaTime;
    currentRotationSpeed = std::clamp((currentRotationSpeed + acceleration * dt) * multiplier, 0.f, maxRotationSpeed);
    const Vec3 axis = RotateAxis == Axis::X ? Vec3::Right() : RotateAxis == Axis::Y ? Vec3::Up() : Vec3::Forward();
    Object().SetLocalRotation(Object().LocalRotation() * Quat::AngleAxis(currentRotationSpeed, axis));
}

void zv_Helicopter::OnCreate() {
    _body = Object().GetComponent<RigidBody>();
    if (_body) _body->SetCenterOfMass(centerOfMass);
}

float zv_Helicopter::Smooth(float current, float target, float& velocity) const {
    return SmoothDamp(current, target, velocity, inputSmoothTime, GetWorld().Time().DeltaTime);
}

void zv_Helicopter::Move(float pitchKeys, float pitchMouse, float yaw, float roll, bool lift, bool down) {
    smoothPitch = Smooth(smoothPitch, pitchKeys + pitchMouse, _pitchVelocity);
    smoothPitchKeys = Smooth(smoothPitchKeys, pitchKeys, _pitchKeysVelocity);
    smoothPitchMouse = Smooth(smoothPitchMouse, pitchMouse, _pitchMouseVelocity);
    smoothYaw = Smooth(smoothYaw, runtimeYawMul * yaw, _yawVelocity);
    smoothRoll = Smooth(smoothRoll, roll, _rollVelocity);
    m_inputData.lift = lift;
    m_inputData.down = down;
    noDirectionalKeys = std::abs(yaw) < 0.05f && std::abs(pitchKeys) < 0.05f;
    if (!IsOnGround || ReadyToLift()) {
        canControl = true;
    } else {
        Lifting(lift, down);
        canControl = false;
    }
}

bool zv_Helicopter::ReadyToLift() const {
    if (rotors.empty() || !rotors.front()) return true;
    return rotors.front()->HasLiftPower();
}

void zv_Helicopter::Lifting(bool lift, bool /*down*/) {
    if (!lift) {
        SetEngineForce(currentEngineForce - SpoolDownStep);
        return;
    }
    SetEngineForce(currentEngineForce + liftAcceleration);
    const float k = liftForceCurve.Evaluate(currentEngineForce / topEngineForce);
    const float dt = GetWorld().Time().FixedDeltaTime;
    m_liftForce += (k * liftForce - m_liftForce) * std::clamp(2 * dt, 0.f, 1.f);
    if (ReadyToLift() && _body) _body->AddForce(Vec3::Up() * m_liftForce, ForceMode::Force);
}

void zv_Helicopter::SetEngineForce(float force) {
    if (force > 1 && !isEngineStarted) {
        isEngineStarted = true;
        onEngineStarted.Raise();
    }
    currentEngineForce = std::clamp(std::isfinite(force) ? force : 0.f, 0.f, topEngineForce);
    onEngineForceUpdate.Raise(currentEngineForce);
}

void zv_Helicopter::SetYawMul(float multiplier) {
    runtimeYawMul = std::isfinite(multiplier) && multiplier >= 0 ? multiplier : 1;
}

void zv_Helicopter::BeginAutoShutdown() {
    if (autoShutdown) return;
    autoShutdown = true;
    _turningOff = false;
    _shuttingDown = true;
}

void zv_Helicopter::OnPilotExit() {
    hasPilot = false;
    if (!IsOnGround) BeginAutoShutdown();
    // The turn-off takes the place of whatever ran.
    _shuttingDown = false;
    _turningOff = true;
    _turnOffTime = 0;
    if (!IsOnGround && _body) _body->AddForce(Vec3::Right() * landingBounceIntensity, ForceMode::Impulse);
}

void zv_Helicopter::GetVehicleInput(float& acceleration, float& steering, Vec3& velocity) {
    acceleration = currentEngineForce;
    steering = m_inputData.yaw;
    velocity = _body ? _body->Velocity() : Vec3{};
}

void zv_Helicopter::SetVehicleInput(float acceleration, float steering, Vec3 velocity) {
    SetEngineForce(acceleration);
    m_inputData.yaw = steering;
    if (_body) _body->SetVelocity(velocity);
}

void zv_Helicopter::OnEnterVehicle() {
    hasPilot = true;
    autoShutdown = false;
    GetWorld().Service<zv_HelicopterUI>().OnEnterInHelicopter();
}

void zv_Helicopter::OnExitVehicle() {
    hasPilot = false;
    if (!IsOnGround) BeginAutoShutdown();
    GetWorld().Service<zv_HelicopterUI>().OnExitHelicopter();
}

void zv_Helicopter::OnUpdate() {
    if (!_turningOff) return;
    _turnOffTime += GetWorld().Time().DeltaTime;
    SetEngineForce(Lerp(currentEngineForce, 0.f, Clamp01(_turnOffTime)));
    if (_turnOffTime >= 1) _turningOff = false;
}

void zv_Helicopter::OnFixedUpdate() {
    if (IsMine()) {
        bool mayFly = false;
        if (hasPilot) {
            if (IsOnGround && !colliding) IsOnGround = false;
            mayFly = true;
        } else {
            mayFly = autoShutdown || (!IsOnGround && currentEngineForce > engineSimThreshold);
        }
        if (_shuttingDown) {
            // The automatic shutdown: the engine runs down a step at a time, then it is over.
            if (currentEngineForce > 0.01f) {
                SetEngineForce(std::max(0.f, currentEngineForce - shutdownRate * GetWorld().Time().FixedDeltaTime));
            } else {
                autoShutdown = _shuttingDown = false;
            }
        }
        if (mayFly && canControl && currentEngineForce > FlightEngineForce) {
            FlightStep();
            ApplyAerodynamics();
        }
    }
    UpdateRotors();
}

void zv_Helicopter::FlightStep() {
    if (!_body) return;
    ++FlightSteps;
    const float dt = GetWorld().Time().FixedDeltaTime;
    GameObject& self = Object();
    // 1. The aim hold.
    const float holdTarget = !IsOnGround && isFiring && noDirectionalKeys ? 1.f : 0.f;
    aimHold = MoveTowards(aimHold, holdTarget, aimHoldEnterSpeed * dt);
    const float hold = Clamp01(aimHold);
    // 2. Lift held raises the engine.
    if (hasPilot && m_inputData.lift)
        SetEngineForce(std::min(topEngineForce, currentEngineForce + LiftEngineRise * dt));
    // 3. The pitch that the mouse accumulates.
    if (aimAssist) {
        pitchTargetDegState = std::clamp(pitchTargetDegState + dt * pitchRateAtFullInput * Clamp1(smoothPitchMouse),
                                         -extraPitchFromMouse, extraPitchFromMouse);
        if (std::abs(smoothPitchMouse) < 0.05f) {
            pitchTargetDegState = MoveTowards(pitchTargetDegState, 0.f, targetReturnRate * dt);
        }
    } else {
        pitchTargetDegState = 0;
    }
    // 4-5. The attitude asked and how far the helicopter is from it.
    const Quat current = self.Rotation();
    const float yaw = current.EulerAngles().y;
    const Quat target = Quat::Euler(maxPitchTilt * Clamp1(smoothPitchKeys) + pitchTargetDegState, yaw,
                                    -maxRollTilt * Clamp1(smoothRoll));
    float errorDegrees = 0;
    Vec3 axis;
    ToAngleAxis(target * current.Inverse(), errorDegrees, axis);
    errorDegrees = std::clamp(errorDegrees - 360 * std::floor(errorDegrees / 360), 0.f, 360.f);
    if (errorDegrees > 180) errorDegrees -= 360;
    const float error = errorDegrees * Deg2Rad;
    // 6. The yaw rate asked, in radians a second.
    float yawRate = maxYawRate * Clamp1(smoothYaw * yawInputGain) * Deg2Rad;
    if (aimRemapMouseXtoYaw && aimHold > 0) {
        yawRate = Lerp(yawRate, maxYawRate * Clamp1(smoothRoll) * Deg2Rad, Clamp01(aimHold));
    }
    // 7. The alignment to the aim's reference.
    Vec3 align;
    const Vec3 up = self.Up();
    if (aimAssist && aimReference) {
        const Vec3 referenceUp = aimReference->Up();
        const float theta = std::acos(std::clamp(Dot(up, referenceUp), -1.f, 1.f)) * Rad2Deg;
        const Vec3 c = Cross(up, referenceUp);
        if (theta > 0.01f && c.SqrLength() > 1e-6f) {
            const Vec3 unit = c.Length() <= 1e-5f ? Vec3{} : c / c.Length();
            align =
                unit * (std::min(theta, camAlignMaxDeg) * Deg2Rad) * camAlignKp * (1 + (aimCamAlignBoost - 1) * hold);
        }
    }
    // 8-9. The torques.
    const Vec3 spin = _body->AngularVelocity();
    const Vec3 right = self.Right(), forward = self.Forward();
    const float damping = 1 + (aimDampBoost - 1) * hold;
    const float pitch = attitudeKpPitch * Dot(right, axis) * error - attitudeKdPitch * damping * Dot(spin, right);
    const float roll = attitudeKpRoll * Dot(forward, axis) * error - attitudeKdRoll * damping * Dot(spin, forward);
    // The main rotor's reaction turns the machine; while a pilot flies, the tail rotor answers it, so that with no
    // yaw asked the rate controller brings the turn to rest and the heading holds.
    const float reaction = tailTorqueFactor * Clamp01(currentEngineForce / topEngineForce);
    const float antiTorque = hasPilot ? reaction : 0.f;
    const float yawTorque =
        yawKp * (yawRate * (1 + (aimYawRateBoost - 1) * hold) - Dot(spin, Vec3::Up())) - reaction + antiTorque;
    Vec3 torque = right * pitch + forward * roll;
    torque.z *= 1 - aimHold * aimRollSuppression;
    _body->AddTorque(torque + align + Vec3::Up() * yawTorque, ForceMode::Acceleration);
    // 10-11. Speed along the ground, and the ground's effect below.
    const Vec3 v = _body->Velocity();
    const float h = std::min(std::sqrt(v.x * v.x + v.z * v.z) / FullTranslationalSpeed, 1.f);
    float groundEffect = 1;
    RaycastHit hit;
    if (GetWorld().Physics().Raycast(self.Position(), Vec3::Down(), groundEffectHeight, hit,
                                     {groundMask, true, &self.Root()})) {
        groundEffect = 1 + groundEffectGain * (1 - Clamp01(std::max(hit.Distance, 0.001f) / groundEffectHeight));
    }
    // 12-13. The climb asked, and the throttle that gives it.
    const float gravity = std::abs(GetWorld().Physics().Gravity().y);
    const float tilt = std::clamp(Dot(up, Vec3::Up()), 0.15f, 1.f);
    float demand = 0;
    if (hasPilot && (!IsOnGround || m_inputData.lift)) {
        float climb = verticalInputSpeed * ((m_inputData.lift ? 1.f : 0.f) - (m_inputData.down ? 1.f : 0.f));
        climb = HoldWithin(CurrentLevel(GetWorld()), self.Position(), v, {0, climb, 0}, dt).Push.y;
        demand = ((climb - v.y) * vzKp * (1 + 0.5f * hold) + gravity) / tilt;
    }
    const float capacity = std::max(maxThrustAccel * (1 + translationalLift * h) * groundEffect, 0.001f);
    float floor = 0, hover = 0;
    if (hasPilot && !IsOnGround) {
        if (m_inputData.down) {
            floor = minEngineForce / topEngineForce;
        } else {
            hover = Clamp01(gravity / (tilt * capacity) * (1 + hoverRpmReserve));
        }
    }
    const float throttle = std::max({Clamp01(demand / capacity), floor, hover});
    // 14. The engine slews towards it; a piloted helicopter in the air keeps its highest level until down is held.
    const float wanted = throttle * topEngineForce;
    const bool mayFall = IsOnGround || m_inputData.down || !hasPilot;
    float level = currentEngineForce;
    if (wanted > level) {
        level = std::min(wanted, level + EngineSlewPerSecond * dt);
    } else if (mayFall) {
        level = std::max(wanted, level - EngineSlewPerSecond * dt);
    }
    SetEngineForce(level);
    // 15. The collective, along the helicopter's up.
    const float collective = std::clamp(
        demand, 0.f,
        maxThrustAccel * Clamp01(currentEngineForce / topEngineForce) * (1 + translationalLift * h) * groundEffect);
    _body->AddForce(up * collective, ForceMode::Acceleration);
    // 16. Thrust along the ground.
    auto flat = [](Vec3 axis) {
        axis.y = 0;
        return axis.Length() < 1e-5f ? Vec3{} : axis.Normalized();
    };
    const Vec3 thrust = flat(forward) * (forwardThrustGain * horizontalAccelBase * Clamp1(smoothPitch)) +
                        flat(right) * (strafeThrustGain * horizontalAccelBase * Clamp1(smoothRoll));
    const BoundsHold held =
        HoldWithin(CurrentLevel(GetWorld()), self.Position(), v, thrust * (1 - aimHold * aimHorizAccelSuppress), dt);
    _body->AddForce(held.Push + held.Brake, ForceMode::Acceleration);
    // 17. The aim hold brakes the drift.
    if (aimHold > 0 && v.x * v.x + v.z * v.z > 1e-6f) {
        _body->AddForce(Vec3{-v.x, 0, -v.z} * (aimHold * aimHorizVelKp), ForceMode::Acceleration);
    }
}

void zv_Helicopter::ApplyAerodynamics() {
    if (!_body) return;
    const Vec3 v = _body->Velocity();
    const Vec3 spin = _body->AngularVelocity();
    const float s = std::sqrt(v.x * v.x + v.z * v.z);
    if (s > 1e-4f) _body->AddForce(Vec3{-v.x, 0, -v.z} * (s * horizontalDragCoeff), ForceMode::Acceleration);
    if (std::abs(v.y) > 1e-4f) _body->AddForce({0, -v.y * std::abs(v.y) * dragCoeff, 0}, ForceMode::Acceleration);
    if (spin.SqrLength() > 1e-4f) _body->AddTorque(-spin * angularDragCoeff, ForceMode::Acceleration);
}

void zv_Helicopter::UpdateRotors() {
    if (currentEngineForce <= 0) return;
    const float power = Clamp01(currentEngineForce / (topEngineForce * 0.7f));
    for (zv_HelicopterRotor* rotor : rotors) {
        if (rotor) rotor->UpdateRotor(power);
    }
}

void zv_Helicopter::OnCollisionEnter(const Collision&) {
    IsOnGround = true;
    colliding = true;
    m_liftForce = 0;
    const double now = GetWorld().Time().Time;
    if (now - lastLandingTime > LandingBounceGap && _body) {
        _body->AddForce(Vec3::Up() * landingBounceIntensity, ForceMode::Impulse);
        _body->AddTorque(Object().TransformDirection({ladingTiltIntensity, 0, 0}), ForceMode::Impulse);
        lastLandingTime = now;
    }
}

void zv_Helicopter::OnCollisionExit(const Collision&) {
    colliding = false;
    if (GetWorld().Time().Time - lastLandingTime >= TakeOffAfterLanding && currentEngineForce > 0.1f) {
        IsOnGround = false;
    }
}

// The pilot's controls.

void zv_HelicopterInput::OnMobileDirection(Vec3 direction) {
    yawInput = direction.x;
    trusterInput = direction.y > 0.1f;
    breakInput = direction.y < -0.1f;
}

void zv_HelicopterInput::OnUpdate() {
    auto& keys = GetWorld().Service<Input>();
    auto axis = [&keys](KeyCode plus, KeyCode minus) {
        return (keys.Held(plus) ? 1.f : 0.f) - (keys.Held(minus) ? 1.f : 0.f);
    };
    // On a touch screen the stick presses the direction keys, and a drag on the look area yaws by its pixels (a slow
    // one already at the flight model's full input) and pitches by 0.15 of them, a drag upwards forwards.
    const float dragX = keys.Axis(TouchPadHorizontal), dragY = keys.Axis(TouchPadVertical);
    yawInput = axis(KeyCode::D, KeyCode::A);
    pitchInput = axis(KeyCode::W, KeyCode::S) - PadPitchShare * dragY;
    // The yaw keys stand apart from the interact key, which leaves the seat at its first press.
    rollInput = axis(KeyCode::X, KeyCode::Z) + dragX;
    trusterInput = keys.Held(KeyCode::Space);
    breakInput = keys.Held(KeyCode::C);
    if (gun && keys.Held(KeyCode::Mouse0)) gun->Fire(0, {}, {}, true);
}

void zv_HelicopterInput::OnFixedUpdate() {
    // The stick's sideways axis banks, the drag yaws.
    if (heli) heli->Move(pitchInput, pitchPointer, rollInput, yawInput, trusterInput, breakInput);
}

// Blade strikes.

void zv_HelicopterBladeCollision::OnStart() {
    if (helicopter) _engineToken = helicopter->onEngineForceUpdate.Add([this](float level) { UpdateRotor(level); });
}

void zv_HelicopterBladeCollision::OnDestroy() {
    if (helicopter && _engineToken) helicopter->onEngineForceUpdate.Remove(_engineToken);
}

void zv_HelicopterBladeCollision::OnFixedUpdate() {
    if (!selfRotation) return;
    const float dt = GetWorld().Time().FixedDeltaTime;
    currentRotationSpeed = std::clamp((currentRotationSpeed + 3 * dt) * multiplier, 0.f, 30.f);
    Object().SetLocalRotation(Object().LocalRotation() * Quat::AngleAxis(currentRotationSpeed, Vec3::Up()));
}

void zv_HelicopterBladeCollision::PlayImpactSound() {
    if (!audioSource) return;
    audioSource->SetClip(bladeImpactSound);
    audioSource->Pitch = static_cast<float>(GetWorld().Chance().NextDouble(0.8, 1.2));
    audioSource->Play();
}

void zv_HelicopterBladeCollision::OnTriggerEnter(Collider& other) {
    const double now = GetWorld().Time().Time;
    if (now - _lastCollisionTime < BladeStrikeGap) return;
    _lastCollisionTime = now;
    // Level with the blades, towards what they met.
    const Vec3 from = Object().Position();
    Vec3 toward = other.Object().Position() - from;
    toward.y = 0;
    const float reach = toward.Length();
    RaycastHit hit;
    if (reach < 1e-4f ||
        !GetWorld().Physics().Raycast(from, toward / reach, reach, hit, {layerMask, true, &Object().Root()})) {
        return;
    }
    ++Strikes;
    if (!sparkEffectPrefab.empty()) {
        FxPool::Of(GetWorld()).Spawn(sparkEffectPrefab, hit.Point, Quat::LookRotation(hit.Normal, Vec3::Up()), 8);
    }
    PlayImpactSound();
    zv_VehicleManager* manager = helicopter ? helicopter->vehicleManager : nullptr;
    if (!health || !manager || !manager->IsNetworkAuthority()) return;
    DamageData damage;
    damage.Damage = damagePerHit;
    damage.Cause = DamageCause::Vehicle;
    damage.Direction = hit.Point;
    damage.From = "Helicopter";
    if (IVehicleLink* link = manager->Link()) zv_VehicleCompat::SetLocalAsActor(damage, *link);
    health->ReceiveDamage(damage);
}

// The dead fall.

void zv_HelicopterDeadFall::OnCreate() {
    if (!rb) rb = Object().GetComponent<RigidBody>();
    if (!rb) return;
    _defaultCenterOfMass = rb->CenterOfMass();
    _defaultDrag = rb->Drag();
    _defaultAngularDrag = rb->AngularDrag();
}

void zv_HelicopterDeadFall::Kill() {
    if (isFalling || !vehicleManager || !vehicleManager->IsNetworkAuthority()) return;
    isFalling = true;
    _deathT = GetWorld().Time().Time;
    _fallingAltitude = Object().Position().y;
    if (rb) {
        rb->SetCenterOfMass(centerOfMass);
        rb->SetDrag(0.05f);
        rb->SetAngularDrag(0.07f);
    }
}

void zv_HelicopterDeadFall::Revive() {
    if (!isFalling || !vehicleManager || !vehicleManager->IsNetworkAuthority()) return;
    isFalling = destroyed = false;
    RestoreBody();
}

void zv_HelicopterDeadFall::RestoreBody() {
    if (!rb) return;
    rb->SetCenterOfMass(_defaultCenterOfMass);
    rb->SetDrag(_defaultDrag);
    rb->SetAngularDrag(_defaultAngularDrag);
}

DamageData zv_HelicopterDeadFall::GetDamageData(Vec3 point) const {
    DamageData damage;
    IVehicleLink* link = vehicleManager ? vehicleManager->Link() : nullptr;
    damage.From = link ? link->LocalNickName() : std::string();
    damage.Cause = DamageCause::Vehicle;
    damage.Direction = point;
    if (link) zv_VehicleCompat::SetLocalAsActor(damage, *link);
    zv_VehicleCompat::SetSpecialWeaponID(damage, vehicleManager ? vehicleManager->Category : "Helicopter");
    return damage;
}

void zv_HelicopterDeadFall::OnFixedUpdate() {
    if (!isFalling || destroyed || !rb) return;
    const double now = GetWorld().Time().Time;
    const float a = Clamp01(static_cast<float>(now - _deathT) / std::max(rotorDecayTime, 0.01f));
    const float b = 1 - a;
    GameObject& self = Object();
    if (residualLift * b > 0) rb->AddForce(self.Up() * (residualLift * b), ForceMode::Force);
    if (a < 1 && tailRotorFailTorque > 0) rb->AddTorque(self.Up() * (tailRotorFailTorque * b), ForceMode::Force);
    if (rb->Velocity().Length() >= 0.01f) {
        const Vec3 v = self.InverseTransformDirection(rb->Velocity());
        auto drag = [&](float along, float area) { return -0.6f * Cd * refArea * area * along * std::abs(along); };
        const Vec3 local{drag(v.x, _localAreaAxes.x), drag(v.y, _localAreaAxes.y), drag(v.z, _localAreaAxes.z)};
        rb->AddForce(self.TransformDirection(local), ForceMode::Force);
    }
    const Vec3 w = self.InverseTransformDirection(rb->AngularVelocity());
    const Vec3 damping{-rotationalCd.x * w.x * std::abs(w.x), -rotationalCd.y * w.y * std::abs(w.y),
                       -rotationalCd.z * w.z * std::abs(w.z)};
    rb->AddTorque(self.TransformDirection(damping), ForceMode::Force);
}

void zv_HelicopterDeadFall::OnCollisionEnter(const Collision& collision) {
    if (!isFalling || !vehicleManager || !vehicleManager->IsNetworkAuthority() || !vehicleManager->Utilizable) return;
    if (_fallingAltitude - Object().Position().y < CrashFall) return;
    if (auto* health = vehicleManager->VehicleHealth()) {
        health->FullDamage(GetDamageData(collision.Points.empty() ? Object().Position() : collision.Points[0].Point));
    }
    destroyed = true;
    RestoreBody();
}

}  // namespace pelmix::shooter
