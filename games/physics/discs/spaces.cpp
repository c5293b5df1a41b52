/*
 * Advances each world's bodies by substeps. A step copies the entity list into a snapshot and
 * works on that, so bodies added or removed by an event cannot disturb its loops or indices. Both
 * worlds send their pairs through ResolvePairs, where a cheap test in doubles spares the exact
 * decimal test for circles that are clearly apart. The friction factor is kept between steps and
 * worked out again only when its inputs change. List order decides the order of the pairs, and so
 * the result.
 */
#include "games/physics/discs/spaces.h"

#include <algorithm>
#include <cmath>

#include "platform/numeric/portable_math.h"

namespace pelmix::simphys {
namespace {

void Append(std::vector<Entity*>& entities, Entity& entity) {
    if (std::ranges::find(entities, &entity) == entities.end()) entities.push_back(&entity);
}

void Remove(std::vector<Entity*>& entities, Entity& entity) {
    const auto found = std::ranges::find(entities, &entity);
    // Erasing keeps the order of the remaining bodies, on which the pair order rests; a body that
    // is not listed is ignored.
    if (found != entities.end()) entities.erase(found);
}

CoarseBody CoarseOf(const Entity& body) {
    // Any other shape returns with Circle false, so CannotTouch never rules it out and it gets the
    // exact test.
    if (body.Kind() != Shape::Circle) return {};
    const auto& circle = static_cast<const simphys::Circle&>(body);
    return {true,
            body.Position.X.ToDouble(),
            body.Position.Y.ToDouble(),
            body.Velocity.X.ToDouble(),
            body.Velocity.Y.ToDouble(),
            circle.Radius.ToDouble()};
}

// Farther apart than their radii and the whole relative displacement, by a margin far above the doubles' error: the
// exact test would find no contact either.
bool CannotTouch(const CoarseBody& a, const CoarseBody& b) {
    if (!a.Circle || !b.Circle) return false;
    constexpr double Margin = 1e-9;
    const double dx = a.X - b.X, dy = a.Y - b.Y, vx = a.VX - b.VX, vy = a.VY - b.VY;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // With radii 0.1 and 0.1, centres 1 apart and a relative velocity of 0.5, the gap 0.8 exceeds
    // 0.5 and the pair is skipped.
    return distance - (a.R + b.R) > std::sqrt(vx * vx + vy * vy) + Margin * (1 + distance);
}

// Each pair once, the earlier body testing the later one; `touched(i, j)` after each response. A response changes only
// its two bodies, whose coarse copies are then made again.
template <class Touched>
void ResolvePairs(const std::vector<Entity*>& bodies, std::vector<CoarseBody>& coarse, Touched touched) {
    // Entry i must stay the copy of bodies[i], since both lists are read with the same indices.
    coarse.clear();
    for (const Entity* body : bodies) coarse.push_back(CoarseOf(*body));
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        for (std::size_t j = i + 1; j < bodies.size(); ++j) {
            Entity& a = *bodies[i];
            Entity& b = *bodies[j];
            if (CannotTouch(coarse[i], coarse[j])) {
                // Intersects is not run for this pair, so the earlier body is told here that there
                // is no contact.
                a.NoteNoContact(b);
                continue;
            }
            const std::optional<CollisionData> contact = a.Intersects(b);
            if (!contact) continue;
            a.ResolveCollision(b, *contact);
            a.ForceResolveCollision(b, *contact);
            // Body i still has later partners to meet, and stale numbers could wrongly rule them
            // out.
            coarse[i] = CoarseOf(a);
            coarse[j] = CoarseOf(b);
            touched(i, j);
        }
    }
}

}  // namespace

void SimulationSpaceCarrom::AddEntity(Entity& entity) {
    Append(_entities, entity);
}

void SimulationSpaceCarrom::RemoveEntity(Entity& entity) {
    Remove(_entities, entity);
}

Decimal SimulationSpaceCarrom::SubstepFriction(float friction, float n) {
    // The reciprocal is rounded to a float before it is widened, so for n = 3 it differs from the
    // double 1.0 / n of the AirSoccer space.
    const float exponent = 1.0f / n;
    return Decimal::FromDouble(PortablePow(static_cast<double>(friction), static_cast<double>(exponent)));
}

void SimulationSpaceCarrom::SimulateStep() {
    if (_entities.empty()) return;
    const float n = std::max(1.0f, Settings.SubSteppingSpeed);
    // The initial -1 never equals n, which is at least 1, so the first step with bodies computes
    // the factor.
    if (n != _frictionN || Settings.Friction != _frictionOf) {
        _friction = SubstepFriction(Settings.Friction, n);
        _frictionN = n;
        _frictionOf = Settings.Friction;
    }
    const Decimal divisor = Decimal::FromFloat(n);
    const Vector2& size = Settings.SpaceSize;
    _snapshot = _entities;
    float substeps = 0;
    do {
        for (Entity* body : _snapshot) {
            body->Step();
            // Cleared after Step and before the move, so the frozen body's position gains nothing.
            if (body->IsFrozen) body->Velocity = {};
            body->Velocity = body->Velocity * _friction;
            body->Position = body->Position + body->Velocity / divisor;
            if (!body->IsFrozen) body->ResolveBorderCollision(-size.X, size.X, -size.Y, size.Y);
        }
        ResolvePairs(_snapshot, _coarse, [](std::size_t, std::size_t) {});
        ++substeps;
    } while (n > substeps);
}

void SimulationSpaceAirSoccer::AddEntity(Entity& entity) {
    Append(_entities, entity);
}

void SimulationSpaceAirSoccer::RemoveEntity(Entity& entity) {
    Remove(_entities, entity);
}

Decimal SimulationSpaceAirSoccer::SubstepFriction(float friction, int n) {
    // The n factors multiply back to the whole step's friction: 0.97 over 4 substeps is about
    // 0.992414 each time.
    return Decimal::FromDouble(PortablePow(static_cast<double>(friction), 1.0 / n));
}

void SimulationSpaceAirSoccer::ResetAllCollisionStates() {
    for (Entity* body : _entities) body->ResetCollisionState();
}

void SimulationSpaceAirSoccer::SimulateStep() {
    if (_entities.empty()) return;
    const int n = std::max(1, Settings.SubSteppingSpeed);
    if (n != _frictionN || Settings.Friction != _frictionOf) {
        _friction = SubstepFriction(Settings.Friction, n);
        _frictionN = n;
        _frictionOf = Settings.Friction;
    }
    const Decimal divisor = n;
    const Vector2& size = Settings.SpaceSize;
    _snapshot = _entities;
    for (int substep = 0; substep < n; ++substep) {
        // Every body's Step runs before any velocity changes, unlike the carrom loop, where
        // earlier bodies have already moved.
        for (Entity* body : _snapshot) body->Step();
        for (Entity* body : _snapshot) {
            if (body->IsFrozen) {
                body->Velocity = {};
                continue;
            }
            body->Velocity = body->Velocity * _friction;
            if (body->Velocity.LengthSquared() < Entity::MinVelocityThreshold) body->Velocity = {};
        }
        // From here until the velocities are multiplied again, a velocity is one substep's displacement.
        for (Entity* body : _snapshot) {
            if (!body->IsFrozen) body->Velocity = body->Velocity / divisor;
        }
        // Cleared for each substep; a mark left over would cost the body its next free move.
        _touched.assign(_snapshot.size(), 0);
        ResolvePairs(_snapshot, _coarse, [this](std::size_t i, std::size_t j) {
            const Entity& a = *_snapshot[i];
            const Entity& b = *_snapshot[j];
            // A trigger contact leaves both bodies unmarked, so a disc crossing a goal still makes
            // its free move.
            if (a.IsTrigger || b.IsTrigger || (a.IsFrozen && b.IsFrozen)) return;
            _touched[i] = _touched[j] = 1;
        });
        for (std::size_t i = 0; i < _snapshot.size(); ++i) {
            Entity& body = *_snapshot[i];
            // The velocity is already divided by n, so it is added whole.
            if (!body.IsFrozen && !_touched[i]) body.Position = body.Position + body.Velocity;
        }
        for (Entity* body : _snapshot) {
            // The walls below need whole velocities again. The decimal round trip can lose the
            // last digit: 1 / 3 * 3 gives 0.9999999999999999999999999999.
            if (!body->IsFrozen) body->Velocity = body->Velocity * divisor;
        }
        for (Entity* body : _snapshot) {
            if (!body->IsFrozen) body->ResolveBorderCollision(-size.X, size.X, -size.Y, size.Y);
        }
    }
}

}  // namespace pelmix::simphys
