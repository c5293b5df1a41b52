// The billiard engine's world: its bodies in the order they were added, advanced one step at a time. The order of
// pairs, responses and bodies follows that order, which with the decimal arithmetic makes every run of the same
// strike identical.
#pragma once

#include <memory>
#include <vector>

#include "games/physics/billiard/caster.h"
#include "games/physics/billiard/entities.h"

namespace pelmix::billiard::simphys {

struct SpaceSettings {
    // Speed factor per unit of simulated time.
    float Friction = 0.98f;
    // Substeps per step; below 1 counts as 1.
    int SubStepsCount = 1;
    // Steps per unit of simulated time; below 1 counts as 1.
    int SimulationDivisions = 1;
};

class SimulationSpace {
public:
    explicit SimulationSpace(SpaceSettings settings);

    SpaceSettings Settings;

    const std::vector<Entity*>& Entities() const { return _entities; }
    // Appends the body unless it is there already; either way sets its substep divisor from the settings.
    void AddEntity(Entity& entity);
    void RemoveEntity(Entity& entity);

    // One step of SubStepsCount substeps: detection, responses, free moves and events, separation.
    void SimulateStep();

    bool Raycast(const Vector2& origin, const Vector2& direction, Decimal maxDistance,
                 std::optional<RaycastHit>& hitInfo, const IgnoreCondition& ignore = {}) const;
    bool CircleCast(const Vector2& origin, Decimal radius, const Vector2& direction, Decimal maxDistance,
                    std::optional<CircleCastHit>& hitInfo, const IgnoreCondition& ignore = {}) const;

    // The friction factor of one substep of n: Friction raised to (float) 1 / n, through doubles, at 15 digits.
    static Decimal SubstepFriction(float friction, int n);

private:
    // A body's values in doubles, for the cheap pre-tests.
    struct Coarse {
        double X, Y, VX, VY, R;
    };

    void Substep(int n, Decimal friction);
    bool MightTouch(const Entity& a, const Coarse& ca, const Entity& b, const Coarse& cb) const;
    static Coarse CoarseOf(const Entity& body);

    std::vector<Entity*> _entities;
    PhysicsCaster _caster;
    std::vector<Entity*> _stepEntities;
    std::vector<CollisionEvent> _collisions;
    std::vector<Coarse> _coarse;
    float _subStepsForBroadPhase = 12;
    // The friction of the last step, computed again only when the settings change.
    float _frictionOf = 0;
    int _frictionN = 0;
    Decimal _friction;
};

}  // namespace pelmix::billiard::simphys
