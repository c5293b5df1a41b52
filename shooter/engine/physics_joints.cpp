// Joints between bodies: the cone and twist of a ragdoll's limbs.
#include <algorithm>
#include <numbers>

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>

#include "shooter/engine/physics.h"
#include "shooter/engine/physics_native.h"

namespace pelmix::shooter {

namespace {
// Makes and removes the constraints that hold two bodies together. OnEnable only lists a joint;
// BuildJoints makes the constraint once both bodies have native objects, and skips joints that
// have one, so it can be called repeatedly. DropJoint leaves the joint listed, so a later
// BuildJoints can make it anew.
float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}
}  // namespace

ConeTwistJoint::~ConeTwistJoint() {
    if (_native && IsAttached()) GetWorld().Physics().DropJoint(*this);
}

void ConeTwistJoint::OnEnable() {
    auto& joints = GetWorld().Physics()._joints;
    if (std::ranges::find(joints, this) == joints.end()) joints.push_back(this);
}

void ConeTwistJoint::OnDisable() {
    PhysicsWorld& physics = GetWorld().Physics();
    if (_native) physics.DropJoint(*this);
    std::erase(physics._joints, this);
}

void PhysicsWorld::DropJoint(ConeTwistJoint& joint) {
    if (!joint._native) return;
    _native->world.removeConstraint(joint._native);
    delete joint._native;
    joint._native = nullptr;
    joint._own = joint._other = nullptr;
}

void PhysicsWorld::BuildJoints() {
    for (ConeTwistJoint* joint : _joints) {
        if (joint->_native || !joint->Connected) continue;
        auto* ownBody = joint->Object().GetComponent<RigidBody>();
        btRigidBody* own = ownBody ? ownBody->Native() : nullptr;
        btRigidBody* other = joint->Connected->Native();
        if (!own || !other || own == other) continue;
        // The cone's axis is the frame's x axis: turned onto the object's up.
        Quat axis = Quat::FromToRotation(Vec3::Right(), Vec3::Up());
        btTransform frameOwn = Pose(joint->Anchor, axis);
        // Writes the same world frame in the other body's terms, so the pose at build time fits
        // the joint exactly. Unturned bodies at heights 2 and 1 with an anchor of -0.5 meet at
        // 1.5, which is +0.5 for the other.
        btTransform frameOther =
            other->getCenterOfMassTransform().inverse() * own->getCenterOfMassTransform() * frameOwn;
        auto* cone = new btConeTwistConstraint(*own, *other, frameOwn, frameOther);
        cone->setLimit(Radians(joint->SwingSpan1), Radians(joint->SwingSpan2), Radians(joint->TwistSpan));
        // The true turns off collisions between the two linked bodies, which often overlap at the
        // joint.
        _native->world.addConstraint(cone, true);
        joint->_native = cone;
        joint->_own = own;
        joint->_other = other;
    }
}

}  // namespace pelmix::shooter
