#include "shooter/engine/wheel.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pelmix::shooter {

namespace {

// Below this ground speed slips are measured against it, so that a car at rest reads no slip.
constexpr float SlipSpeedFloor = 0.5f;
constexpr float TurnsToRpm = 60 / (2 * Pi);

RigidBody* BodyAbove(GameObject& object) {
    for (GameObject* at = &object; at; at = at->Parent()) {
        if (RigidBody* body = at->GetComponent<RigidBody>()) return body;
    }
    return nullptr;
}

// What the tyre can hold at that slip, for each newton of load.
float Grip(const WheelFrictionCurve& curve, float slip) {
    float value = slip <= curve.ExtremumSlip ? curve.ExtremumValue : curve.Evaluate(slip);
    return std::max(0.f, value * curve.Stiffness);
}

}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    slip = std::abs(slip);
    if (slip <= ExtremumSlip) return (ExtremumSlip > 0 ? ExtremumValue * slip / ExtremumSlip : ExtremumValue);
    if (slip >= AsymptoteSlip) return AsymptoteValue;
    float t = (slip - ExtremumSlip) / std::max(AsymptoteSlip - ExtremumSlip, 1e-6f);
    // Eases down from the extremum to the asymptote.
    float eased = t * t * (3 - 2 * t);
    return ExtremumValue + (AsymptoteValue - ExtremumValue) * eased;
}

float WheelCollider::Rpm() const {
    return _spin * TurnsToRpm;
}

float WheelCollider::SprungMass() const {
    float gravity = GetWorld().Physics().Gravity().Length();
    return gravity > 0 ? _hit.Force / gravity : 0;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!_grounded) return false;
    hit = _hit;
    return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    GameObject& mount = Object();
    position = mount.TransformPoint(Center) - mount.Up() * _extension;
    rotation = mount.Rotation() * Quat::Euler(0, SteerAngle, 0) * Quat::Euler(_angle * Rad2Deg, 0, 0);
}

void WheelCollider::OnEnable() {
    GetWorld().Physics()._wheels.push_back(this);
}

void WheelCollider::OnDisable() {
    std::erase(GetWorld().Physics()._wheels, this);
    _grounded = false;
    _hadContact = false;
}

void WheelCollider::ApplyForces() {
    Pending pending = std::exchange(_pending, {});
    if (!pending.Body) return;
    pending.Body->AddForceAtPosition(pending.Impulse, pending.At, ForceMode::Impulse);
    if (pending.Ground && !pending.Ground->IsKinematic())
        pending.Ground->AddForceAtPosition(-pending.Impulse, pending.GroundPoint, ForceMode::Impulse);
}

void WheelCollider::Simulate(float step) {
    _pending = {};
    if (step <= 0) return;
    PhysicsWorld& physics = GetWorld().Physics();
    GameObject& mount = Object();
    RigidBody* body = BodyAbove(mount);
    GameObject& vehicle = body ? body->Object() : mount;
    Vec3 up = mount.Up();
    Vec3 top = mount.TransformPoint(Center);

    // The sphere starts one radius above the top of the travel, so that a wheel pressed right up still finds the
    // ground that it stands on.
    RaycastHit ground;
    CastOptions options{physics.CollisionMask(vehicle.Layer()), true, &vehicle.Root()};
    bool found = physics.SphereCast(top + up * Radius, Radius, -up, SuspensionDistance + Radius, ground, options);
    float previous = _compression;
    bool hadContact = _hadContact;
    _grounded = found;
    _hadContact = found;
    if (!found) {
        _extension = SuspensionDistance;
        _compression = 0;
        _hit = {};
    } else {
        float below = ground.Distance - Radius;
        _extension = std::clamp(below, 0.f, SuspensionDistance);
        // Past the top of the travel the spring keeps pushing, as a bump stop would.
        _compression = SuspensionDistance - below;
    }

    bool active = body && body->IsActiveAndEnabled() && !body->IsKinematic();
    if (!active) {
        if (found) {
            _hit.Point = ground.Point;
            _hit.Normal = ground.Normal;
            _hit.Hit = ground.Hit;
        }
        return;
    }

    float inertia = std::max(Inertia(), 1e-4f);
    float spin = _spin + MotorTorque / inertia * step;
    // The angular speed that the brake and the wheel's own damping can take away in this step.
    float brake = (std::abs(BrakeTorque) + std::max(DampingRate, 0.f)) / inertia * step;
    if (!found) {
        _spin = MoveTowards(spin, 0, brake);
        _angle = std::fmod(_angle + _spin * step, 2 * Pi);
        return;
    }

    Vec3 gravity = physics.Gravity();
    float rest = Suspension.TargetPosition * SuspensionDistance;
    float pressing = hadContact ? (_compression - previous) / step : 0;
    float load = std::max(0.f, Suspension.Spring * (_compression - rest) + Suspension.Damper * pressing);
    Vec3 normal = ground.Normal;
    // The mass that this wheel holds up: on a slope the ground carries only the part of the weight across it.
    float holding = std::max(Dot(-gravity, normal), 0.2f * gravity.Length());
    float weight = holding > 1e-3f ? load / holding : 0;
    Vec3 steered = Quat::AngleAxis(SteerAngle, up) * mount.Forward();
    Vec3 forward = ProjectOnPlane(steered, normal).Normalized();
    if (forward.SqrLength() == 0) forward = mount.Forward();
    Vec3 sideways = Cross(normal, forward).Normalized();

    Vec3 velocity = body->PointVelocity(ground.Point);
    if (ground.Body && ground.Body != body) velocity -= ground.Body->PointVelocity(ground.Point);
    float along = Dot(velocity, forward);
    float across = Dot(velocity, sideways);
    // Where the step would take the tyre's ground speed without it: gravity along the slope counts, so that a car
    // held on a ramp does not creep down it.
    float alongNext = along + Dot(gravity, forward) * step;
    float acrossNext = across + Dot(gravity, sideways) * step;
    // So does the spring's own push where the body leans on its wheels.
    if (weight > 0) {
        alongNext += Dot(up, forward) * load / weight * step;
        acrossNext += Dot(up, sideways) * load / weight * step;
    }

    float forwardGrip =
        load * Grip(ForwardFriction, std::abs((spin * Radius - along) / std::max(std::abs(along), SlipSpeedFloor)));
    float groundSpeed = std::sqrt(along * along + across * across);
    float sideSlip = groundSpeed > SlipSpeedFloor ? across / groundSpeed : across / SlipSpeedFloor;
    float sideGrip = load * Grip(SidewaysFriction, std::abs(sideSlip));

    // The push that brings the tyre and the ground to one speed in this step, when the wheel turns freely and when
    // the brake holds it.
    float tyreShare = Radius * Radius / inertia;
    float bodyShare = weight > 0 ? 1 / weight : 0;
    auto rolling = [&](float wheel) {
        float gap = wheel * Radius - alongNext;
        return bodyShare > 0 ? gap / (step * (tyreShare + bodyShare)) : 0;
    };
    float push = 0;
    bool held = false;
    float spare = 0;
    if (std::abs(spin) <= brake) {
        spare = brake - std::abs(spin);
        spin = 0;
        float stop = weight > 0 ? -alongNext * weight / step : 0;
        float heldPush = std::clamp(stop, -forwardGrip, forwardGrip);
        if (std::abs(heldPush) * Radius * step / inertia <= spare) {
            push = heldPush;
            held = true;
        } else {
            push = std::clamp(rolling(0), -forwardGrip, forwardGrip);
        }
    } else {
        spin -= std::copysign(brake, spin);
        push = std::clamp(rolling(spin), -forwardGrip, forwardGrip);
    }
    float side = weight > 0 ? std::clamp(-acrossNext * weight / step, -sideGrip, sideGrip) : 0;
    // Grip is shared between the two ways: the pushes stay inside the ellipse of the two limits.
    float used = (forwardGrip > 0 ? push * push / (forwardGrip * forwardGrip) : 0) +
                 (sideGrip > 0 ? side * side / (sideGrip * sideGrip) : 0);
    if (used > 1) {
        float share = 1 / std::sqrt(used);
        push *= share;
        side *= share;
    }
    if (!held) {
        spin -= push * Radius * step / inertia;
        if (spare > 0) spin = MoveTowards(spin, 0, spare);
    }
    _spin = spin;
    _angle = std::fmod(_angle + _spin * step, 2 * Pi);

    // Applied once every wheel has worked out its own from the same speeds.
    _pending = {body, ground.Body != body ? ground.Body : nullptr,
                (up * load + forward * push + sideways * side) * step, ground.Point + up * ForceAppPointDistance,
                ground.Point};

    _hit.Point = ground.Point;
    _hit.Normal = normal;
    _hit.ForwardDir = forward;
    _hit.SidewaysDir = sideways;
    _hit.Force = load;
    _hit.ForwardSlip = (_spin * Radius - along) / std::max(std::abs(along), SlipSpeedFloor);
    _hit.SidewaysSlip = sideSlip;
    _hit.Hit = ground.Hit;
}

}  // namespace pelmix::shooter
