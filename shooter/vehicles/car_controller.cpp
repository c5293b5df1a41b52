/*
 * Simulates a four-wheeled car: the driver's keys become a Move in the physics step, which turns
 * them into steering angles, motor and brake torques, gears, revs and skid marks. Slots 0 and 1
 * are the front wheels, 2 and 3 the rear. Move samples the ground contacts first; its helpers then
 * share those hits, the current torque and the handbrake flag, so their order matters. Where
 * inputs are replayed, the reported velocity replaces the drive and Move just steers and sets drag
 * and lights. After the driver leaves, OnFixedUpdate counts down a coast-out. The engine's sound
 * follows the revs and throttle.
 */
#include "shooter/vehicles/car_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "shooter/core/camera_identity.h"
#include "shooter/engine/input.h"

namespace pelmix::shooter {

namespace {

constexpr float KphPerMetre = 3.6f;
// Seconds that the car coasts under its last torques after the driver left.
constexpr float CoastAfterExit = 2.5f;
constexpr size_t Slot(int slot) {
    return static_cast<size_t>(slot);
}

float Yaw(const GameObject& object) {
    return object.Rotation().EulerAngles().y;
}

}  // namespace

// Wheels.

Vec3 zv_CarWheel::ContactPoint() const {
    // Without a collider the object's own position stands in for the contact.
    if (!wheelCollider) return Object().Position();
    Vec3 position;
    Quat rotation;
    wheelCollider->GetWorldPose(position, rotation);
    return position - wheelCollider->Object().Up() * wheelCollider->Radius;
}

// Called on each step of a skid; the first call opens a fresh trail, the later ones extend it.
void zv_CarWheel::EmitTyreSmoke() {
    ++SmokeEmitted;
    if (!skidding) StartSkidTrail();
    // The trail follows the tyre: a point every few tens of centimetres, just above the ground it marks.
    const Vec3 point = ContactPoint() + Vec3{0, 0.02f, 0};
    // The empty test must come first, because Back on an empty trail is undefined.
    if (Trail.empty() || Distance(Trail.back(), point) >= TrailStep) {
        // A long skid shows its latest stretch.
        if (Trail.size() >= MaxTrailPoints) Trail.erase(Trail.begin());
        Trail.push_back(point);
    }
}

void zv_CarWheel::StartSkidTrail() {
    skidding = true;
    Trail.clear();
}

void zv_CarWheel::EndSkidTrail() {
    // CheckForWheelSpin calls this on wheels that may not be skidding, so a call without an open
    // trail does nothing.
    if (!skidding) return;
    skidding = false;
    Trail.clear();
}

// The controller.

float zv_CarController::CurrentSpeed() const {
    return (m_Rigidbody ? m_Rigidbody->Velocity().Length() : 0) * MphPerMetre;
}

// False during the coast-out too, since the countdown is still above zero then.
bool zv_CarController::HasDriver() {
    return _emptyUpdateTime <= 0 && IsMine();
}

void zv_CarController::OnStart() {
    if (!m_Rigidbody) m_Rigidbody = Object().GetComponent<RigidBody>();
    if (m_Rigidbody) m_Rigidbody->SetCenterOfMass(m_CentreOfMassOffset);
    for (int slot = 0; slot < 4; ++slot) {
        if (WheelCollider* wheel = Wheel(slot)) {
            // SetRearGrip scales from these recorded values, so they must be taken before a
            // handbrake changes the friction.
            _origForward[Slot(slot)] = wheel->ForwardFriction;
            _origSideways[Slot(slot)] = wheel->SidewaysFriction;
        }
    }
    _emptyTimer = 0;
    // Traction control starts the torque reduced: at 0.3 the car begins with 70% of full torque,
    // and AdjustTorque moves it from there.
    _currentTorque = m_FullTorqueOverAllWheels * (1 - m_TractionControl);
    // A rate of 10 gives a step of 0.1 s. Rates below 2 count as 2, which rules out a division by
    // zero and keeps the interval to half a second at most.
    _emptyInterval = 1.f / static_cast<float>(std::max(2, emptyUpdateHz));
}

void zv_CarController::GetVehicleInput(float& acceleration, float& steering, Vec3& velocity) {
    acceleration = _accel;
    steering = _steerIn;
    velocity = m_Rigidbody ? m_Rigidbody->Velocity() : Vec3{};
}

void zv_CarController::SetVehicleInput(float acceleration, float steering, Vec3 velocity) {
    // The velocity goes in before Move, because Move reads it back from the body for the speed
    // that the steering depends on.
    if (m_Rigidbody) m_Rigidbody->SetVelocity(velocity);
    Move(steering, acceleration, 0, 0, true);
}

void zv_CarController::OnEnterVehicle() {
    for (int slot = 0; slot < 4; ++slot) {
        if (WheelCollider* wheel = Wheel(slot)) wheel->MotorTorque = wheel->BrakeTorque = 0;
    }
    // The coast-out may have left the handbrake on with the rear grip cut; the new driver gets the
    // recorded grip back.
    if (_hbActive) {
        SetRearGrip(1);
        _hbActive = false;
    }
    _emptyUpdateTime = 0;
}

void zv_CarController::OnExitVehicle() {
    _emptyUpdateTime = CoastAfterExit;
    // Nobody holds the throttle any more: the motors stop and the coast brake holds, so the car rolls to rest.
    for (int slot = 0; slot < 4; ++slot) {
        if (WheelCollider* wheel = Wheel(slot)) {
            wheel->MotorTorque = 0;
            // Front wheels only, as in ApplyDrive; the rear ones are freed.
            wheel->BrakeTorque = slot < 2 ? coastBrakeTorque : 0;
        }
    }
    if (_hbActive) {
        SetRearGrip(1);
        _hbActive = false;
    }
    _accel = _steerIn = _accelInput = _brakeInput = 0;
    if (m_Rigidbody) m_Rigidbody->SetDrag(coastDrag);
}

// Throttle is the positive part of accel and braking the negative part of footbrake, so one axis
// can feed both: 1 gives throttle 1 and brake 0, -1 gives throttle 0 and brake 1. The handbrake is
// clamped to 0..1.
void zv_CarController::Move(float steering, float accel, float footbrake, float handbrake, bool remote) {
    _steerIn = steering;
    _accel = accel;
    _brake = footbrake;
    _handbrakeIn = handbrake;
    _accelInput = std::clamp(accel, 0.f, 1.f);
    _brakeInput = -std::clamp(footbrake, -1.f, 0.f);
    const float h = std::clamp(handbrake, 0.f, 1.f);
    _velocity = m_Rigidbody ? m_Rigidbody->Velocity() : Vec3{};
    _speed = _velocity.Length();
    const float dt = GetWorld().Time().FixedDeltaTime;

    // The curve is read at the fraction of top speed, from 0 to 1. The floor of 1 on the top speed
    // prevents a division by zero.
    const float factor = steerVsSpeed.Evaluate(std::clamp(_speed * KphPerMetre / std::max(m_Topspeed, 1.f), 0.f, 1.f));
    _steerAngle = std::clamp(steering, -1.f, 1.f) * m_MaximumSteerAngle * factor * (1 + h * handbrakeSteerBoost);
    // Closes part of the gap on each call: with a step of 0.02 s and a responsiveness of 5, a
    // tenth of it. The clamp to 1 stops a large rate from overshooting the target.
    _smoothSteer += (_steerAngle - _smoothSteer) * std::clamp(dt * std::max(steerResponsiveness, 0.01f), 0.f, 1.f);
    for (int slot = 0; slot < 2; ++slot) {
        if (WheelCollider* wheel = Wheel(slot)) wheel->SteerAngle = _smoothSteer;
    }
    if (m_Rigidbody) {
        // Full handbrake or full foot brake takes precedence, then a released throttle; under
        // power there is no drag.
        const float drag = h >= 1 || _brakeInput >= 1 ? breakResponsiveness : _accelInput <= 0.001f ? coastDrag : 0;
        m_Rigidbody->SetDrag(drag);
    }
    if (remote) {
        // A replayed input ends any coast-out that was still counting down here.
        _emptyUpdateTime = 0;
    } else {
        for (int slot = 0; slot < 4; ++slot) {
            WheelCollider* wheel = Wheel(slot);
            // Taken once for the whole step: the steering help, ABS, skid check and traction
            // control below all read these hits.
            _grounded[Slot(slot)] = wheel && wheel->GetGroundHit(_hits[Slot(slot)]);
        }
        SteerHelper();
        CapSpeed();
        ApplyDrive(_accelInput, _brakeInput);
        // Has to follow ApplyDrive, which rewrites the brake torques and would wipe the rear lock.
        ApplyHandbrake(h);
        CalculateRevs(dt);
        GearChanging();
        AddDownForce();
        CheckForWheelSpin();
        TractionControl();
    }
    _brakeLights = accel < 0;
    if (breakingLights) breakingLights->SetMotorInput(accel);
}

// Turns the velocity along with the body's yaw so that the car slides less. With a helper of 0.5,
// a yaw change of 4 degrees since the last step turns the velocity by 2.
void zv_CarController::SteerHelper() {
    if (!m_Rigidbody || !std::ranges::all_of(_grounded, [](bool grounded) { return grounded; })) return;
    const float yaw = Yaw(Object());
    const float change = DeltaAngle(_oldRotation, yaw);
    // The old yaw is not updated while a wheel is off the ground, so the change after a landing
    // can be large; from 10 degrees up it is ignored rather than jerking the velocity round.
    if (std::abs(change) < 10) {
        m_Rigidbody->SetVelocity(Quat::AngleAxis(change * m_SteerHelper, Vec3::Up()) * m_Rigidbody->Velocity());
    }
    _oldRotation = yaw;
}

// Scales the velocity down to the limit and keeps its direction: a top speed of 90 in km/h caps it
// at 25 m/s. The vertical part counts towards the speed as well.
void zv_CarController::CapSpeed() {
    if (!m_Rigidbody) return;
    const float perMetre = m_SpeedType == SpeedType::MPH ? MphPerMetre : KphPerMetre;
    const Vec3 velocity = m_Rigidbody->Velocity();
    if (velocity.Length() * perMetre > m_Topspeed)
        m_Rigidbody->SetVelocity(velocity.Normalized() * (m_Topspeed / perMetre));
}

void zv_CarController::ApplyDrive(float accel, float brake) {
    const Vec3 forward = Object().Forward();
    const float boost = _speed < 5 ? lowSpeedTorqueBoost : 1;
    // Extra torque on a slope, uphill or downhill: a forward y of 0.2 gives 1.6, and from 0.5 on
    // it stays at 2.5.
    const float slope = std::min(std::abs(forward.y) * 3 + 1, 2.5f);
    for (int slot = 0; slot < 4; ++slot) {
        WheelCollider* wheel = Wheel(slot);
        if (!wheel) continue;
        const bool front = slot < 2;
        float share = 0;
        switch (m_CarDriveType) {
            // The shares of the driven wheels add up to 1 in each layout, so the total torque does
            // not depend on the drive type.
            case CarDriveType::FrontWheelDrive: share = front ? 0.5f : 0; break;
            case CarDriveType::RearWheelDrive: share = front ? 0 : 0.5f; break;
            case CarDriveType::FourWheelDrive: share = 0.25f; break;
        }
        wheel->MotorTorque = boost * slope * _currentTorque * share * accel;
    }
    // The coast brake applies when throttle, foot brake and handbrake are all released.
    const float coast = accel <= 0.001f && brake <= 0.001f && !_hbActive ? coastBrakeTorque : 0;
    const Vec3 velocity = m_Rigidbody ? m_Rigidbody->Velocity() : Vec3{};
    // A zero vector has no direction to measure, so a car at rest counts as rolling forwards.
    const bool forwardish = forward.SqrLength() == 0 || velocity.SqrLength() == 0 || Angle(forward, velocity) < 50;
    for (int slot = 0; slot < 4; ++slot) {
        WheelCollider* wheel = Wheel(slot);
        if (!wheel) continue;
        wheel->BrakeTorque = coast > 0 ? coast : 0;
        if (CurrentSpeed() > 5 && forwardish) {
            float torque = m_BrakeTorque * brake;
            // Anti-lock: a grounded wheel slipping past the limit gets its torque cut, so a
            // release of 0.3 leaves 70% of it.
            if (torque > 0 && Grounded(slot) && std::abs(_hits[Slot(slot)].ForwardSlip) > m_SlipLimit) {
                torque *= 1 - m_ABSRelease;
            }
            wheel->BrakeTorque = std::max(wheel->BrakeTorque, torque);
        } else if (brake > 0) {
            // Slow, or sliding: the brake input drives backwards.
            wheel->BrakeTorque = 0;
            // Overwrites the motor torque set in the first loop, on all four wheels whatever the
            // drive type.
            wheel->MotorTorque = -(m_ReverseTorque * brake) * slope;
        }
    }
    // The foot brake and the coast brake hold the front wheels only.
    auto braking = [this](int slot) { return Wheel(slot) && Wheel(slot)->BrakeTorque > 0; };
    if (!_hbActive && (braking(2) || braking(3))) {
        for (int slot = 2; slot < 4; ++slot) {
            if (WheelCollider* wheel = Wheel(slot)) wheel->BrakeTorque = 0;
        }
    }
}

void zv_CarController::ApplyHandbrake(float handbrake) {
    if (handbrake > 0) {
        for (int slot = 2; slot < 4; ++slot) {
            // The factor is at most 1 after the clamp in Move, so the product stays finite while
            // still locking the wheel.
            if (WheelCollider* wheel = Wheel(slot)) wheel->BrakeTorque = handbrake * std::numeric_limits<float>::max();
        }
        // The flag limits the grip change to the moment the handbrake goes on; the release below
        // restores it once.
        if (!_hbActive) {
            SetRearGrip(handbrakeRearGrip);
            _hbActive = true;
        }
        return;
    }
    for (int slot = 2; slot < 4; ++slot) {
        if (WheelCollider* wheel = Wheel(slot)) wheel->BrakeTorque = 0;
    }
    if (_hbActive) {
        SetRearGrip(1);
        _hbActive = false;
    }
}

// Works from the grip recorded in OnStart, not the current one, so repeated calls do not compound
// and a scale of 1 restores it exactly. The floor of 0.01 keeps some friction.
void zv_CarController::SetRearGrip(float scale) {
    for (int slot = 2; slot < 4; ++slot) {
        WheelCollider* wheel = Wheel(slot);
        if (!wheel) continue;
        wheel->ForwardFriction.Stiffness = std::max(scale * _origForward[Slot(slot)].Stiffness, 0.01f);
        wheel->SidewaysFriction.Stiffness = std::max(scale * _origSideways[Slot(slot)].Stiffness, 0.01f);
    }
}

// Places the speed within the current gear's band and eases the revs towards it. With five gears,
// gear 1 spans ratios 0.2 to 0.4, so 0.3 aims at a factor of 0.5. With a boundary of 1 that gear's
// revs run from 0.36 to 1.
void zv_CarController::CalculateRevs(float dt) {
    const float n = NoOfGears;
    const float ratio = std::abs(CurrentSpeed() / MaxSpeed());
    const float low = static_cast<float>(_gear) / n, high = static_cast<float>(_gear + 1) / n;
    const float target = low == high ? 0 : std::clamp((ratio - low) / (high - low), 0.f, 1.f);
    _gearFactor += (target - _gearFactor) * std::clamp(dt * 5, 0.f, 1.f);
    const float q = static_cast<float>(_gear) / n;
    const float revLow = m_RevRangeBoundary * (1 - (1 - q) * (1 - q));
    const float revHigh = m_RevRangeBoundary + (1 - m_RevRangeBoundary) * q;
    _revs = revLow + (revHigh - revLow) * _gearFactor;
}

void zv_CarController::GearChanging() {
    const float n = NoOfGears;
    const float ratio = std::abs(CurrentSpeed() / MaxSpeed());
    const int old = _gear;
    // Shifts at most one gear per call: the upshift test uses the gear from before, and a ratio
    // below that gear's band cannot also lie above it. With five gears, 0.45 in gear 1 shifts up
    // to gear 2.
    if (_gear > 0 && ratio < static_cast<float>(_gear) / n) --_gear;
    if (ratio > static_cast<float>(old + 1) / n && _gear < NoOfGears - 1) ++_gear;
}

void zv_CarController::AddDownForce() {
    if (m_Rigidbody) m_Rigidbody->AddForce(-Object().Up() * m_Downforce * _speed);
}

void zv_CarController::CheckForWheelSpin() {
    _skidding = false;
    // One tyre sound at a time: a skidding wheel starts its own only if none is playing. This is
    // read before the loop, so a sound stopped in this pass makes room for another in the next.
    bool anyPlaying = std::ranges::any_of(carWheels, [](zv_CarWheel* wheel) { return wheel && wheel->PlayingAudio; });
    for (int slot = 0; slot < 4; ++slot) {
        zv_CarWheel* wheel = carWheels[Slot(slot)];
        if (!wheel) continue;
        if (!Grounded(slot)) {
            wheel->EndSkidTrail();
            continue;
        }
        const WheelHit& hit = _hits[Slot(slot)];
        if (std::abs(hit.ForwardSlip) >= m_SlipAudioLimit || std::abs(hit.SidewaysSlip) >= m_SlipAudioLimit) {
            _skidding = true;
            wheel->EmitTyreSmoke();
            if (!anyPlaying) {
                wheel->PlayAudio();
                anyPlaying = true;
            }
            continue;
        }
        if (wheel->PlayingAudio) wheel->StopAudio();
        wheel->EndSkidTrail();
    }
}

// Steps the shared torque down while a wheel slips and up while it grips, between half and full
// torque. A setting of 0.5 moves it by 5 per call. With a setting of 0 the steps vanish and the
// torque stays full.
void zv_CarController::AdjustTorque(float forwardSlip) {
    if (forwardSlip >= m_SlipLimit && _currentTorque >= 0) {
        _currentTorque = std::max(_currentTorque - 10 * m_TractionControl, 0.5f * m_FullTorqueOverAllWheels);
    } else {
        _currentTorque = std::min(_currentTorque + 10 * m_TractionControl, m_FullTorqueOverAllWheels);
    }
}

// Calls AdjustTorque once per grounded driven wheel, so four-wheel drive can move the torque four
// steps at once. ApplyDrive has already run, so the result shows in the next Move.
void zv_CarController::TractionControl() {
    const int first = m_CarDriveType == CarDriveType::RearWheelDrive ? 2 : 0;
    const int last = m_CarDriveType == CarDriveType::FrontWheelDrive ? 2 : 4;
    for (int slot = first; slot < last; ++slot) {
        if (Grounded(slot)) AdjustTorque(std::abs(_hits[Slot(slot)].ForwardSlip));
    }
}

void zv_CarController::Stabilise() {
    if (!autoStabilize || !m_Rigidbody) return;
    for (int slot = 0; slot < 4; ++slot) {
        // A single wheel on the ground is enough to leave the car to its suspension.
        if (WheelCollider* wheel = Wheel(slot); wheel && wheel->IsGrounded()) return;
    }
    const Vec3 spin = m_Rigidbody->AngularVelocity();
    // Without spin there is no axis to normalise.
    if (spin.SqrLength() == 0) return;
    const Vec3 predicted =
        Quat::AngleAxis(_speed * Rad2Deg * stability / reflection, spin.Normalized()) * Object().Up();
    // The cross product gives the axis that turns the predicted up towards the world's up; it
    // shrinks to zero as the two line up.
    m_Rigidbody->AddTorque(Cross(predicted, Vec3::Up()) * reflection * reflection);
}

void zv_CarController::OnFixedUpdate() {
    const bool mine = IsMine();
    // A sleeping car owned elsewhere has wheels that do not move, so their models keep their pose.
    if (_emptyUpdateTime > 0 || mine || (m_Rigidbody && !m_Rigidbody->IsSleeping())) {
        for (zv_CarWheel* wheel : carWheels) {
            if (!wheel || !wheel->wheelModel || !wheel->wheelCollider) continue;
            Vec3 position;
            Quat rotation;
            wheel->wheelCollider->GetWorldPose(position, rotation);
            wheel->wheelModel->SetPose(position, rotation);
        }
    }
    const float dt = GetWorld().Time().FixedDeltaTime;
    if (_emptyUpdateTime > 0) {
        _emptyUpdateTime -= dt;
        if (keepVelocityAfterExit) {
            // The wheels keep the torques OnExitVehicle gave them; only the revs follow the
            // falling speed.
            CalculateRevs(dt);
        } else {
            // The full handbrake does the holding here: it locks the rear wheels and cuts their
            // grip until someone enters.
            Move(0, 0, 1, 1, false);
        }
    }
    if (!mine) return;
    if (_emptyUpdateTime <= 0) return Stabilise();
    // While coasting, downforce is added at the reduced rate, and not at all once the car is
    // practically still.
    if (m_Rigidbody && m_Rigidbody->Velocity().Length() > staticSpeedThreshold) {
        _emptyTimer += dt;
        if (_emptyTimer >= _emptyInterval) {
            _emptyTimer = 0;
            AddDownForce();
        }
    }
    Stabilise();
}

// The driver's keys.

void zv_CarInput::OnFixedUpdate() {
    if (!car) car = Object().GetComponent<zv_CarController>();
    if (!car) return;
    auto& input = GetWorld().Service<Input>();
    // Opposite keys cancel to 0, and two keys for the same direction still give 1.
    auto axis = [&input](KeyCode plus, KeyCode plusToo, KeyCode minus, KeyCode minusToo) {
        return (input.Held(plus) || input.Held(plusToo) ? 1.f : 0.f) -
               (input.Held(minus) || input.Held(minusToo) ? 1.f : 0.f);
    };
    horizontal = axis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow);
    vertical = axis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow);
    handBrake = input.Held(KeyCode::Space) ? 1.f : 0.f;
    car->Move(horizontal, vertical, vertical, handBrake, false);
}

// The engine's note.

void zv_CarAudio::OnFixedUpdate() {
    auto* car = Object().GetComponent<zv_CarController>();
    if (!car) return;
    const float p = std::min(lowPitchMin + (lowPitchMax - lowPitchMin) * car->Revs(), lowPitchMax);
    LowPitch = p * pitchMultiplier;
    HighPitch = p * highPitchMultiplier * pitchMultiplier;
    const float a = std::abs(car->AccelInput());
    // Revs of 0.2 and below give 0, 0.8 and above give 1. At 0.5 both fades come to 0.75, so the
    // low and high loops overlap instead of leaving a dip.
    const float h = std::clamp((car->Revs() - 0.2f) / 0.6f, 0.f, 1.f);
    const float accFade = 1 - (1 - a) * (1 - a);
    const float highFade = 1 - (1 - h) * (1 - h);
    const float lowFade = 1 - h * h;
    if (lowAccel) {
        lowAccel->Pitch = LowPitch;
        // With the throttle released the low loop keeps a fifth of its fade as an idle, while the
        // high loop falls silent.
        lowAccel->Volume = std::max(lowFade * accFade, 0.2f * lowFade);
    }
    if (highAccel) {
        highAccel->Pitch = HighPitch;
        highAccel->Volume = highFade * accFade;
    }
}

void zv_CarAudio::CheckDistances() {
    if (!lowAccel && !highAccel) return;
    const Camera* camera = zv_CameraIdentity::CurrentCamera(GetWorld());
    if (!camera) return;
    // Squared, like the reach it is compared with, which spares a square root.
    const float distance = (camera->Object().Position() - Object().LocalPosition()).SqrLength();
    const float reach = maxRolloffDistance * maxRolloffDistance;
    // The flag makes the loops stop or start once per crossing of the range, not on each check.
    if (!_silenced && distance >= reach) {
        StopSound();
    } else if (_silenced && distance < reach) {
        ReanudeSound();
    }
}

void zv_CarAudio::StopSound() {
    for (SoundSource* loop : {lowAccel, highAccel}) {
        if (loop) loop->Stop();
    }
    _silenced = true;
}

void zv_CarAudio::ReanudeSound() {
    for (SoundSource* loop : {lowAccel, highAccel}) {
        if (loop) loop->Play();
    }
    _silenced = false;
}

}  // namespace pelmix::shooter
