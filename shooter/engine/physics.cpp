/*
 * Keeps Bullet's collision world and the game's objects in agreement through each physics step.
 * PlaceMoved carries object poses and layers into Bullet, Step advances it, and the poses of
 * dynamic bodies are written back to their objects before trigger and contact news goes out. Both
 * directions share the placed pose remembered in each collider and body, which tells a pose the
 * game set from one the physics wrote. Colliders and bodies are held by plain pointer, so they
 * must be taken out of the lists here before they die.
 */
#include "shooter/engine/physics.h"

#include <algorithm>

#include "shooter/engine/physics_native.h"
#include "shooter/engine/wheel.h"

namespace pelmix::shooter {

PhysicsWorld::PhysicsWorld(World& world) : _world(world), _native(std::make_unique<Native>()) {
    _matrix.fill(AllLayers);
    _native->world.setGravity(ToBullet(_gravity));
}

// Defined here because Native is only declared in the header, and the unique_ptr needs the whole
// type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vec3 gravity) {
    _gravity = gravity;
    _native->world.setGravity(ToBullet(gravity));
    // Bullet's world hands a new gravity only to bodies that are awake, so Apply runs after it on
    // every body, sleeping ones too.
    for (RigidBody* body : _bodies) body->Apply();
}

// Layers run from 0 to 31. Both rows change so that the matrix stays symmetric: parting layers 3
// and 8 clears bit 8 of row 3 and bit 3 of row 8. LayersCollide can therefore read one row alone.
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
    // A collider that is off may have no Bullet object yet. The pair is kept in the set all the
    // same, and Add applies it once both have one.
    if (a.Native() && b.Native()) {
        a.Native()->setIgnoreCollisionCheck(b.Native(), ignore);
        b.Native()->setIgnoreCollisionCheck(a.Native(), ignore);
    }
}

void PhysicsWorld::Add(Collider& collider) {
    _colliders.push_back(&collider);
    // Bullet keeps its ignore lists inside the collision objects, so a newly built object knows
    // none of them and gets its pairs again from the set.
    for (auto& [a, b] : _native->ignored) {
        Collider* other = a == &collider ? b : b == &collider ? a : nullptr;
        if (!other || !other->Native() || !collider.Native()) continue;
        collider.Native()->setIgnoreCollisionCheck(other->Native(), true);
        other->Native()->setIgnoreCollisionCheck(collider.Native(), true);
    }
}

void PhysicsWorld::AddBody(RigidBody& body) {
    _bodies.push_back(&body);
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    std::erase(_bodies, &body);
}

void PhysicsWorld::ForgetNative(btCollisionObject& object) {
    // A joint never outlives a body that it holds.
    for (ConeTwistJoint* joint : _joints) {
        if (joint->_native && (joint->_own == &object || joint->_other == &object)) DropJoint(*joint);
    }
    // Needs the object's broadphase handle, which is gone once the object leaves the world below.
    _native->world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                                   &_native->dispatcher);
    if (btRigidBody* body = btRigidBody::upcast(&object)) {
        // The map is keyed by address, and a later body could be given the same one.
        _native->before.erase(body);
        _native->world.removeRigidBody(body);
    } else {
        _native->world.removeCollisionObject(&object);
    }
}

Collider* PhysicsWorld::PartHit(const btCollisionObject* object, int childIndex) {
    Collider* collider = ColliderOf(object);
    if (!collider || !collider->_partOf) return collider;
    const std::vector<Collider*>& parts = collider->_partOf->Parts();
    // A compound hit names its child by index, matched to the parts by position. With three parts,
    // index 2 gives the last, while -1 or 3 falls back to the collider found for the object.
    return childIndex >= 0 && childIndex < static_cast<int>(parts.size()) ? parts[childIndex] : collider;
}

void PhysicsWorld::Remove(Collider& collider) {
    // Switching off sends no news: whatever touched it simply stops touching.
    std::erase(_colliders, &collider);
    _insideTriggers.erase(&collider);
    // The collider may be a trigger itself or stand inside others, so it is cleared as both; no
    // pointer to it may be left for the next comparison.
    for (auto& [trigger, inside] : _insideTriggers) inside.erase(&collider);
    std::erase_if(_touching, [&](auto& pair) { return pair.first == &collider || pair.second == &collider; });
    // A body's part has no object of its own here, so the contacts of the whole body are left
    // alone.
    if (collider._native) {
        _native->world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
            collider._native->getBroadphaseHandle(), &_native->dispatcher);
    }
}

// The mask is tested against the object's current layer, not the one last given to Bullet. A mask
// of LayerBit(3), which is 8, lets only layer 3 through.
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
    auto refilter = [&](btCollisionObject& object, int layer) {
        btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        proxy->m_collisionFilterGroup = static_cast<int>(LayerBit(layer));
        proxy->m_collisionFilterMask = static_cast<int>(CollisionMask(layer));
        native.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, &_native->dispatcher);
    };
    for (Collider* collider : _colliders) {
        btCollisionObject* object = collider->_native;
        // A body's parts move with it, below.
        if (!object) continue;
        GameObject& owner = collider->Object();
        if (collider->_layer != owner.Layer()) {
            collider->_layer = owner.Layer();
            refilter(*object, collider->_layer);
        }
        Vec3 position = owner.Position();
        Quat rotation = owner.Rotation();
        // Exact equality is meant: an unmoved object costs no bounds update.
        if (position == collider->_placedPosition && rotation == collider->_placedRotation) continue;
        collider->_placedPosition = position;
        collider->_placedRotation = rotation;
        btTransform pose = Pose(position, rotation);
        object->setWorldTransform(pose);
        object->setInterpolationWorldTransform(pose);
        // Casts look objects up by their broadphase bounds, so these must follow the pose at once.
        native.updateSingleAabb(object);
    }
    for (RigidBody* body : _bodies) {
        btRigidBody* object = body->_native.get();
        GameObject& owner = body->Object();
        if (body->_layer != owner.Layer()) {
            body->_layer = owner.Layer();
            refilter(*object, body->_layer);
        }
        if (body->_kinematic) {
            // The last pose stays as where the step starts from: a pose asked for is reached at its speed, one set
            // on the object is reached at once.
            object->setInterpolationWorldTransform(object->getWorldTransform());
            if (body->_hasTarget) {
                body->_hasTarget = false;
                owner.SetPose(body->_targetPosition, body->_targetRotation);
                // Read back rather than copied from the target, since rounding under a parent
                // would look like a move at the next step.
                Vec3 position = owner.Position();
                Quat rotation = owner.Rotation();
                // Bullet's pose is that of the centre of mass. It derives a kinematic body's speed
                // from the gap between the interpolation pose and this one: 0.1 m in a step of
                // 0.02 s gives 5 m/s.
                object->setWorldTransform(Pose(body->NativePosition(position, rotation), rotation));
                body->_placedPosition = position;
                body->_placedRotation = rotation;
                native.updateSingleAabb(object);
                continue;
            }
        }
        Vec3 position = owner.Position();
        Quat rotation = owner.Rotation();
        if (position == body->_placedPosition && rotation == body->_placedRotation) continue;
        body->_placedPosition = position;
        body->_placedRotation = rotation;
        btTransform pose = Pose(body->NativePosition(position, rotation), rotation);
        object->setWorldTransform(pose);
        object->setInterpolationWorldTransform(pose);
        if (!body->_kinematic) {
            object->setCenterOfMassTransform(pose);
            // A sleeping body put somewhere new would otherwise hang there. Its velocity is kept.
            object->activate(true);
        }
        native.updateSingleAabb(object);
    }
}

void PhysicsWorld::Step(float seconds) {
    PlaceMoved();
    BuildJoints();
    // All wheels simulate before the first applies its forces, so the result does not hang on
    // their order in the list.
    for (size_t i = 0; i < _wheels.size(); ++i) _wheels[i]->Simulate(seconds);
    for (size_t i = 0; i < _wheels.size(); ++i) _wheels[i]->ApplyForces();
    // Contacts tell how fast things met, before the step's pushes parted them.
    _native->before.clear();
    for (RigidBody* owner : _bodies) {
        btRigidBody* body = owner->_native.get();
        if (body->isStaticOrKinematicObject()) continue;
        _native->before[body] = {body->getLinearVelocity(), body->getAngularVelocity(),
                                 body->getCenterOfMassPosition()};
    }
    // With no substeps allowed, Bullet takes one step of exactly this length and carries no
    // leftover time over.
    _native->world.stepSimulation(seconds, 0, seconds);
    for (size_t i = 0; i < _bodies.size(); ++i) {
        RigidBody* owner = _bodies[i];
        btRigidBody* body = owner->_native.get();
        if (body->isStaticOrKinematicObject()) continue;
        btVector3 spin = body->getAngularVelocity();
        // Keeps the axis and cuts the rate: with a limit of 7, a spin of 10 rad/s becomes 7. This
        // step's rotation is already done, so the cut shows in the next.
        if (spin.length() > owner->_maxAngular) body->setAngularVelocity(spin.normalized() * owner->_maxAngular);
        const btTransform& pose = body->getWorldTransform();
        Quat rotation = FromBullet(pose.getRotation());
        Vec3 position = owner->ObjectPosition(FromBullet(pose.getOrigin()), rotation);
        owner->Object().SetPose(position, rotation);
        // What the object holds now, read back, so that rounding is not taken for a move.
        owner->_placedPosition = owner->Object().Position();
        owner->_placedRotation = owner->Object().Rotation();
    }
    // Runs after every body's pose is written back, so handlers find the objects where the step
    // left them.
    UpdateTriggers();
    UpdateContacts();
}

}  // namespace pelmix::shooter
