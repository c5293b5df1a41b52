/*
 * Finds the first body that a moving point or circle would meet, leaving the bodies as they are.
 * Both casts run one search over the entity list, which calls a pair test chosen by the body's
 * kind and keeps the nearest answer. Circles are solved as a quadratic in t, the multiple of the
 * direction travelled. Boxes are handled in their own unrotated frame, and only the normal has to
 * be turned back, because t is the same in both frames. The caster holds a reference to the
 * caller's list, so that list must outlive it.
 */
#include "games/physics/billiard/caster.h"

namespace pelmix::billiard::simphys {
namespace {

const Decimal Zero;

// One frame of a box: the cosine and sine of -θ to go in, of θ to come out.
struct Frame {
    Decimal InCos, InSin, OutCos, OutSin;
    // The same rotation formula as Out, fed with the values for -θ, so Out undoes In.
    Vector2 In(const Vector2& v) const { return {v.X * InCos - v.Y * InSin, v.X * InSin + v.Y * InCos}; }
    Vector2 Out(const Vector2& v) const { return {v.X * OutCos - v.Y * OutSin, v.X * OutSin + v.Y * OutCos}; }
};

Frame FrameOf(const Rectangle& box) {
    return {box.CosOfNegative(), box.SinOfNegative(), box.Cos(), box.Sin()};
}

// Keeps the nearest hit by lowering the limit as it goes. With maxDistance 10 and hits at 10, 6
// and 6, the first fails the strict comparison, the second is kept and the third does not replace
// it. On a miss hitInfo is left empty, so an old hit cannot linger.
template <class Hit>
bool Search(const std::vector<Entity*>& entities, Decimal maxDistance, std::optional<Hit>& hitInfo,
            const IgnoreCondition& ignore, const auto& test) {
    hitInfo.reset();
    Decimal best = maxDistance;
    std::optional<Hit> found;
    for (Entity* entity : entities) {
        // An empty condition tests false, so the default argument passes over nothing.
        if (ignore && ignore(*entity)) continue;
        std::optional<Hit> hit = test(*entity);
        if (hit && hit->Distance < best) {
            best = hit->Distance;
            found = std::move(hit);
        }
    }
    hitInfo = std::move(found);
    return hitInfo.has_value();
}

}  // namespace

bool PhysicsCaster::Raycast(const Vector2& origin, const Vector2& direction, Decimal maxDistance,
                            std::optional<RaycastHit>& hitInfo, const IgnoreCondition& ignore) const {
    // The ray tests know no limit; maxDistance is applied in Search alone.
    return Search(_entities, maxDistance, hitInfo, ignore,
                  [&](const Entity& entity) { return RaycastVsEntity(origin, direction, entity); });
}

bool PhysicsCaster::CircleCast(const Vector2& origin, Decimal radius, const Vector2& direction, Decimal maxDistance,
                               std::optional<CircleCastHit>& hitInfo, const IgnoreCondition& ignore) const {
    return Search(_entities, maxDistance, hitInfo, ignore, [&](const Entity& entity) {
        return CircleCastVsEntity(origin, radius, direction, maxDistance, entity);
    });
}

std::optional<RaycastHit> PhysicsCaster::RaycastVsEntity(const Vector2& origin, const Vector2& direction,
                                                         const Entity& entity) {
    switch (entity.Kind()) {
        case Shape::Circle: return RaycastVsCircle(origin, direction, static_cast<const Circle&>(entity));
        case Shape::Rectangle: return RaycastVsRectangle(origin, direction, static_cast<const Rectangle&>(entity));
    }
    return std::nullopt;
}

std::optional<CircleCastHit> PhysicsCaster::CircleCastVsEntity(const Vector2& origin, Decimal radius,
                                                               const Vector2& direction, Decimal maxDistance,
                                                               const Entity& entity) {
    switch (entity.Kind()) {
        case Shape::Circle:
            return CircleCastVsCircle(origin, radius, direction, maxDistance, static_cast<const Circle&>(entity));
        case Shape::Rectangle:
            return CircleCastVsRectangle(origin, radius, direction, maxDistance, static_cast<const Rectangle&>(entity));
    }
    return std::nullopt;
}

namespace {

// Solves |m + t * direction| = radius for t. From (0, 0) along (1, 0) to a centre at (5, 0) with
// radius 2: a = 1, b = -10, c = 21, disc = 16, so t = (10 - 4) / 2 = 3. The direction must not be
// zero, as a is a divisor.
std::optional<Decimal> RayAgainstCircle(const Vector2& origin, const Vector2& direction, const Vector2& centre,
                                        Decimal radius) {
    const Vector2 m = origin - centre;
    const Decimal a = Dot(direction, direction);
    const Decimal b = 2 * Dot(m, direction);
    const Decimal c = Dot(m, m) - radius * radius;
    const Decimal disc = b * b - (4 * a) * c;
    if (disc < Zero) return std::nullopt;
    Decimal t = (-b - Sqrt(disc, Zero)) / (2 * a);
    // A ray that starts inside hits where it leaves.
    if (t < Zero) t = (-b + Sqrt(disc, Zero)) / (2 * a);
    // Both roots are negative: the circle lies wholly behind the origin.
    if (t < Zero) return std::nullopt;
    return t;
}

}  // namespace

std::optional<RaycastHit> PhysicsCaster::RaycastVsCircle(const Vector2& origin, const Vector2& direction,
                                                         const Circle& circle) {
    const std::optional<Decimal> t = RayAgainstCircle(origin, direction, circle.Position, circle.Radius);
    if (!t) return std::nullopt;
    const Vector2 point = origin + direction * *t;
    return RaycastHit{&circle, point, (point - circle.Position).Normalized(), *t};
}

// Cuts the ray by the box's two pairs of parallel faces and keeps the span of t that is inside
// both. For a box 4 wide and 2 high at (10, 0) and a ray from (0, 0) along (1, 0), the X faces
// give 8 and 12 and Y sets no bound, so the hit is at 8 with normal (-1, 0).
std::optional<RaycastHit> PhysicsCaster::RaycastVsRectangle(const Vector2& origin, const Vector2& direction,
                                                            const Rectangle& box) {
    const Frame frame = FrameOf(box);
    const Vector2 lo = frame.In(origin - box.Position), ld = frame.In(direction);
    const Decimal w = box.Width / 2, h = box.Height / 2;
    Decimal tMin = -Decimal::Largest(), tMax = Decimal::Largest();
    Vector2 n;
    const auto slab = [&](Decimal position, Decimal speed, Decimal half, Decimal lowHalf, Vector2 normalIfNegative) {
        // A ray parallel to these faces never crosses them, so it is either between them all the
        // way or misses; dividing by the speed would fail here.
        if (NearlyEqual(speed, Zero, Epsilon)) return !(position < -half || position > half);
        Decimal t1 = (lowHalf - position) / speed, t2 = (half - position) / speed;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tMin) {
            tMin = t1;
            // The face entered last is the one hit, and its normal points against the motion.
            n = speed < Zero ? normalIfNegative : -normalIfNegative;
        }
        if (t2 < tMax) tMax = t2;
        return tMin <= tMax;
    };
    if (!slab(lo.X, ld.X, w, (-box.Width) / 2, Vector2::UnitX())) return std::nullopt;
    if (!slab(lo.Y, ld.Y, h, (-box.Height) / 2, Vector2::UnitY())) return std::nullopt;
    // The entry is behind the origin, so a ray that starts inside a box reports no hit, unlike one
    // that starts inside a circle.
    if (tMin < Zero) return std::nullopt;
    return RaycastHit{&box, origin + direction * tMin, frame.Out(n), tMin};
}

std::optional<CircleCastHit> PhysicsCaster::CircleCastVsCircle(const Vector2& origin, Decimal radius,
                                                               const Vector2& direction, Decimal maxDistance,
                                                               const Circle& circle) {
    // Growing the target by the cast radius turns the moving circle into a point. Radius 1 cast
    // from (0, 0) along (1, 0) at a circle of radius 2 at (10, 0) meets at t = 7: centre (7, 0),
    // contact point (8, 0).
    const std::optional<Decimal> t = RayAgainstCircle(origin, direction, circle.Position, circle.Radius + radius);
    if (!t || *t > maxDistance) return std::nullopt;
    const Vector2 centre = origin + direction * *t;
    const Vector2 normal = (centre - circle.Position).Normalized();
    return CircleCastHit{&circle, centre + (-normal) * radius, normal, *t, centre};
}

// Traces the circle's centre against the box grown by the radius, whose true outline has rounded
// corners. The slabs give the entry into the square-cornered version, the loop tests a circle
// round each corner, and the earlier valid contact wins.
std::optional<CircleCastHit> PhysicsCaster::CircleCastVsRectangle(const Vector2& origin, Decimal radius,
                                                                  const Vector2& direction, Decimal maxDistance,
                                                                  const Rectangle& box) {
    const Frame frame = FrameOf(box);
    const Vector2 lo = frame.In(origin - box.Position), ld = frame.In(direction);
    const Decimal w = box.Width / 2, h = box.Height / 2;
    Decimal enter = Zero, exit = maxDistance;
    Vector2 n;
    const auto slab = [&](Decimal position, Decimal speed, Decimal half, Vector2 normalIfNegative) {
        if (NearlyEqual(speed, Zero, Epsilon)) return !(position - radius > half || position + radius < -half);
        const Decimal t1 = ((-half - radius) - position) / speed, t2 = ((half + radius) - position) / speed;
        const Decimal tNear = Min(t1, t2), tFar = Max(t1, t2);
        if (tNear > enter) {
            enter = tNear;
            n = speed < Zero ? normalIfNegative : -normalIfNegative;
        }
        exit = Min(exit, tFar);
        return true;
    };
    if (!slab(lo.X, ld.X, w, Vector2::UnitX()) || !slab(lo.Y, ld.Y, h, Vector2::UnitY())) return std::nullopt;
    // The centre misses the grown box; the largest value makes the face check below fail.
    if (enter > exit) enter = Decimal::Largest();

    Decimal best = Decimal::Largest();
    bool corner = false;
    const Vector2 corners[] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    for (const Vector2& q : corners) {
        const Vector2 m = lo - q;
        const Decimal a = ld.LengthSquared();
        const Decimal b = 2 * Dot(m, ld);
        const Decimal c = m.LengthSquared() - radius * radius;
        const Decimal disc = b * b - (4 * a) * c;
        if (disc < Zero) continue;
        const Decimal t = (-b - Sqrt(disc, Zero)) / (2 * a);
        if (t < Zero || t > maxDistance || t >= best) continue;
        const Vector2 p = lo + ld * t;
        // A corner counts only where the centre is beyond the box on both axes. With w = 2, h = 1
        // and radius 1, a centre at (2.6, 1.8) touches corner (2, 1); one at (1.4, 1.8) is over
        // the top face, which is met sooner.
        if ((p.X < -w || p.X > w) && (p.Y < -h || p.Y > h)) {
            best = t;
            n = (p - q).Normalized();
            corner = true;
        }
    }
    if (enter <= exit && enter < best) {
        const Vector2 p = lo + ld * enter;
        // If the centre is outside both spans, it has only reached the square corner of the grown
        // box, where the circle is still clear: with radius 1 that point is about 1.41 from the
        // real corner.
        if ((-w <= p.X && p.X <= w) || (-h <= p.Y && p.Y <= h)) {
            best = enter;
            corner = false;
        }
    }
    // When neither a face nor a corner was met, best is still the largest value.
    if (best < Zero || best > maxDistance) return std::nullopt;
    const Vector2 centre = origin + direction * best;
    if (!corner) {
        const Vector2 p = lo + ld * best;
        // The normal is worked out afresh from the nearest point of the box, since n may still
        // hold that of a corner which the face has beaten.
        const Vector2 e = p - Vector2(Max(-w, Min(p.X, w)), Max(-h, Min(p.Y, h)));
        if (e.LengthSquared() > Zero) n = e.Normalized();
    }
    const Vector2 normal = frame.Out(n);
    return CircleCastHit{&box, centre - normal * radius, normal, best, centre};
}

}  // namespace pelmix::billiard::simphys
