// What the physics files share inside the engine: the conversions to and from the physics library's types and
// the world's own native state. Not for use outside shooter/engine.
#pragma once

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "shooter/engine/physics.h"

namespace pelmix::shooter {

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBullet(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBullet(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}
inline btTransform Pose(Vec3 position, Quat rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

inline Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

inline Vec3 Abs(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

// The contacts of one object with the others that `accepts` lets through, each with the way out and the depth.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* self, std::function<bool(const btCollisionObject*)> accepts)
        : Self(self), Accepts(std::move(accepts)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != Self && Accepts(object);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        bool selfIsA = a->getCollisionObject() == Self;
        const btCollisionObject* other = selfIsA ? b->getCollisionObject() : a->getCollisionObject();
        // The normal on B points toward A.
        btVector3 away = selfIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        Found.push_back({other, FromBullet(away), static_cast<float>(-point.getDistance()), selfIsA ? indexB : indexA});
        return 0;
    }
    struct Touch {
        const btCollisionObject* Other;
        Vec3 Away;
        float Depth;
        // Which of the other's child shapes, for a body of several parts.
        int OtherPart = -1;
    };
    const btCollisionObject* Self;
    std::function<bool(const btCollisionObject*)> Accepts;
    std::vector<Touch> Found;
};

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

}  // namespace pelmix::shooter
