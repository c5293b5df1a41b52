// Colliders: their shapes, and their native objects as the world holds them.
#include <algorithm>

#include "shooter/engine/physics.h"
#include "shooter/engine/physics_native.h"

namespace pelmix::shooter {

// Puts a collider into the physics world, either as a part of a rigid body's shape or as a native
// object of its own. The shape setters store their values and call Rebuild, which releases what
// was there, looks for a body through AttachedBody, and lets that body build itself again or makes
// a standalone object. _partOf marks a collider whose native object belongs to the body, while
// _native is one the collider owns and must delete. Triggers, character capsules and colliders on
// another layer than the body stand alone.
Collider& Collider::Box(GameObject& object, Vec3 size, Vec3 center) {
    auto& collider = object.AddComponent<Collider>();
    collider.SetBox(size, center);
    return collider;
}

Collider& Collider::Sphere(GameObject& object, float radius, Vec3 center) {
    auto& collider = object.AddComponent<Collider>();
    collider.SetSphere(radius, center);
    return collider;
}

Collider& Collider::Capsule(GameObject& object, float radius, float height, Vec3 center) {
    auto& collider = object.AddComponent<Collider>();
    collider.SetCapsule(radius, height, center);
    return collider;
}

Collider::Collider() = default;
// The body's Release clears _partOf on all its parts, so the destructors of the other parts find
// nothing left to undo.
Collider::~Collider() {
    // At the end of a world nothing is rebuilt: the body only lets go of its shape.
    if (_partOf)
        _partOf->Release();
    else
        Release();
}

void Collider::SetBox(Vec3 size, Vec3 center) {
    _shape = ShapeKind::Box;
    _size = size;
    _center = center;
    Rebuild();
}

void Collider::SetSphere(float radius, Vec3 center) {
    _shape = ShapeKind::Sphere;
    _radius = radius;
    _center = center;
    Rebuild();
}

void Collider::SetCapsule(float radius, float height, Vec3 center) {
    _shape = ShapeKind::Capsule;
    _radius = radius;
    _height = height;
    _center = center;
    Rebuild();
}

// A trigger is a different kind of native object and is never a body's part, so a rebuild is
// needed where SetPushes only flips a flag.
void Collider::SetTrigger(bool trigger) {
    if (_trigger == trigger) return;
    _trigger = trigger;
    Rebuild();
}

void Collider::SetPushes(bool pushes) {
    if (_pushes == pushes) return;
    _pushes = pushes;
    // A part's contacts are its body's.
    if (!_native || _partOf) return;
    const int flags = _native->getCollisionFlags();
    _native->setCollisionFlags(pushes && !_trigger ? flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE
                                                   : flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

// On the collider's own object only a body is looked for; capsules count from the parent upwards,
// and on one object a body wins over a capsule.
RigidBody* Collider::AttachedBody() const {
    if (_partOf) return _partOf;
    // The nearest body above, unless a character capsule comes first: what hangs under a capsule is its own.
    for (GameObject* at = &Object(); at; at = at->Parent()) {
        if (RigidBody* body = at->GetComponent<RigidBody>()) return body;
        if (at != &Object()) {
            for (Collider* collider : at->GetComponents<Collider>()) {
                if (collider->_character) return nullptr;
            }
        }
    }
    return nullptr;
}

btCollisionObject* Collider::Native() const {
    return _partOf ? _partOf->Native() : _native;
}

void Collider::OnEnable() {
    Rebuild();
}
void Collider::OnDisable() {
    Release();
}
void Collider::OnDestroy() {
    Release();
    // Nothing passes through it any more: the pairs that named it would name a collider that is gone.
    auto& ignored = GetWorld().Physics()._native->ignored;
    std::erase_if(ignored, [this](const auto& pair) { return pair.first == this || pair.second == this; });
}

std::unique_ptr<btCollisionShape> Collider::MakeShape() const {
    Vec3 scale = Abs(Object().LossyScale());
    float across = std::max(scale.x, scale.z);
    switch (_shape) {
        case ShapeKind::Box: return std::make_unique<btBoxShape>(ToBullet(Scale(_size, scale) * 0.5f));
        case ShapeKind::Sphere: return std::make_unique<btSphereShape>(_radius * std::max(across, scale.y));
        case ShapeKind::Capsule: {
            float radius = _radius * across;
            // The height includes both round ends, while Bullet wants the straight middle alone.
            // Radius 0.5 and height 2 at scale (2, 1, 1) give radius 1 and a middle of 0, which is
            // a sphere.
            float height = std::max(_height * scale.y, 2 * radius);
            return std::make_unique<btCapsuleShape>(radius, height - 2 * radius);
        }
    }
    return nullptr;
}

// Both transforms are set so that no motion is left over from the old pose, and the box is
// refreshed so that queries before the next step find the new place. A body's part has no _native
// and is left alone.
void Collider::PlaceNative(Vec3 position, Quat rotation) {
    if (!_native) return;
    const btTransform pose(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                           btVector3(position.x, position.y, position.z));
    _native->setWorldTransform(pose);
    _native->setInterpolationWorldTransform(pose);
    GetWorld().Physics()._native->world.updateSingleAabb(_native);
    _placedPosition = position;
    _placedRotation = rotation;
}

// For a part the body chooses its parts afresh, so a collider that still qualifies is a part again
// when this returns.
void Collider::Release() {
    if (_partOf) {
        // Its body builds its shape again without it.
        RigidBody* body = _partOf;
        body->RebuildShape();
        return;
    }
    if (!_native) return;
    World& world = GetWorld();
    world.Physics().Remove(*this);
    world.Physics()._native->world.removeCollisionObject(_native);
    // The object must be out of the world before it is deleted, and the shapes go last because it
    // points to them.
    delete _native;
    _native = nullptr;
    _compound.reset();
    _nativeShape.reset();
}

void Collider::Rebuild() {
    if (!IsAttached()) return;
    Release();
    if (!IsActiveAndEnabled()) return;
    RigidBody* owner = AttachedBody();
    // These tests mirror those in CollectParts and must change together with them, or a collider
    // would ask for a body that does not take it.
    if (owner && owner->IsActiveAndEnabled() && !_trigger && !_character &&
        Object().Layer() == owner->Object().Layer()) {
        owner->RebuildShape();
        if (_partOf || owner->_rebuilding) return;
    }
    PhysicsWorld& physics = GetWorld().Physics();
    _nativeShape = MakeShape();
    btCollisionShape* shape = _nativeShape.get();
    if (_center != Vec3{}) {
        // The native origin is the object's position, so an off-centre shape needs a compound to
        // hold the offset. The scale keeps its sign here, unlike in MakeShape: a mirrored object
        // has its centre on the other side.
        auto compound = std::make_unique<btCompoundShape>(false, 1);
        compound->addChildShape(Pose(Scale(_center, Object().LossyScale()), {}), shape);
        _compound = std::move(compound);
        shape = _compound.get();
    }
    _layer = Object().Layer();
    _placedPosition = Object().Position();
    _placedRotation = Object().Rotation();
    int group = static_cast<int>(LayerBit(_layer));
    int mask = static_cast<int>(physics.CollisionMask(_layer));
    btTransform pose = Pose(_placedPosition, _placedRotation);

    {
        auto* native = _trigger ? new btGhostObject() : new btCollisionObject();
        _native = native;
        native->setCollisionShape(shape);
        native->setWorldTransform(pose);
        int flags = native->getCollisionFlags();
        if (_trigger || !_pushes) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // UpdateTriggers passes over static objects unless asked for them, so a capsule left
        // static would go unnoticed by most triggers.
        if (_character || _trigger) {
            flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
            if (_character) flags |= btCollisionObject::CF_CHARACTER_OBJECT;
            native->setActivationState(DISABLE_DEACTIVATION);
        }
        native->setCollisionFlags(flags);
        native->setUserPointer(this);
        physics._native->world.addCollisionObject(native, group, mask);
    }
    physics.Add(*this);
}

void Collider::WorldBounds(Vec3& min, Vec3& max) const {
    if (!_native) {
        min = max = Object().Position();
        return;
    }
    btVector3 low, high;
    _native->getCollisionShape()->getAabb(_native->getWorldTransform(), low, high);
    min = FromBullet(low);
    max = FromBullet(high);
}

}  // namespace pelmix::shooter
