/*
 * Advances the bodies of the space in substeps and passes ray and circle casts to the caster. A
 * step works on a snapshot of the body list: a substep first collects the pairs in contact, then
 * runs the responses, the free moves and the separation over that same list. Cheap float and
 * double pre-tests spare distant pairs the exact decimal test. The order of adding decides which
 * body of a pair runs the test, so it shapes the result. The space keeps bare pointers, so a body
 * must be removed before it is destroyed.
 */
#include "games/physics/billiard/space.h"

#include <algorithm>
#include <cmath>

#include "platform/numeric/portable_math.h"

namespace pelmix::billiard::simphys {
namespace {

float Single(double value) {
    return static_cast<float>(value);
}

}  // namespace

SimulationSpace::Coarse SimulationSpace::CoarseOf(const Entity& body) {
    const double radius = body.Kind() == Shape::Circle ? static_cast<const Circle&>(body).Radius.ToDouble() : 0.0;
    return {body.Position.X.ToDouble(), body.Position.Y.ToDouble(), body.Velocity.X.ToDouble(),
            body.Velocity.Y.ToDouble(), radius};
}

SimulationSpace::SimulationSpace(SpaceSettings settings) : Settings(settings), _caster(_entities) {}

void SimulationSpace::AddEntity(Entity& entity) {
    // A second entry would pair the body with itself and move it twice in a substep.
    if (std::find(_entities.begin(), _entities.end(), &entity) == _entities.end()) _entities.push_back(&entity);
    entity.substepCount = Settings.SubStepsCount * Settings.SimulationDivisions;
}

void SimulationSpace::RemoveEntity(Entity& entity) {
    std::erase(_entities, &entity);
}

// The exponent is rounded to float before it is widened, and this rounding is part of the result.
// With 0.965 and n = 12 the factor is about 0.99704, and twelve substeps multiply back to about
// 0.965.
Decimal SimulationSpace::SubstepFriction(float friction, int n) {
    const float exponent = 1.0f / static_cast<float>(n);
    return Decimal::FromDouble(PortablePow(static_cast<double>(friction), static_cast<double>(exponent)));
}

void SimulationSpace::SimulateStep() {
    if (_entities.empty()) return;
    // The product divides the motion, while only SubStepsCount substeps run: with 6 and 2, n is 12
    // and one step covers half a unit of time.
    const int n = std::max(1, Settings.SubStepsCount) * std::max(1, Settings.SimulationDivisions);
    if (n != _frictionN || Settings.Friction != _frictionOf) {
        _friction = SubstepFriction(Settings.Friction, n);
        _frictionN = n;
        _frictionOf = Settings.Friction;
    }
    _subStepsForBroadPhase = static_cast<float>(n);
    // Handlers run inside the step and may add or remove bodies, which would upset loops over the
    // live list. A removed body still takes part until the step ends; an added one joins at the
    // next step.
    _stepEntities = _entities;
    const size_t count = _stepEntities.size();
    _collisions.reserve(count * (count - 1) / 2);
    for (int substep = 0; substep < std::max(1, Settings.SubStepsCount); ++substep) Substep(n, _friction);
}

void SimulationSpace::Substep(int n, Decimal friction) {
    _collisions.clear();
    // Nothing moves during detection, so each body's coarse values are taken once.
    _coarse.clear();
    for (const Entity* body : _stepEntities) _coarse.push_back(CoarseOf(*body));
    for (size_t i = 0; i < _stepEntities.size(); ++i) {
        Entity& a = *_stepEntities[i];
        // A frozen body that is no trigger never leads a pair, so bodies that move must be added
        // before the cushions they can hit.
        if (a.IsFrozen && !a.IsTrigger) continue;
        const Coarse& ca = _coarse[i];
        for (size_t j = i + 1; j < _stepEntities.size(); ++j) {
            Entity& b = *_stepEntities[j];
            const Coarse& cb = _coarse[j];
            if (b.Kind() == Shape::Circle) {
                // The single-precision pre-test, each operation rounded to float in this order.
                const float dvx = Single(ca.VX) - Single(cb.VX), dvy = Single(ca.VY) - Single(cb.VY);
                const float relative = dvx * dvx + dvy * dvy;
                // Two radii of 20 closing at 120 with n = 12 reach 10 + 2 + 40 = 52, so a pair 60
                // apart is skipped.
                const float reach = std::sqrt(relative) / _subStepsForBroadPhase + 2.0f + (Single(ca.R) + Single(cb.R));
                const float dx = Single(ca.X) - Single(cb.X), dy = Single(ca.Y) - Single(cb.Y);
                const float d2 = dx * dx + dy * dy;
                if (d2 > reach * reach) continue;
            } else if (!MightTouch(a, ca, b, cb)) {
                // Sure to find nothing: only the end of a contact that had begun remains to be seen.
                a.NoteNoContact(b);
                continue;
            }
            if (const std::optional<CollisionData> data = a.Intersects(b)) _collisions.push_back({&a, &b, *data});
        }
    }
    // Responses come before the free moves because they mark the bodies whose own move is then
    // skipped. The separation afterwards reuses the contact data measured before anything moved.
    for (const CollisionEvent& event : _collisions) event.EntityA->ResolveCollision(*event.EntityB, event.Data);
    for (Entity* body : _stepEntities) body->Step(n, friction);
    for (const CollisionEvent& event : _collisions) event.EntityA->ForceResolveCollision(*event.EntityB, event.Data);
}

// A cheap, generous bound for a circle against a box: the circle's centre, with the whole motion of the substep,
// cannot come within its radius of a box that lies farther than its half diagonal. A false answer means the exact
// test would surely report no contact; a true one decides nothing.
bool SimulationSpace::MightTouch(const Entity& a, const Coarse& ca, const Entity& b, const Coarse& cb) const {
    if (a.Kind() != Shape::Circle || b.Kind() != Shape::Rectangle) return true;
    const auto& box = static_cast<const Rectangle&>(b);
    const double halfWidth = box.Width.ToDouble() / 2, halfHeight = box.Height.ToDouble() / 2;
    const double dx = ca.X - cb.X, dy = ca.Y - cb.Y, vx = ca.VX - cb.VX, vy = ca.VY - cb.VY;
    const double divisor = std::max(1, a.substepCount);
    // A 200 by 200 box, a radius of 20 and a relative speed of 120 over 12 substeps give 141.4 +
    // 20 + 10 + 2 = 173.4.
    const double reach =
        std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight) + ca.R + std::sqrt(vx * vx + vy * vy) / divisor + 2;
    return dx * dx + dy * dy <= reach * reach;
}

bool SimulationSpace::Raycast(const Vector2& origin, const Vector2& direction, Decimal maxDistance,
                              std::optional<RaycastHit>& hitInfo, const IgnoreCondition& ignore) const {
    return _caster.Raycast(origin, direction, maxDistance, hitInfo, ignore);
}

bool SimulationSpace::CircleCast(const Vector2& origin, Decimal radius, const Vector2& direction, Decimal maxDistance,
                                 std::optional<CircleCastHit>& hitInfo, const IgnoreCondition& ignore) const {
    return _caster.CircleCast(origin, radius, direction, maxDistance, hitInfo, ignore);
}

}  // namespace pelmix::billiard::simphys
