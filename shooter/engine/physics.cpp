#include "shooter/engine/physics.h"

#include <algorithm>

#include "shooter/engine/physics_native.h"

namespace pelmix::shooter {

PhysicsWorld::PhysicsWorld(World& world) : _world(world), _native(std::make_unique<Native>()) {
    _matrix.fill(AllLayers);
    _native->world.setGravity(ToBullet(_gravity));
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vec3 gravity) {
    _gravity = gravity;
    _native->world.setGravity(ToBullet(gravity));
    for (Collider* collider : _colliders) {
        if (RigidBody* body = collider->AttachedBody()) body->Apply();
    }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (collide) {
        _matrix[a] |= LayerBit(b);
        _matrix[b] |= LayerBit(a);
    } else {
        _matrix[a] &= ~LayerBit(b);
        _matrix[b] &= ~LayerBit(a);
    }
    // Every collider takes its new mask at the next step.
    for (Collider* collider : _colliders) collider->_layer = -1;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return (_matrix[a] & LayerBit(b)) != 0;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    auto key = std::minmax(&a, &b);
    if (ignore)
        _native->ignored.insert(key);
    else
        _native->ignored.erase(key);
    if (a._native && b._native) {
        a._native->setIgnoreCollisionCheck(b._native, ignore);
        b._native->setIgnoreCollisionCheck(a._native, ignore);
    }
}

void PhysicsWorld::Add(Collider& collider) {
    _colliders.push_back(&collider);
    for (auto& [a, b] : _native->ignored) {
        Collider* other = a == &collider ? b : b == &collider ? a : nullptr;
        if (!other || !other->_native) continue;
        collider._native->setIgnoreCollisionCheck(other->_native, true);
        other->_native->setIgnoreCollisionCheck(collider._native, true);
    }
}

void PhysicsWorld::Remove(Collider& collider) {
    // A joint never outlives a body that it holds.
    for (ConeTwistJoint* joint : _joints) {
        if (joint->_native && (joint->_own == collider._native || joint->_other == collider._native)) DropJoint(*joint);
    }
    // Switching off sends no news: whatever touched it simply stops touching.
    std::erase(_colliders, &collider);
    _insideTriggers.erase(&collider);
    for (auto& [trigger, inside] : _insideTriggers) inside.erase(&collider);
    std::erase_if(_touching, [&](auto& pair) { return pair.first == &collider || pair.second == &collider; });
    if (collider._native) {
        _native->world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
            collider._native->getBroadphaseHandle(), &_native->dispatcher);
    }
}

bool PhysicsWorld::Accepts(const btCollisionObject* object, const CastOptions& options) const {
    Collider* collider = ColliderOf(object);
    if (!collider) return false;
    if (!(LayerBit(collider->Object().Layer()) & options.Mask)) return false;
    if (options.IgnoreTriggers && collider->_trigger) return false;
    if (options.Ignore && (&collider->Object() == options.Ignore || collider->Object().IsChildOf(*options.Ignore))) {
        return false;
    }
    return true;
}

void PhysicsWorld::FillHit(Collider* collider, Vec3 point, Vec3 normal, float distance, RaycastHit& hit) const {
    hit.Point = point;
    hit.Normal = normal.Normalized();
    hit.Distance = distance;
    hit.Hit = collider;
    hit.Object = &collider->Object();
    hit.Root = &collider->Object().Root();
    hit.Body = collider->AttachedBody();
}

void PhysicsWorld::PlaceMoved() {
    auto& native = _native->world;
    for (Collider* collider : _colliders) {
        btCollisionObject* object = collider->_native;
        GameObject& owner = collider->Object();
        if (collider->_layer != owner.Layer()) {
            collider->_layer = owner.Layer();
            btBroadphaseProxy* proxy = object->getBroadphaseHandle();
            proxy->m_collisionFilterGroup = static_cast<int>(LayerBit(collider->_layer));
            proxy->m_collisionFilterMask = static_cast<int>(CollisionMask(collider->_layer));
            native.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, &_native->dispatcher);
        }
        Vec3 position = owner.Position();
        Quat rotation = owner.Rotation();
        if (position == collider->_placedPosition && rotation == collider->_placedRotation) continue;
        collider->_placedPosition = position;
        collider->_placedRotation = rotation;
        btTransform pose = Pose(position, rotation);
        object->setWorldTransform(pose);
        object->setInterpolationWorldTransform(pose);
        if (btRigidBody* body = btRigidBody::upcast(object)) {
            body->setCenterOfMassTransform(pose);
            body->activate(true);
        }
        native.updateSingleAabb(object);
    }
}

void PhysicsWorld::Step(float seconds) {
    PlaceMoved();
    BuildJoints();
    // Contacts tell how fast things met, before the step's pushes parted them.
    _native->before.clear();
    for (Collider* collider : _colliders) {
        btRigidBody* body = btRigidBody::upcast(collider->_native);
        if (!body || body->isStaticOrKinematicObject()) continue;
        _native->before[body] = {body->getLinearVelocity(), body->getAngularVelocity(),
                                 body->getCenterOfMassPosition()};
    }
    _native->world.stepSimulation(seconds, 0, seconds);
    for (Collider* collider : _colliders) {
        btRigidBody* body = btRigidBody::upcast(collider->_native);
        if (!body || body->isStaticOrKinematicObject()) continue;
        RigidBody* owner = collider->AttachedBody();
        btVector3 spin = body->getAngularVelocity();
        if (owner && spin.length() > owner->_maxAngular)
            body->setAngularVelocity(spin.normalized() * owner->_maxAngular);
        const btTransform& pose = body->getWorldTransform();
        Vec3 position = FromBullet(pose.getOrigin());
        Quat rotation = FromBullet(pose.getRotation());
        collider->Object().SetPose(position, rotation);
        // What the object holds now, read back, so that rounding is not taken for a move.
        collider->_placedPosition = collider->Object().Position();
        collider->_placedRotation = collider->Object().Rotation();
    }
    UpdateTriggers();
    UpdateContacts();
}

}  // namespace pelmix::shooter
