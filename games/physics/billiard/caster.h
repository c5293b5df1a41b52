// Ray and circle casts: which body a point, or a ball of a given radius, travelling from a place along a direction
// would hit first, without moving anything. Distances are in multiples of the direction, so unit directions give
// true distances.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "games/physics/billiard/entities.h"

namespace pelmix::billiard::simphys {

struct RaycastHit {
    const Entity* HitEntity = nullptr;
    Vector2 Point;
    // Away from the body.
    Vector2 Normal;
    Decimal Distance;
};

struct CircleCastHit {
    const Entity* HitEntity = nullptr;
    // On the cast circle's outline: CirclePositionAtHit - Normal * radius.
    Vector2 Point;
    // From the body towards the cast circle's centre.
    Vector2 Normal;
    Decimal Distance;
    Vector2 CirclePositionAtHit;
};

// True for a body that a cast passes over.
using IgnoreCondition = std::function<bool(const Entity&)>;

class PhysicsCaster {
public:
    explicit PhysicsCaster(const std::vector<Entity*>& entities) : _entities(entities) {}

    // The nearest hit strictly closer than maxDistance; of two at one distance, the body earlier in the list.
    bool Raycast(const Vector2& origin, const Vector2& direction, Decimal maxDistance,
                 std::optional<RaycastHit>& hitInfo, const IgnoreCondition& ignore = {}) const;
    bool CircleCast(const Vector2& origin, Decimal radius, const Vector2& direction, Decimal maxDistance,
                    std::optional<CircleCastHit>& hitInfo, const IgnoreCondition& ignore = {}) const;

    static std::optional<RaycastHit> RaycastVsEntity(const Vector2& origin, const Vector2& direction,
                                                     const Entity& entity);
    static std::optional<CircleCastHit> CircleCastVsEntity(const Vector2& origin, Decimal radius,
                                                           const Vector2& direction, Decimal maxDistance,
                                                           const Entity& entity);
    static std::optional<RaycastHit> RaycastVsCircle(const Vector2& origin, const Vector2& direction,
                                                     const Circle& circle);
    static std::optional<RaycastHit> RaycastVsRectangle(const Vector2& origin, const Vector2& direction,
                                                        const Rectangle& box);
    static std::optional<CircleCastHit> CircleCastVsCircle(const Vector2& origin, Decimal radius,
                                                           const Vector2& direction, Decimal maxDistance,
                                                           const Circle& circle);
    static std::optional<CircleCastHit> CircleCastVsRectangle(const Vector2& origin, Decimal radius,
                                                              const Vector2& direction, Decimal maxDistance,
                                                              const Rectangle& box);

private:
    const std::vector<Entity*>& _entities;
};

}  // namespace pelmix::billiard::simphys
