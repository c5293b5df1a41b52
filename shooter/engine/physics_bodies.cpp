// Rigid bodies: mass, drag, velocities, forces and sleep.
#include <algorithm>
#include <cmath>

#include "shooter/engine/physics.h"
#include "shooter/engine/physics_native.h"

namespace pelmix::shooter {

// Joins the solid colliders of an object and its children into one Bullet rigid body, and passes
// settings, forces and velocities on to it. RebuildShape is the centre: it calls Release first and
// Apply last, and changes of centre, kinematic state or enabling run through it. Without any
// usable part there is no native body, so the methods test Native() for null while the fields keep
// the settings for the next build. The native origin is the centre of mass, not the object's
// position; NativePosition and ObjectPosition convert between them.
RigidBody::RigidBody() = default;
RigidBody::~RigidBody() {
    Release();
    if (!IsAttached()) return;
    // Joints held to it let go.
    PhysicsWorld& physics = GetWorld().Physics();
    for (ConeTwistJoint* joint : physics._joints) {
        if (joint->Connected == this) joint->Connected = nullptr;
    }
}

btRigidBody* RigidBody::Native() const {
    return _native.get();
}

namespace {

// Measures the shape's box in its own axes, so the scale put in by MakeShape counts. A capsule box
// of 1 x 2 x 1 gives radius 0.5 and a straight middle of 1: 0.785 + 0.524 = 1.309.
float Volume(const Collider& collider, const btCollisionShape& shape) {
    btVector3 low, high;
    shape.getAabb(btTransform::getIdentity(), low, high);
    btVector3 size = high - low;
    float volume = 0;
    switch (collider.Shape()) {
        case ShapeKind::Box: volume = static_cast<float>(size.x() * size.y() * size.z()); break;
        case ShapeKind::Sphere: volume = static_cast<float>(Pi / 6 * size.x() * size.x() * size.x()); break;
        case ShapeKind::Capsule: {
            float radius = static_cast<float>(size.x()) / 2;
            float straight = std::max(0.f, static_cast<float>(size.y()) - 2 * radius);
            volume = Pi * radius * radius * straight + 4.f / 3 * Pi * radius * radius * radius;
            break;
        }
    }
    // The floor keeps the total above zero, since RebuildShape divides by it even when every part
    // is flat.
    return std::max(volume, 1e-9f);
}

bool HasCapsule(const GameObject& object) {
    for (Collider* collider : object.GetComponents<Collider>()) {
        if (collider->IsCharacter()) return true;
    }
    return false;
}

}  // namespace

// Walks down the hierarchy and leaves out the whole branch of a child with its own body or a
// character capsule. A native body has one layer for all its parts, so a collider on another layer
// is passed over, though its children are still looked at.
void RigidBody::CollectParts(GameObject& object, std::vector<Collider*>& parts) const {
    for (Collider* collider : object.GetComponents<Collider>()) {
        if (collider->IsActiveAndEnabled() && !collider->IsTrigger() && !collider->IsCharacter() &&
            collider->Object().Layer() == Object().Layer())
            parts.push_back(collider);
    }
    for (GameObject* child : object.Children()) {
        if (!child->ActiveInHierarchy() || child->IsBeingDestroyed()) continue;
        if (child->GetComponent<RigidBody>() || HasCapsule(*child)) continue;
        CollectParts(*child, parts);
    }
}

// The centre is held in the body's axes but in world units, so no scale is applied. An unturned
// body at (2, 0, 0) with its centre at (0, 1, 0) gives (2, 1, 0).
Vec3 RigidBody::NativePosition(Vec3 position, Quat rotation) const {
    return position + rotation * _centerOfMass;
}

Vec3 RigidBody::ObjectPosition(Vec3 nativePosition, Quat rotation) const {
    return nativePosition - rotation * _centerOfMass;
}

Vec3 RigidBody::WorldCenterOfMass() const {
    return NativePosition(Object().Position(), Object().Rotation());
}

Vec3 RigidBody::InertiaTensor() const {
    return _inertia * _mass;
}

void RigidBody::SetCenterOfMass(Vec3 local) {
    _centerSet = true;
    _centerOfMass = local;
    RebuildShape();
}

void RigidBody::ResetCenterOfMass() {
    _centerSet = false;
    RebuildShape();
}

// Leaves the parts with no native object at all, so OnDisable has to rebuild them to keep them
// solid. Bullet holds plain pointers to shapes, hence the order at the end: the body goes first,
// then its shape, then the child shapes a compound points to.
void RigidBody::Release() {
    if (!_native) {
        _parts.clear();
        return;
    }
    PhysicsWorld& physics = GetWorld().Physics();
    physics.RemoveBody(*this);
    for (Collider* part : _parts) {
        part->_partOf = nullptr;
        physics.Remove(*part);
    }
    _parts.clear();
    _shares.clear();
    _partPoses.clear();
    physics.ForgetNative(*_native);
    _native.reset();
    _shape.reset();
    _childShapes.clear();
}

void RigidBody::RebuildShape() {
    if (!IsAttached() || _rebuilding) return;
    // Makes a nested call return at once. Collider::Rebuild reads the flag too, and leaves its
    // collider to the build already running.
    _rebuilding = true;
    Release();
    std::vector<Collider*> parts;
    if (IsActiveAndEnabled()) CollectParts(Object(), parts);
    if (parts.empty()) {
        _rebuilding = false;
        return;
    }
    PhysicsWorld& physics = GetWorld().Physics();
    GameObject& owner = Object();
    Vec3 position = owner.Position();
    Quat rotation = owner.Rotation();
    Quat inverse = rotation.Inverse();
    float totalVolume = 0;
    std::vector<float> volumes;
    for (Collider* part : parts) {
        // A collider that stood on its own until now becomes a part.
        part->Release();
        GameObject& at = part->Object();
        _partPoses.emplace_back(inverse * (at.TransformPoint(part->Center()) - position),
                                (inverse * at.Rotation()).Normalized());
        _childShapes.push_back(part->MakeShape());
        volumes.push_back(Volume(*part, *_childShapes.back()));
        totalVolume += volumes.back();
    }
    if (!_centerSet) {
        Vec3 centre;
        // Parts count by volume, as if all had one density: volumes 1 and 3 at x = 0 and x = 4 put
        // the centre at x = 3.
        for (size_t i = 0; i < parts.size(); ++i) centre += _partPoses[i].first * (volumes[i] / totalVolume);
        _centerOfMass = centre;
    }
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
    Vec3 inertia;
    for (size_t i = 0; i < parts.size(); ++i) {
        _shares.push_back(volumes[i] / totalVolume);
        Vec3 offset = _partPoses[i].first - _centerOfMass;
        compound->addChildShape(Pose(offset, _partPoses[i].second), _childShapes[i].get());
        // Each part's own inertia turned onto the body's axes, and moved to the centre of mass.
        btVector3 own;
        // The share stands in for the part's mass. Shares add up to 1, so the sum is the inertia
        // for a mass of 1, and SetMass only has to scale it.
        _childShapes[i]->calculateLocalInertia(_shares[i], own);
        btMatrix3x3 turn(ToBullet(_partPoses[i].second));
        // Keeps the diagonal of the turned tensor and drops the rest. A part turned 90 degrees
        // about z brings its own y value to the body's x axis.
        for (int axis = 0; axis < 3; ++axis) {
            float sum = 0;
            for (int k = 0; k < 3; ++k) sum += static_cast<float>(turn[axis][k] * turn[axis][k] * own[k]);
            (&inertia.x)[axis] += sum;
        }
        // Adds the share times the squared distance from each axis: share 0.5 at offset (0, 2, 0)
        // adds 2 about x and z, and nothing about y.
        inertia += Vec3{offset.y * offset.y + offset.z * offset.z, offset.x * offset.x + offset.z * offset.z,
                        offset.x * offset.x + offset.y * offset.y} *
                   _shares[i];
    }
    _inertia = inertia;
    // A lone part on the centre of mass is used as it is: continuous collision sweeps only convex shapes.
    Vec3 lone = _partPoses.front().first - _centerOfMass;
    if (parts.size() == 1 && lone.SqrLength() < 1e-12f && Angle(_partPoses.front().second, Quat::Identity()) < 0.01f) {
        _shape = std::move(_childShapes.front());
        _childShapes.clear();
    } else {
        _shape = std::move(compound);
    }
    // Bullet takes mass 0 as immovable, which a kinematic body needs; the floor keeps a dynamic
    // body with no mass from becoming that.
    float mass = _kinematic ? 0 : std::max(_mass, 1e-4f);
    btVector3 nativeInertia = _kinematic ? btVector3(0, 0, 0) : ToBullet(_inertia * mass);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, _shape.get(), nativeInertia);
    info.m_startWorldTransform = Pose(NativePosition(position, rotation), rotation);
    _native = std::make_unique<btRigidBody>(info);
    _native->setUserPointer(parts.front());
    _layer = owner.Layer();
    _placedPosition = position;
    _placedRotation = rotation;
    _parts = std::move(parts);
    physics._native->world.addRigidBody(_native.get(), static_cast<int>(LayerBit(_layer)),
                                        static_cast<int>(physics.CollisionMask(_layer)));
    for (Collider* part : _parts) {
        part->_partOf = this;
        physics.Add(*part);
    }
    physics.AddBody(*this);
    // Adding a body to the world gives it the world's gravity, so Apply must come later to settle
    // _gravity.
    Apply();
    _rebuilding = false;
}

void RigidBody::OnEnable() {
    RebuildShape();
}

void RigidBody::OnDisable() {
    // Its parts stand on their own again, as the level does.
    std::vector<Collider*> parts = _parts;
    Release();
    for (Collider* part : parts) part->Rebuild();
}

void RigidBody::Apply() {
    btRigidBody* body = Native();
    if (!body) return;
    float step = GetWorld().Time().FixedDeltaTime;
    // Drag takes drag x step of the speed each step; the physics' damping is the share lost per second.
    auto damping = [&](float drag) {
        // Drag 2 at a step of 0.02 keeps 0.96 of the speed each step; over 50 steps that is 0.13,
        // so the damping is 0.87. When drag x step reaches 1, the body stops within one step.
        float kept = std::clamp(1 - drag * step, 0.f, 1.f);
        return 1 - std::pow(kept, 1 / step);
    };
    body->setDamping(damping(_drag), damping(_angularDrag));
    if (_kinematic) {
        // Kinematic, not static: it moves, and triggers see it.
        int flags = body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
    }
    body->setFlags(_gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(_gravity ? ToBullet(GetWorld().Physics().Gravity()) : btVector3(0, 0, 0));
    if (_continuous) {
        btVector3 low, high;
        body->getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        // A box of 0.2 x 0.4 x 1 has 0.1 as its smallest half: a move longer than 0.05 in one step
        // is swept with a sphere of radius 0.08.
        btVector3 extent = (high - low) * 0.5;
        float smallest = static_cast<float>(std::min({extent.x(), extent.y(), extent.z()}));
        body->setCcdMotionThreshold(smallest * 0.5f);
        body->setCcdSweptSphereRadius(smallest * 0.8f);
    } else {
        body->setCcdMotionThreshold(0);
    }
}

// Needs no rebuild, since _inertia is for a mass of 1. A kinematic body keeps its native mass of
// 0, and the new value waits for the next build.
void RigidBody::SetMass(float mass) {
    _mass = mass;
    btRigidBody* body = Native();
    if (!body || _kinematic) return;
    float kept = std::max(mass, 1e-4f);
    body->setMassProps(kept, ToBullet(_inertia * kept));
    body->updateInertiaTensor();
}

// Only notes a target. Whichever of MovePosition and MoveRotation comes first fills the other half
// with the present pose, so calling both keeps both.
void RigidBody::MovePosition(Vec3 position) {
    if (!_hasTarget) _targetRotation = Object().Rotation();
    _hasTarget = true;
    _targetPosition = position;
}

void RigidBody::MoveRotation(Quat rotation) {
    if (!_hasTarget) _targetPosition = Object().Position();
    _hasTarget = true;
    _targetRotation = rotation.Normalized();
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
    _hasTarget = false;
    RebuildShape();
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
    // With value 10, mass 2 and step 0.02 the impulses are 0.2, 0.4, 10 and 20. The first two
    // cover a single step, so a lasting push must be added every step.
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
    // These two modes bypass inertia, so the spin changes by the same amount whatever the body's
    // mass or shape.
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
    // Only the direction uses the lowered point; distance and falloff use the true centre. With
    // the body at (3, 0, 0), the centre at the origin, upwards 4 and radius 6, the direction is
    // (0.6, 0.8, 0) and the share 0.5.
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
        // Has no effect on a kinematic body: setActivationState does not overwrite the
        // DISABLE_DEACTIVATION that Apply gave it.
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
