#include "shooter/engine/character.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace pelmix::shooter {

CharacterCapsule::CharacterCapsule() {
    _shape = ShapeKind::Capsule;
    _radius = 0.5f;
    _height = 2;
    _center = {0, 1, 0};
    _character = true;
}

Vec3 CharacterCapsule::Bottom() const {
    return Object().Position() + _center - Vec3::Up() * (_height / 2);
}

void CharacterCapsule::Place(Vec3 position) {
    Object().SetPosition(position);
    PlaceNative(Object().Position(), _placedRotation);
}

bool CharacterCapsule::SweepTo(Vec3 from, Vec3 to, PhysicsWorld::SweepHit& hit) {
    // The capsule itself, without the centre's offset: sweeps go from centre to centre.
    return GetWorld().Physics().Sweep(*_nativeShape, from + _center, to + _center, {},
                                      GetWorld().Physics().CollisionMask(Object().Layer()), _native, hit);
}

unsigned CharacterCapsule::Classify(Vec3 position, Vec3 point) const {
    float centre = position.y + _center.y;
    float reach = std::max(0.f, _height / 2 - _radius);
    if (point.y < centre - reach - 1e-3f) return CollidedBelow;
    if (point.y > centre + reach + 1e-3f) return CollidedAbove;
    return CollidedSides;
}

Vec3 CharacterCapsule::Depenetrate(Vec3 position) {
    PhysicsWorld& physics = GetWorld().Physics();
    for (int i = 0; i < 4; ++i) {
        Place(position);
        auto pushes = physics.Penetrations(*_native, physics.CollisionMask(Object().Layer()));
        if (pushes.empty()) break;
        // The deepest first, as the others often go with it.
        auto deepest = std::ranges::max_element(pushes, {}, &std::pair<Vec3, float>::second);
        position += deepest->first * (deepest->second + SkinWidth * 0.5f);
    }
    return position;
}

bool CharacterCapsule::OnEdge(Vec3 position, Vec3 point, float cosLimit, Vec3& ground) {
    // The rounded bottom resting on the lip of a step or a ledge meets it at a slant. It stands there when the
    // surface just past the lip, away from the capsule's axis, is level enough.
    // Only a lip within a step of where the move began: a higher one is a wall's top edge.
    if (point.y - (_moveStart.y + _center.y - _height / 2) > StepOffset + SkinWidth) return false;
    Vec3 outward = Vec3{point.x - position.x - _center.x, 0, point.z - position.z - _center.z}.Normalized();
    if (outward.SqrLength() == 0) return false;
    RaycastHit probe;
    CastOptions options{GetWorld().Physics().CollisionMask(Object().Layer()), true, &Object()};
    if (!GetWorld().Physics().Raycast(point + outward * 0.02f + Vec3::Up() * 0.05f, Vec3::Down(), 0.1f, probe,
                                      options)) {
        return false;
    }
    if (probe.Normal.y < cosLimit) return false;
    ground = probe.Normal;
    return true;
}

Vec3 CharacterCapsule::Slide(Vec3 start, Vec3 move, bool down, Attempt& attempt) {
    float cosLimit = std::cos(SlopeLimit * Deg2Rad);
    Vec3 position = start;
    Vec3 remaining = move;
    for (int i = 0; i < 4; ++i) {
        float length = remaining.Length();
        if (length < MinMoveDistance) break;
        Vec3 direction = remaining / length;
        // A little further than the move, so that what lies within the skin counts as met.
        PhysicsWorld::SweepHit hit;
        if (!SweepTo(position, position + direction * (length + SkinWidth), hit)) {
            position += remaining;
            break;
        }
        float reached = hit.Fraction * (length + SkinWidth);
        float travel = std::clamp(reached - SkinWidth, 0.f, length);
        position += direction * travel;
        unsigned side = Classify(position, hit.Point);
        attempt.Flags |= side;
        if (OnHit) OnHit({hit.Hit, hit.Point, hit.Normal, direction, length});
        Vec3 rest = direction * (length - travel);
        bool walkable = hit.Normal.y >= cosLimit;
        Vec3 ground = hit.Normal;
        if (down && !walkable && side == CollidedBelow) walkable = OnEdge(position, hit.Point, cosLimit, ground);
        if (down) {
            if (side == CollidedBelow) attempt.Ground = ground;
            if (walkable) break;
            remaining = ProjectOnPlane(rest, hit.Normal);
        } else if (walkable && side == CollidedBelow) {
            // Ground ahead that rises: up along it.
            remaining = ProjectOnPlane(rest, hit.Normal);
        } else {
            // A wall, or ground too steep to climb: along it, never up it.
            Vec3 across = Vec3{hit.Normal.x, 0, hit.Normal.z}.Normalized();
            if (across.SqrLength() == 0) across = hit.Normal;
            remaining = ProjectOnPlane(rest, across);
            if (remaining.y > 0 && side != CollidedAbove) remaining.y = 0;
        }
        // Never back the way it came.
        if (Dot(remaining, move) <= 0) break;
    }
    return position;
}

CharacterCapsule::Attempt CharacterCapsule::Try(Vec3 start, Vec3 horizontal, float vertical, float stepUp) {
    Attempt attempt{start, 0, {}};
    Vec3 position = start;
    float lifted = 0;
    float up = stepUp + std::max(vertical, 0.f);
    if (up > 0) {
        PhysicsWorld::SweepHit hit;
        float travel = up;
        if (SweepTo(position, position + Vec3::Up() * (up + SkinWidth), hit)) {
            travel = std::clamp(hit.Fraction * (up + SkinWidth) - SkinWidth, 0.f, up);
            Vec3 reached = position + Vec3::Up() * travel;
            if (vertical > 0) {
                attempt.Flags |= Classify(reached, hit.Point);
                if (OnHit) OnHit({hit.Hit, hit.Point, hit.Normal, Vec3::Up(), up});
            }
        }
        position += Vec3::Up() * travel;
        lifted = travel;
    }
    float stepped = std::min(stepUp, lifted);
    position = Slide(position, horizontal, false, attempt);
    float down = stepped + std::max(-vertical, 0.f);
    if (down > 0) position = Slide(position, Vec3::Down() * down, true, attempt);
    attempt.Position = position;
    return attempt;
}

unsigned CharacterCapsule::Move(Vec3 delta) {
    if (!_native || !IsActiveAndEnabled()) return CollidedNone;
    Vec3 origin = Object().Position();
    Vec3 start = Depenetrate(origin);
    _moveStart = start;
    Vec3 horizontal{delta.x, 0, delta.z};
    float cosLimit = std::cos(SlopeLimit * Deg2Rad);

    Attempt result;
    bool stepping = _grounded && StepOffset > 0 && horizontal.Length() > MinMoveDistance;
    if (stepping) {
        result = Try(start, horizontal, delta.y, StepOffset);
        // A step that ends on ground too steep to stand on is no step.
        bool steep = (result.Flags & CollidedBelow) && result.Ground.y < cosLimit;
        if (steep) result = Try(start, horizontal, delta.y, 0);
        // Under a low ceiling the lift itself can stop the move; a step that got less far than walking is no step.
        auto progress = [&](const Attempt& attempt) {
            Vec3 moved = attempt.Position - start;
            return Dot(Vec3{moved.x, 0, moved.z}, horizontal);
        };
        if (!steep && progress(result) < 0.5f * Dot(horizontal, horizontal)) {
            Attempt flat = Try(start, horizontal, delta.y, 0);
            if (progress(flat) > progress(result) + MinMoveDistance) result = flat;
        }
    } else {
        result = Try(start, horizontal, delta.y, 0);
    }
    Place(result.Position);
    _flags = result.Flags;
    _grounded = (_flags & CollidedBelow) != 0;
    float seconds = GetWorld().Time().DeltaTime;
    _velocity = seconds > 0 ? (result.Position - origin) / seconds : Vec3{};
    return _flags;
}

}  // namespace pelmix::shooter
