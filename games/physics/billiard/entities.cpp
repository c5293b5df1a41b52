/*
 * Detects contacts between circles and rotated boxes, answers them and moves the bodies.
 * Intersects tests a pair and notes a hit on both bodies; ResolveCollision then trades impulses,
 * or ForceResolveCollision only pushes the pair apart. Step comes last: it moves a body that no
 * collision has moved already, applies friction, turns the noted contacts into enter and step
 * events and clears them for the next round. The bodies' contact lists, hasCollidedThisStep and
 * substepCount carry the state between these calls.
 */
#include "games/physics/billiard/entities.h"

#include <algorithm>

#include "platform/numeric/portable_math.h"

namespace pelmix::billiard::simphys {
namespace {

using namespace decimal_literals;

const Decimal Zero;

Decimal Clamp(Decimal value, Decimal low, Decimal high) {
    return Max(low, Min(value, high));
}

// Into a box's frame and back, with its cosine c and sine s.
Vector2 IntoFrame(const Vector2& v, Decimal c, Decimal s) {
    return {v.X * c + v.Y * s, v.Y * c - v.X * s};
}
Vector2 OutOfFrame(const Vector2& v, Decimal c, Decimal s) {
    return {v.X * c - v.Y * s, v.X * s + v.Y * c};
}

// A frozen body counts as infinitely heavy: with an inverse mass of zero, impulses and corrections
// leave it alone.
Decimal InverseMassOf(const Entity& body) {
    return body.IsFrozen ? Decimal() : body.InverseMass();
}

bool Holds(const std::vector<Entity*>& list, const Entity* body) {
    return std::find(list.begin(), list.end(), body) != list.end();
}

// Runs over the live list, so a handler must not add to or remove from the list it is called from.
void Raise(const std::vector<ContactHandler>& handlers, Entity& other) {
    for (const ContactHandler& handler : handlers) handler(other);
}

}  // namespace

// A hit is noted on both bodies, so one call per pair is enough. A pair tested twice before Step
// is listed twice, and a new contact would then raise enter and step in the same Step.
std::optional<CollisionData> Entity::Intersects(Entity& other) {
    std::optional<CollisionData> data = Test(other);
    if (data) {
        currentStepCollisions.push_back(&other);
        other.currentStepCollisions.push_back(this);
    } else {
        NoteNoContact(other);
    }
    return data;
}

void Entity::NoteNoContact(Entity& other) {
    const auto entered = std::find(enteredCollisions.begin(), enteredCollisions.end(), &other);
    if (entered == enteredCollisions.end()) return;
    // Taken out before the handlers run, so they already find the contact ended.
    enteredCollisions.erase(entered);
    Raise(OnCollisionExit, other);
}

// Advances one substep. Velocity is per whole step: 8 with 4 substeps moves the body 2 per call.
// The count must not be zero, and it is stored because the tests and responses that follow divide
// by it too.
void Entity::Step(int newSubstepCount, Decimal subStepFriction) {
    substepCount = newSubstepCount;
    if (IsFrozen) Velocity = {};
    // The threshold is compared with the squared speed, so it is in squared units.
    if (Velocity.LengthSquared() < MinVelocityThreshold) Velocity = {};
    // A resolved collision has already carried the body to the end of this substep in
    // Pair::Finish; moving it here as well would count the time twice.
    if (!hasCollidedThisStep) Position = Position + Velocity / substepCount;
    Velocity = Velocity * subStepFriction;
    // A handler may add to enteredCollisions, never to this list.
    for (Entity* other : currentStepCollisions) {
        if (Holds(enteredCollisions, other)) {
            Raise(OnCollisionStep, *other);
        } else {
            // Listed before the handlers are called, so the next Step with this contact raises the
            // step event and not a second enter.
            enteredCollisions.push_back(other);
            Raise(OnCollisionEnter, *other);
        }
    }
    currentStepCollisions.clear();
    hasCollidedThisStep = false;
}

// Forgets contacts silently: no exit event is raised, and the other bodies keep their own lists.
void Entity::ResetCollisionState() {
    currentStepCollisions.clear();
    enteredCollisions.clear();
    hasCollidedThisStep = false;
}

// Looks first for an overlap now, then for a first touch within the substep. The normal points
// from b to a. With radii of 1, a at (0, 0) moving (4, 0), b at rest at (5, 0) and one substep: qa
// = 16, qb = -40, qc = 21, root = 16, so t = 24 / 32 = 0.75. There a is at (3, 0), exactly 2 from
// b.
std::optional<CollisionData> CircleAgainstCircle(const Circle& a, const Circle& b) {
    const int k = a.substepCount > 1 ? a.substepCount : 1;
    const Vector2 d = a.Position - b.Position;
    const Decimal dist2 = d.LengthSquared();
    const Decimal reach = a.Radius + b.Radius;
    const Decimal reach2 = reach * reach;
    if (dist2 <= reach2) {
        const Decimal dist = Sqrt(dist2, Zero);
        // Equal centres give no direction, so a fixed one stands in and the division by zero is
        // avoided.
        const Vector2 normal = dist > Zero ? d / dist : Vector2::UnitX();
        return CollisionData{normal, Zero, reach - dist};
    }
    const Vector2 rv = a.Velocity - b.Velocity;
    const Decimal speed = rv.Length();
    if (NearlyEqual(speed, Zero, Epsilon)) return std::nullopt;
    const Decimal gap = Sqrt(dist2, Zero) - reach;
    // Cheap way out: even heading straight at each other, the two cannot close the gap in this
    // substep.
    if (gap > speed / k) return std::nullopt;
    const Vector2 m = rv / k;
    const Decimal qa = m.LengthSquared();
    const Decimal qb = 2 * Dot(d, m);
    const Decimal qc = d.LengthSquared() - reach2;
    const Decimal disc = qb * qb - (4 * qa) * qc;
    if (disc < Zero) return std::nullopt;
    const Decimal root = Sqrt(disc, Zero);
    const Decimal t1 = (-qb - root) / (2 * qa);
    const Decimal t2 = (-qb + root) / (2 * qa);
    // Time is a fraction of the substep; a touch outside 0 to 1 is not part of it.
    const auto within = [](Decimal t) { return t >= Zero && t <= 1; };
    Decimal t;
    if (within(t1)) {
        t = t1;
    } else if (within(t2)) {
        t = t2;
    } else {
        return std::nullopt;
    }
    const Vector2 pa = a.Position + (a.Velocity / k) * t;
    const Vector2 pb = b.Position + (b.Velocity / k) * t;
    const Vector2 e = pa - pb;
    const Decimal length = e.Length();
    const Vector2 normal = length > Zero ? e / length : Vector2::UnitX();
    return CollisionData{normal, t, Zero};
}

// Works in the box's frame with the relative velocity, so the box can be taken as still and
// unrotated. An overlap is answered at time zero with its depth; otherwise the centre's path is
// tested against the faces grown by the radius and against the four corners. The normal points
// from the box to the circle.
std::optional<CollisionData> CircleAgainstBox(const Circle& circle, const Rectangle& box) {
    const int k = circle.substepCount > 1 ? circle.substepCount : 1;
    const Vector2 rv = circle.Velocity - box.Velocity;
    const Decimal c = box.Cos(), s = box.Sin();
    const Decimal w = box.Width / 2, h = box.Height / 2;
    const Vector2 local = IntoFrame(circle.Position - box.Position, c, s);
    const Decimal r = circle.Radius;
    const auto clampToBox = [&](const Vector2& p) { return Vector2(Clamp(p.X, -w, w), Clamp(p.Y, -h, h)); };

    // From the nearest point of the box to the centre. For w = 2, r = 1 and a centre at (2.5, 0)
    // this is (0.5, 0), an overlap of depth 0.5.
    const Vector2 diff = local - clampToBox(local);
    if (diff.LengthSquared() <= r * r) {
        const Decimal length = diff.Length();
        // A centre inside the box has a zero diff; the box's own X axis is then the normal and the
        // depth is r.
        const Vector2 n = length > Zero ? diff.Normalized() : Vector2::UnitX();
        return CollisionData{OutOfFrame(n, c, s), Zero, r - length};
    }
    if (NearlyEqual(rv.LengthSquared(), Zero, Epsilon)) return std::nullopt;
    // The move of one substep, so the times found below are fractions of it.
    const Vector2 v = IntoFrame(rv / k, c, s);

    Decimal enter = Zero, exit = 1;
    const auto slab = [&](Decimal position, Decimal speed, Decimal half) {
        // With no motion along this axis the circle is within reach of the faces for the whole
        // substep or not at all.
        if (NearlyEqual(speed, Zero, Epsilon)) return !(position - r > half || position + r < -half);
        const Decimal t1 = ((-half - r) - position) / speed;
        const Decimal t2 = ((half + r) - position) / speed;
        enter = Max(enter, Min(t1, t2));
        exit = Min(exit, Max(t1, t2));
        return true;
    };
    if (!slab(local.X, v.X, w) || !slab(local.Y, v.Y, h)) return std::nullopt;
    // No time lies in both spans; the largest value rules the faces out below.
    if (enter > exit) enter = Decimal::Largest();

    Decimal best = Decimal::Largest();
    bool corner = false;
    Vector2 n;
    const Vector2 corners[] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    for (const Vector2& q : corners) {
        const Vector2 m = local - q;
        const Decimal qa = v.LengthSquared();
        const Decimal qb = 2 * Dot(m, v);
        const Decimal qc = m.LengthSquared() - r * r;
        const Decimal disc = qb * qb - (4 * qa) * qc;
        if (disc < Zero) continue;
        const Decimal t = (-qb - Sqrt(disc, Zero)) / (2 * qa);
        if (t < Zero || t >= 1 || t >= best) continue;
        const Vector2 p = local + v * t;
        // Beyond the box on both axes the corner is what is touched; elsewhere a face is in front
        // of it.
        if ((p.X < -w || p.X > w) && (p.Y < -h || p.Y > h)) {
            best = t;
            n = (p - q).Normalized();
            corner = true;
        }
    }
    if (enter <= exit && enter < best) {
        const Vector2 p = local + v * enter;
        // Outside both spans the centre is only at the square corner of the grown box, not yet
        // touching the rounded one.
        if ((-w <= p.X && p.X <= w) || (-h <= p.Y && p.Y <= h)) {
            best = enter;
            corner = false;
        }
    }
    // Time zero was dealt with as an overlap above, and a touch at 1 is left to the next substep.
    if (!(best > Zero && best < 1)) return std::nullopt;
    if (!corner) {
        const Vector2 p = local + v * best;
        // Recomputed because n may come from a corner that a face contact has since beaten.
        n = (p - clampToBox(p)).Normalized();
    }
    return CollisionData{OutOfFrame(n, c, s), best, Zero};
}

namespace {

// The per-axis step of the box test: narrows [first, last] to the time in which the projections overlap.
bool TestAxis(const Vector2& axis, const Rectangle& a, const Rectangle& b, const Vector2& relativeVelocity,
              Decimal& first, Decimal& last, Vector2& normal) {
    const Rectangle::Projection pa = Rectangle::Project(a, axis), pb = Rectangle::Project(b, axis);
    const Decimal speed = Dot(relativeVelocity, axis);
    // Without motion along the axis the projections overlap all the time or never.
    if (NearlyEqual(speed, Zero, Epsilon)) return pa.Overlaps(pb) && first <= last;
    // The times at which A's interval, moving at `speed`, starts and stops overlapping B's.
    Decimal enter = (pb.Min - pa.Max) / speed, leave = (pb.Max - pa.Min) / speed;
    if (enter > leave) std::swap(enter, leave);
    if (enter > first) {
        // The axis on which overlap begins last is where the boxes meet. For A at 0 to 2, B at 5
        // to 7 and speed 4, enter is 0.75 and leave 1.75.
        first = enter;
        normal = axis;
    }
    last = Min(last, leave);
    return first <= last;
}

std::optional<CollisionData> BoxAgainstBox(const Rectangle& a, const Rectangle& b) {
    const Vector2 rv = a.Velocity - b.Velocity;
    const Decimal speed = rv.Length();
    const Decimal dist = (a.Position - b.Position).Length();
    const Decimal reach = Max(a.Width, a.Height) / 2 + Max(b.Width, b.Height) / 2;
    if (speed > Zero && dist - reach > speed) return std::nullopt;
    Decimal first = Zero, last = 1;
    Vector2 normal;
    const auto [a1, a2] = a.GetAxes();
    const auto [b1, b2] = b.GetAxes();
    // The face directions of both boxes are all the axes that can separate two rectangles; a gap
    // on one of them for the whole time rules out contact.
    for (const Vector2& axis : {a1, a2, b1, b2})
        if (!TestAxis(axis, a, b, rv, first, last, normal)) return std::nullopt;
    if (!(first >= Zero) || !(first < 1)) return std::nullopt;
    // Boxes that overlap from the start have no entry time to pick a normal by, so the static test
    // picks the shallowest axis.
    if (first < Epsilon) return a.IntersectsStatically(b);
    if (Dot(b.Position - a.Position, normal) < Zero) normal = -normal;
    return CollisionData{normal.Normalized(), first, Zero};
}

// The impulse of Part of both responses: moves the pair to the moment of contact and exchanges the impulse.
// False when the bodies already separate, with both put back.
struct Pair {
    Entity& A;
    Entity& B;
    const CollisionData& Data;
    // These initialisers read A and B and run in order of declaration, so the references must stay
    // above them. The start positions are taken before Impulse moves anything.
    Decimal IA = InverseMassOf(A), IB = InverseMassOf(B);
    Vector2 StartA = A.Position, StartB = B.Position;
    int K = A.substepCount;

    // Needs a normal pointing from B to A and at least one body that is not frozen, since the
    // inverse masses are a divisor. With both inverse masses 1, bounciness 1, A moving at -4 along
    // the normal and B at rest, vn = -4 and j = 4: A stops and B leaves at -4.
    bool Impulse() {
        A.Position = A.Position + (A.Velocity * Data.Time) / K;
        B.Position = B.Position + (B.Velocity * Data.Time) / K;
        const Decimal vn = Dot(A.Velocity - B.Velocity, Data.Normal);
        if (vn > Zero) {
            A.Position = StartA;
            B.Position = StartB;
            return false;
        }
        // The less bouncy body decides the rebound.
        const Decimal e = Min(A.Bounciness, B.Bounciness);
        const Decimal j = (-(1 + e) * vn) / (IA + IB);
        const Vector2 impulse = Data.Normal * j;
        A.Velocity = A.Velocity + impulse * IA;
        B.Velocity = B.Velocity - impulse * IB;
        return true;
    }

    // Spends what is left of the substep at the new velocities. With Time 0.75 and K = 1, Impulse
    // covered three quarters of the old velocity and this adds a quarter of the new one. The flags
    // then stop Step from moving the bodies again.
    void Finish() {
        const Decimal rest = 1 - Data.Time;
        A.Position = A.Position + (A.Velocity * rest) / K;
        B.Position = B.Position + (B.Velocity * rest) / K;
        A.hasCollidedThisStep = true;
        B.hasCollidedThisStep = true;
        // Comes last so that it undoes every move made above, should a frozen body have had a
        // velocity.
        if (A.IsFrozen) {
            A.Position = StartA;
            A.Velocity = {};
        }
        if (B.IsFrozen) {
            B.Position = StartB;
            B.Velocity = {};
        }
    }

    // Overlap up to 0.01 is tolerated, so resting bodies are not pushed back and forth: depth 0.05
    // gives 0.04, depth 0.005 gives zero.
    Decimal Excess() const { return Max(Data.PenetrationDepth - 0.01_dec, Zero); }
};

void CircleCircleImpulse(Entity& a, Entity& b, const CollisionData& data) {
    // Triggers still have their contacts noted and their events raised; they only get no response.
    if (a.IsTrigger || b.IsTrigger || (a.IsFrozen && b.IsFrozen)) return;
    Pair pair{a, b, data};
    // A separating pair is not flagged as collided, so Step moves both as usual.
    if (!pair.Impulse()) return;
    if (data.PenetrationDepth > Zero) {
        // Only a fifth of the excess is removed per call, shared by inverse mass. Depth 0.11 and
        // inverse masses of 1 give c = 0.01, so each circle moves 0.01.
        const Decimal c = (pair.Excess() / (pair.IA + pair.IB)) * 0.2_dec;
        const Vector2 correction = c * data.Normal;
        a.Position = a.Position + correction * pair.IA;
        b.Position = b.Position - correction * pair.IB;
    }
    pair.Finish();
}

void CircleBoxImpulse(Entity& circle, Entity& box, const CollisionData& data) {
    if (circle.IsTrigger || box.IsTrigger || (circle.IsFrozen && box.IsFrozen)) return;
    Pair pair{circle, box, data};
    if (!pair.Impulse()) return;
    if (circle.IsFrozen && !box.IsFrozen) {
        // The extra damping applies only against a frozen partner, and only to the body that can
        // move.
        box.Velocity = box.Velocity * Circle::WallReboundSpeedDamping;
    } else if (box.IsFrozen && !circle.IsFrozen) {
        circle.Velocity = circle.Velocity * Circle::WallReboundSpeedDamping;
    }
    // Needs no check of the depth: a contact found ahead of time has depth zero, so Excess is zero
    // as well.
    const Vector2 correction = ((data.Normal * pair.Excess()) / (pair.IA + pair.IB)) * 0.8_dec;
    circle.Position = circle.Position + correction * pair.IA;
    box.Position = box.Position - correction * pair.IB;
    pair.Finish();
}

void BoxBoxImpulse(Entity& a, Entity& b, const CollisionData& data) {
    if (a.IsFrozen && b.IsFrozen) return;
    Pair pair{a, b, data};
    if (!pair.Impulse()) return;
    if (data.PenetrationDepth > Zero) {
        const Vector2 correction = data.Normal * ((pair.Excess() / (pair.IA + pair.IB)) * 0.8_dec);
        a.Position = a.Position + correction * pair.IA;
        b.Position = b.Position - correction * pair.IB;
    }
    pair.Finish();
}

void CircleCircleSeparation(Entity& a, Entity& b, const CollisionData& data) {
    if (a.IsTrigger || b.IsTrigger || (a.IsFrozen && b.IsFrozen)) return;
    const Decimal ia = InverseMassOf(a), ib = InverseMassOf(b);
    const Decimal sum = ia + ib;
    if (sum == Zero) return;
    // Removes the whole overlap at once and leaves velocities alone. Depth 0.3 with inverse masses
    // 1 and 2 moves a by 0.1 and b by 0.2.
    const Vector2 correction = (data.PenetrationDepth / sum) * data.Normal;
    a.Position = a.Position + correction * ia;
    b.Position = b.Position + (-correction) * ib;
}

// Circle against box, and box against box.
void BoxSeparation(Entity& a, Entity& b, const CollisionData& data) {
    if (a.IsTrigger || b.IsTrigger || (a.IsFrozen && b.IsFrozen)) return;
    const Decimal ia = InverseMassOf(a), ib = InverseMassOf(b);
    const Decimal sum = ia + ib;
    if (NearlyEqual(sum, Zero, Epsilon)) return;
    Vector2 push = data.Normal * data.PenetrationDepth;
    // The push must take a away from b whichever way the normal runs, so the centres decide its
    // sign.
    if (Dot(a.Position - b.Position, push) < Zero) push = -push;
    a.Position = a.Position + push * (ia / sum);
    b.Position = b.Position - push * (ib / sum);
}

}  // namespace

std::optional<CollisionData> Circle::Test(Entity& other) {
    switch (other.Kind()) {
        case Shape::Circle: return CircleAgainstCircle(*this, static_cast<const Circle&>(other));
        case Shape::Rectangle: return CircleAgainstBox(*this, static_cast<const Rectangle&>(other));
    }
    return std::nullopt;
}

void Circle::ResolveCollision(Entity& other, const CollisionData& data) {
    if (other.Kind() == Shape::Circle) return CircleCircleImpulse(*this, other, data);
    CircleBoxImpulse(*this, other, data);
}

void Circle::ForceResolveCollision(Entity& other, const CollisionData& data) {
    if (other.Kind() == Shape::Circle) return CircleCircleSeparation(*this, other, data);
    BoxSeparation(*this, other, data);
}

std::optional<CollisionData> Rectangle::Test(Entity& other) {
    switch (other.Kind()) {
        // The circle goes first here and in the responses below, which keeps the normal pointing
        // at the body that Pair calls A.
        case Shape::Circle: return CircleAgainstBox(static_cast<const Circle&>(other), *this);
        case Shape::Rectangle: return BoxAgainstBox(*this, static_cast<const Rectangle&>(other));
    }
    return std::nullopt;
}

void Rectangle::ResolveCollision(Entity& other, const CollisionData& data) {
    if (other.Kind() == Shape::Circle) return CircleBoxImpulse(other, *this, data);
    BoxBoxImpulse(*this, other, data);
}

// Changes positions only, where ResolveCollision changes velocities too.
void Rectangle::ForceResolveCollision(Entity& other, const CollisionData& data) {
    if (other.Kind() == Shape::Circle) return BoxSeparation(other, *this, data);
    BoxSeparation(*this, other, data);
}

// Keeps the sines and cosines until Rotation changes. The parts of the number are compared, not
// its value, so 1.5 and 1.50 count as different and cause a fresh calculation. Although const,
// this writes _turn, so two threads must not ask the same box at once.
const Rectangle::Turn& Rectangle::Turned() const {
    // Known covers the first call, when the empty cache could otherwise pass for a stored rotation
    // of zero.
    if (!_turn.Known || _turn.Of.Scale() != Rotation.Scale() || _turn.Of.Coefficient() != Rotation.Coefficient() ||
        _turn.Of.IsNegative() != Rotation.IsNegative()) {
        const double angle = Rotation.ToDouble();
        const double negative = (-Rotation).ToDouble();
        _turn = {Rotation,
                 Decimal::FromDouble(PortableCos(angle)),
                 Decimal::FromDouble(PortableSin(angle)),
                 Decimal::FromDouble(PortableCos(negative)),
                 Decimal::FromDouble(PortableSin(negative)),
                 true};
    }
    return _turn;
}

Decimal Rectangle::Cos() const {
    return Turned().Cos;
}
Decimal Rectangle::Sin() const {
    return Turned().Sin;
}
Decimal Rectangle::CosOfNegative() const {
    return Turned().NegativeCos;
}
Decimal Rectangle::SinOfNegative() const {
    return Turned().NegativeSin;
}

// Opposite sides share a direction, so two unit axes describe the box.
std::pair<Vector2, Vector2> Rectangle::GetAxes() const {
    const Decimal c = Cos(), s = Sin();
    return {{c, s}, {-s, c}};
}

std::vector<Vector2> Rectangle::GetVertices() const {
    const Decimal c = Cos(), s = Sin(), w = Width / 2, h = Height / 2;
    std::vector<Vector2> vertices;
    for (const Vector2& local : {Vector2(w, h), Vector2(-w, h), Vector2(-w, -h), Vector2(w, -h)})
        vertices.push_back(Vector2(c * local.X - s * local.Y, s * local.X + c * local.Y) + Position);
    return vertices;
}

Rectangle::Projection Rectangle::Project(const Rectangle& rect, const Vector2& axis) {
    // Starts with the ends reversed, so the first vertex sets both.
    Projection projection{Decimal::Largest(), -Decimal::Largest()};
    for (const Vector2& vertex : rect.GetVertices()) {
        const Decimal d = Dot(vertex, axis);
        projection.Min = pelmix::Min(projection.Min, d);
        projection.Max = pelmix::Max(projection.Max, d);
    }
    return projection;
}

// Measures the overlap on each face direction and reports the smallest, the shortest way out:
// overlaps of 3 and 0.5 give depth 0.5.
std::optional<CollisionData> Rectangle::IntersectsStatically(const Rectangle& other) const {
    Decimal least = Decimal::Largest();
    Vector2 normal;
    const auto [a1, a2] = GetAxes();
    const auto [b1, b2] = other.GetAxes();
    for (const Vector2& axis : {a1, a2, b1, b2}) {
        const Decimal overlap = Project(*this, axis).GetOverlap(Project(other, axis));
        // One axis without overlap separates the boxes; mere touching counts as apart here, while
        // for circles it is a contact.
        if (overlap <= Zero) return std::nullopt;
        if (overlap < least) {
            least = overlap;
            normal = axis;
        }
    }
    if (Dot(other.Position - Position, normal) < Zero) normal = -normal;
    return CollisionData{normal.Normalized(), Zero, least};
}

}  // namespace pelmix::billiard::simphys
