// A wheel of a vehicle's body. A sphere cast along the suspension finds the ground; a spring and a damper hold the
// body up; the wheel spins from its motor and brake torques, and friction curves times the load turn the tyre's slip
// into grip along and across it. The physics steps every wheel just before it moves the bodies.
#pragma once

#include "shooter/engine/physics.h"

namespace pelmix::shooter {

// Grip for a slip: rising to the extremum, then falling to the asymptote, which holds beyond it; times the
// stiffness. Up to the extremum the tyre holds whatever the body asks of it, up to the extremum's grip.
struct WheelFrictionCurve {
    float ExtremumSlip = 0.4f;
    float ExtremumValue = 1;
    float AsymptoteSlip = 0.8f;
    float AsymptoteValue = 0.5f;
    float Stiffness = 1;

    float Evaluate(float slip) const;
};

struct WheelSpring {
    // Newtons a metre of compression.
    float Spring = 35000;
    // Newtons a metre a second of compression speed.
    float Damper = 4500;
    // The share of the travel at which the spring pushes nothing: 0 at full extension.
    float TargetPosition = 0;
};

struct WheelHit {
    Vec3 Point;
    Vec3 Normal;
    // The tyre's axes on the ground.
    Vec3 ForwardDir;
    Vec3 SidewaysDir;
    // The suspension's push, in newtons.
    float Force = 0;
    // 0 rolling, -1 locked, above 0 spinning.
    float ForwardSlip = 0;
    // The share of the ground speed that goes across the tyre.
    float SidewaysSlip = 0;
    Collider* Hit = nullptr;
};

class WheelCollider : public Component {
public:
    float Radius = 0.5f;
    float Mass = 20;
    // The torque that slows a free wheel.
    float DampingRate = 0.25f;
    // The suspension's travel, down from the wheel's place on the body.
    float SuspensionDistance = 0.3f;
    // How far above the contact the tyre's forces are applied.
    float ForceAppPointDistance = 0;
    // The top of the travel, in the wheel object's space.
    Vec3 Center;
    WheelSpring Suspension;
    WheelFrictionCurve ForwardFriction;
    WheelFrictionCurve SidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};

    // Newton metres; the brake's is taken as a magnitude.
    float MotorTorque = 0;
    float BrakeTorque = 0;
    // Degrees about the wheel's up, positive to the right.
    float SteerAngle = 0;

    bool IsGrounded() const { return _grounded; }
    float Rpm() const;
    // Radians a second, positive rolling forward.
    float AngularVelocity() const { return _spin; }
    // The body's weight that this wheel carries, in kilograms, as of the last step.
    float SprungMass() const;
    // The suspension's compression, from 0 at full extension.
    float Compression() const { return _compression; }
    bool GetGroundHit(WheelHit& hit) const;
    // Where the wheel's centre is and how it is turned, steered and rolled.
    void GetWorldPose(Vec3& position, Quat& rotation) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Simulate(float step);
    void ApplyForces();
    float Inertia() const { return 0.5f * Mass * Radius * Radius; }

    bool _grounded = false;
    bool _hadContact = false;
    float _spin = 0;
    float _angle = 0;
    float _compression = 0;
    float _extension = 0;
    WheelHit _hit;
    struct Pending {
        RigidBody* Body = nullptr;
        RigidBody* Ground = nullptr;
        Vec3 Impulse, At, GroundPoint;
    };
    Pending _pending;
};

}  // namespace pelmix::shooter
