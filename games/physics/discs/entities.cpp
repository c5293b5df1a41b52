/*
 * Decides whether two bodies touch during the current displacement and keeps the contact lists
 * behind the enter, step and exit events. Intersects picks the swept test for the pair of shapes;
 * a hit is noted in both bodies, while a miss may raise the exit event at once. Step later turns
 * the collected hits into enter or step events, so it belongs after the tests whose hits it is to
 * report. The swept tests use the velocity of one body relative to the other, which lets them
 * treat the second as standing still.
 */
#include "games/physics/discs/entities.h"

#include <algorithm>

#include "platform/log/log.h"

namespace pelmix::simphys {
namespace {

const Decimal Zero;

bool Holds(const std::vector<Entity*>& list, const Entity* body) {
    return std::ranges::find(list, body) != list.end();
}

bool Within(Decimal t) {
    return t >= Zero && t <= 1;
}

// The circle test's discriminant; a decimal overflow counts as no contact and is logged.
std::optional<Decimal> Discriminant(Decimal a, Decimal b, Decimal c) {
    try {
        // The terms grow with the fourth power of the lengths, so they can overflow even when a, b
        // and c themselves fit.
        return b * b - (4 * a) * c;
    } catch (const DecimalOverflow& error) {
        Log::Error("{}", error.what());
        return std::nullopt;
    }
}

}  // namespace

int ContactEvent::Add(Handler handler) {
    // Keys come from a rising counter, not from the position in the list, so removing one handler
    // leaves the other keys valid.
    _handlers.emplace_back(_nextKey, std::move(handler));
    return _nextKey++;
}

void ContactEvent::Remove(int key) {
    const auto found = std::ranges::find(_handlers, key, &std::pair<int, Handler>::first);
    if (found != _handlers.end()) _handlers.erase(found);
}

void ContactEvent::Raise(Entity& other) const {
    if (_handlers.empty()) return;
    // The loop runs over a copy because Add or Remove inside a handler would invalidate iterators
    // into _handlers; a handler removed midway is still called this time.
    const std::vector<std::pair<int, Handler>> handlers = _handlers;
    for (const auto& [key, handler] : handlers) handler(other);
}

std::optional<CollisionData> Entity::Intersects(Entity& other) {
    std::optional<CollisionData> data;
    const bool circle = Kind() == Shape::Circle, otherCircle = other.Kind() == Shape::Circle;
    if (circle && otherCircle) {
        // The casts rest on the shape tag that the Circle and Rectangle constructors set.
        data = CircleAgainstCircle(static_cast<const Circle&>(*this), static_cast<const Circle&>(other));
    } else if (circle) {
        data = CircleAgainstBox(static_cast<const Circle&>(*this), static_cast<const Rectangle&>(other));
    } else if (otherCircle) {
        // The circle goes first, so the normal points from this box to the other body;
        // ResolveCollision swaps the pair in the same way.
        data = CircleAgainstBox(static_cast<const Circle&>(other), static_cast<const Rectangle&>(*this));
    } else {
        data = BoxAgainstBox(static_cast<const Rectangle&>(*this), static_cast<const Rectangle&>(other));
    }
    if (data) {
        currentStepCollisions.push_back(&other);
        other.currentStepCollisions.push_back(this);
        return data;
    }
    NoteNoContact(other);
    return std::nullopt;
}

void Entity::NoteNoContact(Entity& other) {
    // Only contacts that Step has already entered can end here; one reported but not yet passed
    // through Step raises no exit.
    const auto entered = std::ranges::find(enteredCollisions, &other);
    if (entered == enteredCollisions.end()) return;
    // Erased before the event, so a handler that changes the list cannot spoil the iterator, and a
    // nested call for the same body does not raise the exit twice.
    enteredCollisions.erase(entered);
    OnCollisionExit.Raise(other);
}

void Entity::Step() {
    // A handler may change the lists; the contacts to fire are those reported before the call.
    const std::vector<Entity*> reported = std::move(currentStepCollisions);
    currentStepCollisions.clear();
    for (Entity* other : reported) {
        // A body reported twice since the last call gets the enter event for the first report and
        // the step event for the second, because the first one puts it in enteredCollisions.
        if (Holds(enteredCollisions, other)) {
            OnCollisionStep.Raise(*other);
        } else {
            enteredCollisions.push_back(other);
            OnCollisionEnter.Raise(*other);
        }
    }
}

void Entity::ResetCollisionState() {
    currentStepCollisions.clear();
    enteredCollisions.clear();
}

void Entity::TakeStateOf(const Entity& other, const std::function<Entity*(const Entity*)>& counterpart) {
    Position = other.Position;
    Velocity = other.Velocity;
    Bounciness = other.Bounciness;
    Mass = other.Mass;
    IsFrozen = other.IsFrozen;
    IsTrigger = other.IsTrigger;
    if (Kind() == other.Kind() && Kind() == Shape::Circle) {
        static_cast<Circle&>(*this).Radius = static_cast<const Circle&>(other).Radius;
    } else if (Kind() == other.Kind()) {
        auto& box = static_cast<Rectangle&>(*this);
        const auto& from = static_cast<const Rectangle&>(other);
        box.Width = from.Width;
        box.Height = from.Height;
    }
    // Pointers from the other world must not end up in this one, so each list is rebuilt through
    // counterpart, keeping order and duplicates.
    const auto carry = [&](const std::vector<Entity*>& from, std::vector<Entity*>& to) {
        to.clear();
        for (const Entity* body : from) {
            if (Entity* mine = counterpart(body)) to.push_back(mine);
        }
    };
    carry(other.currentStepCollisions, currentStepCollisions);
    carry(other.enteredCollisions, enteredCollisions);
}

// Solves |d + v * t| = reach for t. With radii 1, centres 5 apart and a closing speed of 4, qa =
// 16, qb = -40, qc = 21, the discriminant is 256 and t1 = (40 - 16) / 32 = 0.75.
std::optional<CollisionData> CircleAgainstCircle(const Circle& a, const Circle& b) {
    const Vector2 d = a.Position - b.Position;
    const Decimal dd = d.LengthSquared();
    const Decimal reach = a.Radius + b.Radius;
    const Decimal reach2 = reach * reach;
    if (dd <= reach2) {
        const Decimal dist = Extensions::Sqrt(dd, Zero);
        // Coinciding centres give no direction, so the X axis stands in and the division by zero
        // is avoided.
        const Vector2 normal = dist > Zero ? d / dist : Vector2::UnitX();
        return CollisionData{normal, Zero, reach - dist};
    }
    const Vector2 v = a.Velocity - b.Velocity;
    const Decimal qa = v.LengthSquared();
    // Bodies at rest relative to each other cannot begin to touch, and qa is a divisor below. The
    // tolerance applies to the squared speed.
    if (NearlyEqual(qa, Zero, Entity::Epsilon)) return std::nullopt;
    const Decimal qb = 2 * Dot(d, v);
    const Decimal qc = d.LengthSquared() - reach2;
    const std::optional<Decimal> disc = Discriminant(qa, qb, qc);
    if (!disc || *disc < Zero) return std::nullopt;
    const Decimal root = Extensions::Sqrt(*disc, Zero);
    const Decimal t1 = (-qb - root) / (2 * qa);
    const Decimal t2 = (-qb + root) / (2 * qa);
    Decimal t;
    // t1 is the smaller root, the moment of first touch, because qa is positive.
    if (Within(t1)) {
        t = t1;
    } else if (Within(t2)) {
        t = t2;
    } else {
        return std::nullopt;
    }
    const Vector2 e = (a.Position + a.Velocity * t) - (b.Position + b.Velocity * t);
    const Decimal length = e.Length();
    const Vector2 normal = length > Zero ? e / length : Vector2::UnitX();
    return CollisionData{normal, t, Zero};
}

// The circle's centre swept against the box grown by the radius, whose corners stay square: a circle passing a corner
// within reach on both axes is reported even when it misses the corner itself.
std::optional<CollisionData> CircleAgainstBox(const Circle& circle, const Rectangle& box) {
    const Vector2 v = circle.Velocity - box.Velocity;
    const Vector2& p = circle.Position;
    const Vector2& centre = box.Position;
    const Decimal r = circle.Radius;
    const Decimal w = box.Width / 2, h = box.Height / 2;
    const Decimal minX = (centre.X - w) - r, maxX = (centre.X + w) + r;
    const Decimal minY = (centre.Y - h) - r, maxY = (centre.Y + h) + r;

    // The window of times when the centre is inside the grown box, cut to this displacement. A
    // start inside it leaves enter at 0.
    Decimal enter = Zero, exit = 1;
    Vector2 n;
    // Narrows the window by one axis. A radius of 1 at x = 0 moving 10 towards a box spanning 5 to
    // 7 gives the range 4 to 8, so enter = 0.4 and exit = 0.8. An axis with almost no speed cannot
    // narrow it and only checks that the position is in range.
    const auto axis = [&](Decimal position, Decimal speed, Decimal low, Decimal high, Decimal& normal) {
        if (speed.Abs() > Entity::Epsilon) {
            const Decimal t1 = (low - position) / speed, t2 = (high - position) / speed;
            enter = Max(enter, Min(t1, t2));
            exit = Min(exit, Max(t1, t2));
            normal = speed > Zero ? Decimal(-1) : Decimal(1);
            return true;
        }
        return position >= low && position <= high;
    };
    if (!axis(p.X, v.X, minX, maxX, n.X) || !axis(p.Y, v.Y, minY, maxY, n.Y)) return std::nullopt;
    if (enter > exit || enter > 1 || exit < Zero) return std::nullopt;

    const Decimal t = Max(enter, Zero);
    const Vector2 c = p + v * t;
    // The point of the real box nearest to the centre at the time of contact; the gap from it
    // gives the true normal and depth.
    const Vector2 q(Max(Min(c.X, centre.X + w), centre.X - w), Max(Min(c.Y, centre.Y + h), centre.Y - h));
    const Vector2 g = c - q;
    const Decimal dist = g.Length();
    // With the centre outside the box, the direction of the gap replaces the axis signs set above.
    if (dist > Entity::Epsilon) n = g.Normalized();
    return CollisionData{n, t, Max(r - dist, Zero)};
}

namespace {

struct Span {
    Decimal MinX, MaxX, MinY, MaxY;
};

Span SpanOf(const Rectangle& box) {
    const Decimal w = box.Width / 2, h = box.Height / 2;
    return {box.Position.X - w, box.Position.X + w, box.Position.Y - h, box.Position.Y + h};
}

// Entry and exit times along one axis; nothing when the intervals never meet on it.
std::optional<std::pair<Decimal, Decimal>> AxisTimes(Decimal aMin, Decimal aMax, Decimal bMin, Decimal bMax,
                                                     Decimal velocity) {
    // The signs of the velocity decide which pair of faces meets first. Spans -1 to 1 and 4 to 6
    // at velocity 4 give 3 / 4 = 0.75 and 7 / 4 = 1.75.
    if (velocity > Zero) return std::pair((bMin - aMax) / velocity, (bMax - aMin) / velocity);
    if (velocity < Zero) return std::pair((bMax - aMin) / velocity, (bMin - aMax) / velocity);
    if (aMax < bMin || aMin > bMax) return std::nullopt;
    // Without relative motion an overlapping axis sets no limit, so the other axis decides both
    // times.
    return std::pair(Decimal(-99999), Decimal(99999));
}

}  // namespace

std::optional<CollisionData> BoxAgainstBox(const Rectangle& a, const Rectangle& b) {
    const Span sa = SpanOf(a), sb = SpanOf(b);
    // The comparisons are strict: boxes that merely share an edge go on to the swept test.
    if (sa.MaxX > sb.MinX && sa.MinX < sb.MaxX && sa.MaxY > sb.MinY && sa.MinY < sb.MaxY) {
        const Decimal depths[] = {sa.MaxX - sb.MinX, sb.MaxX - sa.MinX, sa.MaxY - sb.MinY, sb.MaxY - sa.MinY};
        const Vector2 normals[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        int least = 0;
        for (int i = 1; i < 4; ++i) {
            // The shallowest side is the shortest way out. Depths of 0.5, 3.5, 2 and 2 choose the
            // first, with normal (-1, 0); on a tie the earlier entry stays.
            if (depths[i] < depths[least]) least = i;
        }
        return CollisionData{normals[least], Zero, depths[least]};
    }
    const Vector2 v = a.Velocity - b.Velocity;
    if (NearlyEqual(v.Length(), Zero, Entity::Epsilon)) return std::nullopt;
    const auto x = AxisTimes(sa.MinX, sa.MaxX, sb.MinX, sb.MaxX, v.X);
    const auto y = AxisTimes(sa.MinY, sa.MaxY, sb.MinY, sb.MaxY, v.Y);
    if (!x || !y) return std::nullopt;
    // The boxes touch only while both axes overlap, hence the later entry and the earlier exit.
    const Decimal enter = Max(x->first, y->first), exit = Min(x->second, y->second);
    if (enter > exit || enter < Zero || enter > 1) return std::nullopt;
    Vector2 normal;
    // The axis entered last is the one whose faces meet, and the normal opposes the motion of a
    // along it; a tie goes to Y.
    if (x->first > y->first) {
        normal = v.X > Zero ? Vector2(-1, 0) : Vector2(1, 0);
    } else {
        normal = v.Y > Zero ? Vector2(0, -1) : Vector2(0, 1);
    }
    return CollisionData{normal, enter, Zero};
}

}  // namespace pelmix::simphys
