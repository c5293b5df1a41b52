// Rigid bodies: mass, drag, velocities, forces and sleep.
#include <algorithm>

#include "shooter/engine/physics.h"
#include "shooter/engine/physics_native.h"

namespace pelmix::shooter {

btRigidBody* RigidBody::Native() const {
    Collider* collider = OwnCollider();
    return collider && collider->_native ? btRigidBody::upcast(collider->_native) : nullptr;
}

Collider* RigidBody::OwnCollider() const {
    for (Collider* collider : Object().GetComponents<Collider>()) {
        if (!collider->_trigger && !collider->_character) return collider;
    }
    return nullptr;
}

void RigidBody::OnEnable() {
    if (Collider* collider = OwnCollider()) collider->Rebuild();
}

void RigidBody::OnDisable() {
    if (Collider* collider = OwnCollider()) collider->Rebuild();
}

void RigidBody::Apply() {
    btRigidBody* body = Native();
    if (!body) return;
    float step = GetWorld().Time().FixedDeltaTime;
    // Drag takes drag x step of the speed each step; the physics' damping is the share lost per second.
    auto damping = [&](float drag) {
        float kept = std::clamp(1 - drag * step, 0.f, 1.f);
        return 1 - std::pow(kept, 1 / step);
    };
    body->setDamping(damping(_drag), damping(_angularDrag));
    if (_kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
    }
    body->setFlags(_gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(_gravity ? ToBullet(GetWorld().Physics().Gravity()) : btVector3(0, 0, 0));
    if (_continuous) {
        btVector3 low, high;
        body->getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        btVector3 extent = (high - low) * 0.5;
        float smallest = static_cast<float>(std::min({extent.x(), extent.y(), extent.z()}));
        body->setCcdMotionThreshold(smallest * 0.5f);
        body->setCcdSweptSphereRadius(smallest * 0.8f);
    } else {
        body->setCcdMotionThreshold(0);
    }
}

void RigidBody::SetMass(float mass) {
    _mass = mass;
    btRigidBody* body = Native();
    if (!body || _kinematic) return;
    btVector3 inertia(0, 0, 0);
    body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    body->setMassProps(mass, inertia);
    body->updateInertiaTensor();
}

void RigidBody::SetDrag(float drag) {
    _drag = drag;
    Apply();
}

void RigidBody::SetAngularDrag(float drag) {
    _angularDrag = drag;
    Apply();
}

void RigidBody::SetKinematic(bool kinematic) {
    if (_kinematic == kinematic) return;
    _kinematic = kinematic;
    if (Collider* collider = OwnCollider()) collider->Rebuild();
}

void RigidBody::SetUseGravity(bool gravity) {
    _gravity = gravity;
    Apply();
}

void RigidBody::SetContinuous(bool continuous) {
    _continuous = continuous;
    Apply();
}

Vec3 RigidBody::Velocity() const {
    btRigidBody* body = Native();
    return body ? FromBullet(body->getLinearVelocity()) : Vec3{};
}

void RigidBody::SetVelocity(Vec3 velocity) {
    if (btRigidBody* body = Native()) {
        body->activate(true);
        body->setLinearVelocity(ToBullet(velocity));
    }
}

Vec3 RigidBody::AngularVelocity() const {
    btRigidBody* body = Native();
    return body ? FromBullet(body->getAngularVelocity()) : Vec3{};
}

void RigidBody::SetAngularVelocity(Vec3 velocity) {
    if (btRigidBody* body = Native()) {
        body->activate(true);
        body->setAngularVelocity(ToBullet(velocity));
    }
}

Vec3 RigidBody::PointVelocity(Vec3 worldPoint) const {
    btRigidBody* body = Native();
    if (!body) return {};
    return FromBullet(body->getVelocityInLocalPoint(ToBullet(worldPoint) - body->getCenterOfMassPosition()));
}

namespace {

// Forces as impulses of one step, so every mode takes the same road.
btVector3 AsImpulse(Vec3 force, ForceMode mode, float mass, float step) {
    switch (mode) {
        case ForceMode::Force: return ToBullet(force * step);
        case ForceMode::Acceleration: return ToBullet(force * (mass * step));
        case ForceMode::Impulse: return ToBullet(force);
        case ForceMode::VelocityChange: return ToBullet(force * mass);
    }
    return {};
}

}  // namespace

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    btRigidBody* body = Native();
    if (!body || _kinematic) return;
    body->activate(true);
    body->applyCentralImpulse(AsImpulse(force, mode, _mass, GetWorld().Time().FixedDeltaTime));
}

void RigidBody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    btRigidBody* body = Native();
    if (!body || _kinematic) return;
    body->activate(true);
    body->applyImpulse(AsImpulse(force, mode, _mass, GetWorld().Time().FixedDeltaTime),
                       ToBullet(position) - body->getCenterOfMassPosition());
}

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
    btRigidBody* body = Native();
    if (!body || _kinematic) return;
    body->activate(true);
    float step = GetWorld().Time().FixedDeltaTime;
    btVector3 impulse =
        mode == ForceMode::Force || mode == ForceMode::Acceleration ? ToBullet(torque * step) : ToBullet(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        body->setAngularVelocity(body->getAngularVelocity() + impulse);
    } else {
        body->applyTorqueImpulse(impulse);
    }
}

void RigidBody::AddExplosionForce(float force, Vec3 center, float radius, float upwards, ForceMode mode) {
    btRigidBody* body = Native();
    if (!body || _kinematic) return;
    Vec3 position = FromBullet(body->getCenterOfMassPosition());
    Vec3 from = center - Vec3::Up() * upwards;
    Vec3 away = position - from;
    float distance = Distance(position, center);
    if (radius > 0 && distance > radius) return;
    float share = radius > 0 ? 1 - distance / radius : 1;
    Vec3 direction = away.SqrLength() > 1e-8f ? away.Normalized() : Vec3::Up();
    AddForce(direction * (force * share), mode);
}

void RigidBody::Sleep() {
    if (btRigidBody* body = Native()) {
        body->setLinearVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
        body->setActivationState(ISLAND_SLEEPING);
    }
}

void RigidBody::WakeUp() {
    if (btRigidBody* body = Native()) body->activate(true);
}

bool RigidBody::IsSleeping() const {
    btRigidBody* body = Native();
    return body && body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace pelmix::shooter
