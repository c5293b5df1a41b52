#include "shooter/engine/physics.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace pelmix::shooter {

namespace {

btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 FromBullet(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
btQuaternion ToBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Quat FromBullet(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}
btTransform Pose(Vec3 position, Quat rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

Vec3 Abs(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

}  // namespace

struct PhysicsWorld::Native {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btGhostPairCallback ghosts;
    std::set<std::pair<Collider*, Collider*>> ignored;
    struct Motion {
        btVector3 Linear, Angular, Centre;
    };
    std::map<const btRigidBody*, Motion> before;

    btVector3 VelocityAt(const btRigidBody* body, const btVector3& point) const {
        if (!body) return {0, 0, 0};
        auto found = before.find(body);
        if (found == before.end()) return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
        return found->second.Linear + found->second.Angular.cross(point - found->second.Centre);
    }

    Native() { broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghosts); }
};

// Colliders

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
Collider::~Collider() {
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

void Collider::SetTrigger(bool trigger) {
    if (_trigger == trigger) return;
    _trigger = trigger;
    Rebuild();
}

RigidBody* Collider::AttachedBody() const {
    return Object().GetComponent<RigidBody>();
}

void Collider::OnEnable() {
    Rebuild();
}
void Collider::OnDisable() {
    Release();
}
void Collider::OnDestroy() {
    Release();
}

std::unique_ptr<btCollisionShape> Collider::MakeShape() const {
    Vec3 scale = Abs(Object().LossyScale());
    float across = std::max(scale.x, scale.z);
    switch (_shape) {
        case ShapeKind::Box: return std::make_unique<btBoxShape>(ToBullet(Scale(_size, scale) * 0.5f));
        case ShapeKind::Sphere: return std::make_unique<btSphereShape>(_radius * std::max(across, scale.y));
        case ShapeKind::Capsule: {
            float radius = _radius * across;
            float height = std::max(_height * scale.y, 2 * radius);
            return std::make_unique<btCapsuleShape>(radius, height - 2 * radius);
        }
    }
    return nullptr;
}

void Collider::Release() {
    if (!_native) return;
    World& world = GetWorld();
    world.Physics().Remove(*this);
    world.Physics()._native->world.removeCollisionObject(_native);
    delete _native;
    _native = nullptr;
    _compound.reset();
    _nativeShape.reset();
}

void Collider::Rebuild() {
    if (!IsAttached()) return;
    Release();
    if (!IsActiveAndEnabled()) return;
    PhysicsWorld& physics = GetWorld().Physics();
    _nativeShape = MakeShape();
    btCollisionShape* shape = _nativeShape.get();
    if (_center != Vec3{}) {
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

    RigidBody* body = AttachedBody();
    if (body && body->IsActiveAndEnabled() && !_trigger && !_character) {
        float mass = body->_kinematic ? 0 : std::max(body->_mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose;
        auto* native = new btRigidBody(info);
        _native = native;
        native->setUserPointer(this);
        physics._native->world.addRigidBody(native, group, mask);
        body->Apply();
    } else {
        auto* native = _trigger ? new btGhostObject() : new btCollisionObject();
        _native = native;
        native->setCollisionShape(shape);
        native->setWorldTransform(pose);
        int flags = native->getCollisionFlags();
        if (_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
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

// Bodies

btRigidBody* RigidBody::Native() const {
    Collider* collider = OwnCollider();
    return collider ? btRigidBody::upcast(collider->_native) : nullptr;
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

// The collision world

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

namespace {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, std::function<bool(const btCollisionObject*)> accepts)
        : ClosestRayResultCallback(from, to), Accepts(std::move(accepts)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    std::function<bool(const btCollisionObject*)> Accepts;
};

struct AllRayCallback : btCollisionWorld::AllHitsRayResultCallback {
    AllRayCallback(const btVector3& from, const btVector3& to, std::function<bool(const btCollisionObject*)> accepts)
        : AllHitsRayResultCallback(from, to), Accepts(std::move(accepts)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    std::function<bool(const btCollisionObject*)> Accepts;
};

// The nearest hit of a sweep that moves into a surface; touches at the start and grazes are not hits.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, std::function<bool(const btCollisionObject*)> accepts)
        : ClosestConvexResultCallback(from, to), Direction((to - from).normalized()), Accepts(std::move(accepts)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(Direction) > -1e-3) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    btVector3 Direction;
    std::function<bool(const btCollisionObject*)> Accepts;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* self, std::function<bool(const btCollisionObject*)> accepts)
        : Self(self), Accepts(std::move(accepts)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != Self && Accepts(object);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        bool selfIsA = a->getCollisionObject() == Self;
        const btCollisionObject* other = selfIsA ? b->getCollisionObject() : a->getCollisionObject();
        // The normal on B points toward A.
        btVector3 away = selfIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        Found.push_back({other, FromBullet(away), static_cast<float>(-point.getDistance())});
        return 0;
    }
    struct Touch {
        const btCollisionObject* Other;
        Vec3 Away;
        float Depth;
    };
    const btCollisionObject* Self;
    std::function<bool(const btCollisionObject*)> Accepts;
    std::vector<Touch> Found;
};

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           const CastOptions& options) {
    Vec3 unit = direction.Normalized();
    if (unit.SqrLength() == 0 || maxDistance <= 0) return false;
    btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * maxDistance);
    RayCallback callback(from, to, [&](const btCollisionObject* object) { return Accepts(object, options); });
    _native->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    FillHit(ColliderOf(callback.m_collisionObject), FromBullet(callback.m_hitPointWorld),
            FromBullet(callback.m_hitNormalWorld), static_cast<float>(callback.m_closestHitFraction) * maxDistance,
            hit);
    return true;
}

bool PhysicsWorld::Linecast(Vec3 from, Vec3 to, RaycastHit& hit, const CastOptions& options) {
    return Raycast(from, to - from, Distance(from, to), hit, options);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 const CastOptions& options) {
    std::vector<RaycastHit> hits;
    Vec3 unit = direction.Normalized();
    if (unit.SqrLength() == 0 || maxDistance <= 0) return hits;
    btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * maxDistance);
    AllRayCallback callback(from, to, [&](const btCollisionObject* object) { return Accepts(object, options); });
    _native->world.rayTest(from, to, callback);
    for (int i = 0; i < callback.m_collisionObjects.size(); ++i) {
        RaycastHit& hit = hits.emplace_back();
        FillHit(ColliderOf(callback.m_collisionObjects[i]), FromBullet(callback.m_hitPointWorld[i]),
                FromBullet(callback.m_hitNormalWorld[i]), static_cast<float>(callback.m_hitFractions[i]) * maxDistance,
                hit);
    }
    std::ranges::sort(hits, {}, &RaycastHit::Distance);
    return hits;
}

bool PhysicsWorld::ConvexCast(const btCollisionShape& shape, Vec3 from, Vec3 to, Quat rotation, RaycastHit& hit,
                              const CastOptions& options) {
    if (Distance(from, to) < 1e-6f) return false;
    SweepCallback callback(ToBullet(from), ToBullet(to),
                           [&](const btCollisionObject* object) { return Accepts(object, options); });
    _native->world.convexSweepTest(static_cast<const btConvexShape*>(&shape), Pose(from, rotation), Pose(to, rotation),
                                   callback);
    if (!callback.hasHit()) return false;
    float length = Distance(from, to);
    FillHit(ColliderOf(callback.m_hitCollisionObject), FromBullet(callback.m_hitPointWorld),
            FromBullet(callback.m_hitNormalWorld), static_cast<float>(callback.m_closestHitFraction) * length, hit);
    return true;
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                              const CastOptions& options) {
    btSphereShape sphere(radius);
    return ConvexCast(sphere, origin, origin + direction.Normalized() * maxDistance, {}, hit, options);
}

bool PhysicsWorld::BoxCast(Vec3 center, Vec3 halfExtents, Quat orientation, Vec3 direction, float maxDistance,
                           RaycastHit& hit, const CastOptions& options) {
    btBoxShape box(ToBullet(halfExtents));
    return ConvexCast(box, center, center + direction.Normalized() * maxDistance, orientation, hit, options);
}

std::vector<Collider*> PhysicsWorld::Overlap(const btCollisionShape& shape, Vec3 center, Quat rotation,
                                             const CastOptions& options) {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(Pose(center, rotation));
    OverlapCallback callback(&probe, [&](const btCollisionObject* object) { return Accepts(object, options); });
    _native->world.contactTest(&probe, callback);
    std::vector<Collider*> found;
    for (auto& touch : callback.Found) {
        Collider* collider = ColliderOf(touch.Other);
        if (collider && std::ranges::find(found, collider) == found.end()) found.push_back(collider);
    }
    return found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, const CastOptions& options) {
    btSphereShape sphere(radius);
    return Overlap(sphere, center, {}, options);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation,
                                                const CastOptions& options) {
    btBoxShape box(ToBullet(halfExtents));
    return Overlap(box, center, orientation, options);
}

bool PhysicsWorld::Sweep(const btCollisionShape& shape, Vec3 from, Vec3 to, Quat rotation, LayerMask mask,
                         const btCollisionObject* self, SweepHit& hit) {
    if (Distance(from, to) < 1e-6f) return false;
    CastOptions options{mask, true, nullptr};
    SweepCallback callback(ToBullet(from), ToBullet(to),
                           [&](const btCollisionObject* object) { return object != self && Accepts(object, options); });
    _native->world.convexSweepTest(static_cast<const btConvexShape*>(&shape), Pose(from, rotation), Pose(to, rotation),
                                   callback);
    if (!callback.hasHit()) return false;
    hit.Fraction = static_cast<float>(callback.m_closestHitFraction);
    hit.Point = FromBullet(callback.m_hitPointWorld);
    hit.Normal = FromBullet(callback.m_hitNormalWorld).Normalized();
    hit.Hit = ColliderOf(callback.m_hitCollisionObject);
    return true;
}

std::vector<std::pair<Vec3, float>> PhysicsWorld::Penetrations(btCollisionObject& object, LayerMask mask) {
    CastOptions options{mask, true, nullptr};
    OverlapCallback callback(&object, [&](const btCollisionObject* other) { return Accepts(other, options); });
    _native->world.contactTest(&object, callback);
    std::vector<std::pair<Vec3, float>> found;
    for (auto& touch : callback.Found) {
        if (touch.Depth > 0) found.emplace_back(touch.Away, touch.Depth);
    }
    return found;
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

namespace {

bool IsRegistered(const std::vector<Collider*>& colliders, Collider* collider) {
    return std::ranges::find(colliders, collider) != colliders.end();
}

template <class Call>
void Notify(GameObject& object, Call call) {
    std::vector<Component*> components;
    for (auto& component : object.Components()) components.push_back(component.get());
    for (Component* component : components) {
        if (component->IsActiveAndEnabled()) call(*component);
    }
}

}  // namespace

void PhysicsWorld::UpdateTriggers() {
    struct Event {
        Collider* Trigger;
        Collider* Other;
        bool Enter;
    };
    std::vector<Event> events;
    for (Collider* trigger : _colliders) {
        if (!trigger->_trigger) continue;
        CastOptions options{CollisionMask(trigger->Object().Layer()), true, nullptr};
        OverlapCallback callback(trigger->_native, [&](const btCollisionObject* object) {
            // Only what moves wakes a trigger: bodies and character capsules, not the level.
            return !object->isStaticObject() && Accepts(object, options);
        });
        _native->world.contactTest(trigger->_native, callback);
        std::set<Collider*> now;
        for (auto& touch : callback.Found) now.insert(ColliderOf(touch.Other));
        std::set<Collider*>& before = _insideTriggers[trigger];
        for (Collider* other : now) {
            if (!before.contains(other)) events.push_back({trigger, other, true});
        }
        for (Collider* other : before) {
            if (!now.contains(other)) events.push_back({trigger, other, false});
        }
        before = std::move(now);
    }
    for (const Event& event : events) {
        if (!IsRegistered(_colliders, event.Trigger) || !IsRegistered(_colliders, event.Other)) continue;
        Collider& trigger = *event.Trigger;
        Collider& other = *event.Other;
        if (event.Enter) {
            Notify(trigger.Object(), [&](Component& c) { c.OnTriggerEnter(other); });
            if (IsRegistered(_colliders, &trigger) && IsRegistered(_colliders, &other)) {
                Notify(other.Object(), [&](Component& c) { c.OnTriggerEnter(trigger); });
            }
        } else {
            Notify(trigger.Object(), [&](Component& c) { c.OnTriggerExit(other); });
            if (IsRegistered(_colliders, &trigger) && IsRegistered(_colliders, &other)) {
                Notify(other.Object(), [&](Component& c) { c.OnTriggerExit(trigger); });
            }
        }
    }
}

void PhysicsWorld::UpdateContacts() {
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind What;
        Collision ForA, ForB;
    };
    std::vector<Event> events;
    std::set<std::pair<Collider*, Collider*>> now;
    auto& dispatcher = _native->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        Collider* a = ColliderOf(manifold->getBody0());
        Collider* b = ColliderOf(manifold->getBody1());
        if (!a || !b || a->_trigger || b->_trigger) continue;
        const btRigidBody* bodyA = btRigidBody::upcast(manifold->getBody0());
        const btRigidBody* bodyB = btRigidBody::upcast(manifold->getBody1());
        bool movingA = bodyA && !bodyA->isStaticOrKinematicObject();
        bool movingB = bodyB && !bodyB->isStaticOrKinematicObject();
        if (!movingA && !movingB) continue;
        Event event;
        event.ForA = {a, b, &b->Object(), b->AttachedBody(), {}, {}, {}};
        event.ForB = {b, a, &a->Object(), a->AttachedBody(), {}, {}, {}};
        btVector3 impulse(0, 0, 0);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            Vec3 normal = FromBullet(point.m_normalWorldOnB);
            float separation = static_cast<float>(point.getDistance());
            event.ForA.Points.push_back({FromBullet(point.getPositionWorldOnA()), normal, separation});
            event.ForB.Points.push_back({FromBullet(point.getPositionWorldOnB()), -normal, separation});
            impulse += point.m_normalWorldOnB * point.getAppliedImpulse();
        }
        event.ForA.Impulse = FromBullet(impulse);
        event.ForB.Impulse = -FromBullet(impulse);
        btVector3 at = manifold->getContactPoint(0).getPositionWorldOnB();
        btVector3 velocityA = _native->VelocityAt(bodyA, at);
        btVector3 velocityB = _native->VelocityAt(bodyB, at);
        event.ForA.RelativeVelocity = FromBullet(velocityB - velocityA);
        event.ForB.RelativeVelocity = FromBullet(velocityA - velocityB);
        auto key = std::minmax(a, b);
        if (!now.insert(key).second) continue;
        if (key.first != a) std::swap(event.ForA, event.ForB);
        event.What = _touching.contains(key) ? Kind::Stay : Kind::Enter;
        events.push_back(std::move(event));
    }
    for (auto& [a, b] : _touching) {
        if (now.contains({a, b})) continue;
        Event event;
        event.What = Kind::Exit;
        event.ForA = {a, b, &b->Object(), b->AttachedBody(), {}, {}, {}};
        event.ForB = {b, a, &a->Object(), a->AttachedBody(), {}, {}, {}};
        events.push_back(std::move(event));
    }
    _touching = std::move(now);
    for (const Event& event : events) {
        for (const Collision* side : {&event.ForA, &event.ForB}) {
            if (!IsRegistered(_colliders, side->Self) || !IsRegistered(_colliders, side->Other)) break;
            Notify(side->Self->Object(), [&](Component& c) {
                switch (event.What) {
                    case Kind::Enter: c.OnCollisionEnter(*side); break;
                    case Kind::Stay: c.OnCollisionStay(*side); break;
                    case Kind::Exit: c.OnCollisionExit(*side); break;
                }
            });
        }
    }
}

}  // namespace pelmix::shooter
