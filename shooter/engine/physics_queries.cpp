// Questions asked of the collision world: rays, casts, overlaps, sweeps and penetrations.
#include <algorithm>

#include "shooter/engine/physics.h"
#include "shooter/engine/physics_native.h"

namespace pelmix::shooter {

namespace {

// The child shape of a compound that a ray or a sweep met, which names the part of a body.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info) {
    // Bullet marks the child of a compound with a shape part of -1 and puts the child's index in
    // the triangle field. A triangle of a mesh carries a real part number. So child 3 of a
    // compound gives 3, while triangle 3 in part 0 of a mesh gives -1, as does a null info.
    return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

// Keeps the nearest accepted hit together with the child shape it fell on, which Bullet's own
// callback does not store.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, std::function<bool(const btCollisionObject*)> accepts)
        : ClosestRayResultCallback(from, to), Accepts(std::move(accepts)) {}
    // Replaces Bullet's check of collision groups and masks, so Accepts alone decides which
    // objects the ray is tested against.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Bullet reports a hit here only when it is no farther than the nearest so far, so the
        // last Part written belongs to the object that the base class ends up keeping.
        Part = ChildOf(result.m_localShapeInfo);
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    std::function<bool(const btCollisionObject*)> Accepts;
    int Part = -1;
};

// Collects every accepted hit. The base class leaves the closest fraction as it was, so a near hit
// does not cut off the ones behind it.
struct AllRayCallback : btCollisionWorld::AllHitsRayResultCallback {
    AllRayCallback(const btVector3& from, const btVector3& to, std::function<bool(const btCollisionObject*)> accepts)
        : AllHitsRayResultCallback(from, to), Accepts(std::move(accepts)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Pushed once for each hit, just as the base class pushes to its own arrays, because
        // RaycastAll reads the object, point, normal and part by one shared index.
        Parts.push_back(ChildOf(result.m_localShapeInfo));
        return AllHitsRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    std::function<bool(const btCollisionObject*)> Accepts;
    std::vector<int> Parts;
};

// The nearest hit of a sweep that moves into a surface; touches at the start and grazes are not hits.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    // The two ends must differ, since a move of no length has no direction to normalize.
    // ConvexCast and Sweep return early for moves shorter than 1e-6.
    SweepCallback(const btVector3& from, const btVector3& to, std::function<bool(const btCollisionObject*)> accepts)
        : ClosestConvexResultCallback(from, to), Direction((to - from).normalized()), Accepts(std::move(accepts)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // Direction is in world space, so a normal given in the hit object's space has to be
        // turned before the two are compared.
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A surface counts only when its normal points against the move. Moving along +x, a wall
        // with normal (-1, 0, 0) gives -1 and is kept; a floor with normal (0, 1, 0) gives 0 and
        // is passed over. Returning the unchanged fraction lets the search go on as far as before,
        // with the kept hit and Part untouched.
        if (normal.dot(Direction) > -1e-3) return m_closestHitFraction;
        Part = ChildOf(result.m_localShapeInfo);
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    btVector3 Direction;
    int Part = -1;
    std::function<bool(const btCollisionObject*)> Accepts;
};

}  // namespace

// The direction may have any length, since it is normalized here. A direction that normalizes to
// zero or a distance of zero or less finds nothing, and `hit` is written only when the result is
// true.
bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                           const CastOptions& options) {
    Vec3 unit = direction.Normalized();
    if (unit.SqrLength() == 0 || maxDistance <= 0) return false;
    btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * maxDistance);
    RayCallback callback(from, to, [&](const btCollisionObject* object) { return Accepts(object, options); });
    _native->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    // The fraction runs from 0 at the origin to 1 at the far end: 0.25 on a ray of 40 is a
    // distance of 10.
    FillHit(PartHit(callback.m_collisionObject, callback.Part), FromBullet(callback.m_hitPointWorld),
            FromBullet(callback.m_hitNormalWorld), static_cast<float>(callback.m_closestHitFraction) * maxDistance,
            hit);
    return true;
}

bool PhysicsWorld::Linecast(Vec3 from, Vec3 to, RaycastHit& hit, const CastOptions& options) {
    // The distance between the points limits the ray, so nothing beyond `to` is hit. Equal points
    // give a distance of 0, which Raycast answers with false.
    return Raycast(from, to - from, Distance(from, to), hit, options);
}

// One entry for each hit reported, nearest first, so a body can appear more than once when the ray
// meets several of its parts.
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
        FillHit(PartHit(callback.m_collisionObjects[i], callback.Parts[i]), FromBullet(callback.m_hitPointWorld[i]),
                FromBullet(callback.m_hitNormalWorld[i]), static_cast<float>(callback.m_hitFractions[i]) * maxDistance,
                hit);
    }
    // Bullet reports hits in the order it visits the objects, not in order along the ray.
    std::ranges::sort(hits, {}, &RaycastHit::Distance);
    return hits;
}

// Moves the shape in a straight line without turning it, as both poses share one rotation. The
// shape must be convex: the cast to btConvexShape is unchecked.
bool PhysicsWorld::ConvexCast(const btCollisionShape& shape, Vec3 from, Vec3 to, Quat rotation, RaycastHit& hit,
                              const CastOptions& options) {
    if (Distance(from, to) < 1e-6f) return false;
    SweepCallback callback(ToBullet(from), ToBullet(to),
                           [&](const btCollisionObject* object) { return Accepts(object, options); });
    _native->world.convexSweepTest(static_cast<const btConvexShape*>(&shape), Pose(from, rotation), Pose(to, rotation),
                                   callback);
    if (!callback.hasHit()) return false;
    // The distance is how far the shape's center travels, not how far away the contact point is. A
    // sphere of radius 0.5 moving 10 towards a wall 5 away stops at a fraction of about 0.45, so
    // the distance is about 4.5.
    float length = Distance(from, to);
    FillHit(PartHit(callback.m_hitCollisionObject, callback.Part), FromBullet(callback.m_hitPointWorld),
            FromBullet(callback.m_hitNormalWorld), static_cast<float>(callback.m_closestHitFraction) * length, hit);
    return true;
}

bool PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                              const CastOptions& options) {
    btSphereShape sphere(radius);
    // A distance of 0 makes both ends equal, which ConvexCast reports as no hit even if the sphere
    // already overlaps something.
    return ConvexCast(sphere, origin, origin + direction.Normalized() * maxDistance, {}, hit, options);
}

bool PhysicsWorld::BoxCast(Vec3 center, Vec3 halfExtents, Quat orientation, Vec3 direction, float maxDistance,
                           RaycastHit& hit, const CastOptions& options) {
    // Bullet's box also takes half extents, so they pass through unscaled: (0.5, 1, 0.5) is a box
    // 1 wide, 2 high and 1 deep.
    btBoxShape box(ToBullet(halfExtents));
    return ConvexCast(box, center, center + direction.Normalized() * maxDistance, orientation, hit, options);
}

// Tests with a temporary object that is never added to the world. It only borrows the shape, which
// must outlive this call.
std::vector<Collider*> PhysicsWorld::Overlap(const btCollisionShape& shape, Vec3 center, Quat rotation,
                                             const CastOptions& options) {
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(Pose(center, rotation));
    OverlapCallback callback(&probe, [&](const btCollisionObject* object) { return Accepts(object, options); });
    _native->world.contactTest(&probe, callback);
    std::vector<Collider*> found;
    for (auto& touch : callback.Found) {
        Collider* collider = PartHit(touch.Other, touch.OtherPart);
        // One collider can be touched at several points or parts, so it is listed only the first
        // time. Touches without a collider are left out.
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

// Like ConvexCast, but it skips `self`, so a body can be swept from where it stands without
// meeting itself. Fraction is the share of the move made before contact; `hit` stays untouched
// when the result is false.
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
    hit.Hit = PartHit(callback.m_hitCollisionObject, callback.Part);
    return true;
}

// Tests the object at its present transform, so the caller must place it first. It needs no check
// for itself as Sweep does, because contactTest does not pair an object with itself.
std::vector<std::pair<Vec3, float>> PhysicsWorld::Penetrations(btCollisionObject& object, LayerMask mask) {
    CastOptions options{mask, true, nullptr};
    OverlapCallback callback(&object, [&](const btCollisionObject* other) { return Accepts(other, options); });
    _native->world.contactTest(&object, callback);
    std::vector<std::pair<Vec3, float>> found;
    for (auto& touch : callback.Found) {
        // Contacts without positive depth are dropped. The rest are not merged, so one neighbour
        // may give several pairs of direction and depth.
        if (touch.Depth > 0) found.emplace_back(touch.Away, touch.Depth);
    }
    return found;
}

}  // namespace pelmix::shooter
