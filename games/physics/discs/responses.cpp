// What follows a reported contact: the impulse with the motion over the rest of the displacement, the push-out of an
// overlap, and the walls of a space.
#include "games/physics/discs/entities.h"

namespace pelmix::simphys {
namespace {

using namespace decimal_literals;

const Decimal Zero;
// The overlap that the positional correction leaves alone, and the share of the rest that it removes.
constexpr Decimal Slop = 0.01_dec;
// At a depth of 0.11 the bodies are moved apart by (0.11 - 0.01) * 0.2 = 0.02 in total for two
// circles, and by 0.08 as soon as a box takes part.
constexpr Decimal CircleCorrection = 0.2_dec;
constexpr Decimal BoxCorrection = 0.8_dec;

Decimal InverseMassOf(const Entity& body) {
    // Zero acts as infinite mass: a frozen body takes no share of an impulse or push, and the
    // other body takes it all.
    return body.IsFrozen ? Zero : body.InverseMass();
}

// Two frozen bodies are turned away here, before their inverse masses could add up to a zero
// divisor.
bool GetsNoResponse(const Entity& a, const Entity& b) {
    return a.IsTrigger || b.IsTrigger || (a.IsFrozen && b.IsFrozen);
}

// The responses move both bodies alike and then use this to put a frozen one back, so start must
// be the position from before the first move.
void HoldIfFrozen(Entity& body, const Vector2& start) {
    if (!body.IsFrozen) return;
    body.Position = start;
    body.Velocity = {};
}

void MoveOn(Entity& a, Entity& b, Decimal time) {
    // After a contact at 0.75 a quarter of the displacement is left, covered at whatever velocity
    // the body has by now.
    const Decimal k = 1 - time;
    a.Position = a.Position + a.Velocity * k;
    b.Position = b.Position + b.Velocity * k;
}

// The impulse along the normal, with the smaller bounciness; both masses zero throws DecimalDivideByZero.
void Bounce(Entity& a, Entity& b, const Vector2& n, Decimal vn, Decimal iA, Decimal iB) {
    const Decimal e = Min(a.Bounciness, b.Bounciness);
    // Callers pass a vn of zero or less, so j pushes a along n and b against it. With vn = -4, e =
    // 0.5 and both inverse masses 1, j = 6 / 2 = 3, and the normal speed turns from -4 into 2,
    // half the approach speed.
    Decimal j = (-(1 + e)) * vn;
    j = j / (iA + iB);
    const Vector2 impulse = j * n;
    a.Velocity = a.Velocity + impulse * iA;
    b.Velocity = b.Velocity - impulse * iB;
}

// A circle against a circle (box false) or against a box (box true), the circle being A.
void ResolveCircle(Entity& a, Entity& b, const CollisionData& r, bool box) {
    if (GetsNoResponse(a, b)) return;
    const Decimal t = r.Time;
    const Vector2& n = r.Normal;
    const Decimal iA = InverseMassOf(a), iB = InverseMassOf(b);
    const Vector2 a0 = a.Position, b0 = b.Position;
    // Both bodies first go to the place of contact, so that the bounce and the remaining motion
    // start from there.
    a.Position = a.Position + a.Velocity * t;
    b.Position = b.Position + b.Velocity * t;
    const Decimal vn = Dot(a.Velocity - b.Velocity, n);
    // A positive speed along the normal means the circle is already leaving: no impulse or
    // correction, just the rest of the motion. A speed of exactly zero takes the other branch,
    // where the impulse is zero but an overlap is still corrected.
    if (vn > Zero) {
        MoveOn(a, b, t);
        HoldIfFrozen(a, a0);
    } else {
        Bounce(a, b, n, vn, iA, iB);
        if (box) {
            // Max keeps an overlap smaller than Slop from becoming a pull. The division by iA + iB
            // comes after Bounce, which has already thrown if the sum is zero.
            const Vector2 corr = ((n * Max(r.PenetrationDepth - Slop, Zero)) / (iA + iB)) * BoxCorrection;
            a.Position = a.Position + corr * iA;
            b.Position = b.Position - corr * iB;
        } else if (r.PenetrationDepth > Zero) {
            Decimal c = Max(r.PenetrationDepth - Slop, Zero) / (iA + iB);
            c = c * CircleCorrection;
            const Vector2 corr = c * n;
            a.Position = a.Position + corr * iA;
            b.Position = b.Position - corr * iB;
        }
        MoveOn(a, b, t);
        HoldIfFrozen(a, a0);
    }
    // Comes after the last move in either branch, since b may be the frozen one in both.
    HoldIfFrozen(b, b0);
}

void ResolveBoxes(Entity& a, Entity& b, const CollisionData& r) {
    if (GetsNoResponse(a, b)) return;
    const Vector2 a0 = a.Position, b0 = b.Position;
    const Decimal iA = InverseMassOf(a), iB = InverseMassOf(b);
    const Decimal t = r.Time;
    const Vector2& n = r.Normal;
    a.Position = a.Position + a.Velocity * t;
    b.Position = b.Position + b.Velocity * t;
    const Decimal vn = Dot(a.Velocity - b.Velocity, n);
    if (vn > Zero) {
        a.Position = a0;
        b.Position = b0;
        return;
    }
    // The order matters: the impulse changes the velocities first, the correction then shifts the
    // positions only, and MoveOn finally applies the new velocities.
    Bounce(a, b, n, vn, iA, iB);
    if (r.PenetrationDepth > Zero) {
        Decimal c = Max(r.PenetrationDepth - Slop, Zero) / (iA + iB);
        c = c * BoxCorrection;
        const Vector2 corr = n * c;
        a.Position = a.Position + corr * iA;
        b.Position = b.Position - corr * iB;
    }
    MoveOn(a, b, r.Time);
    HoldIfFrozen(a, a0);
    HoldIfFrozen(b, b0);
}

// Moves both by the push, shared by their inverse masses; nothing when both are zero.
void Separate(Entity& a, Entity& b, Decimal depth, const Vector2& n) {
    // A depth of 0.3 with inverse masses 1 and 0.5 gives c = 0.2, so a moves 0.2 along n and b 0.1
    // the other way, together the full depth.
    const Decimal iA = InverseMassOf(a), iB = InverseMassOf(b);
    const Decimal s = iA + iB;
    if (s.IsZero()) return;
    const Decimal c = depth / s;
    const Vector2 corr = c * n;
    a.Position = a.Position + corr * iA;
    b.Position = b.Position + (-corr) * iB;
}

// b and boxBody are the same body, one to measure and one to move. The overlap is measured from
// the present positions, not taken from the contact data.
void PushCircleOutOfBox(Circle& a, const Rectangle& b, Entity& boxBody) {
    const Decimal w = b.Width / 2, h = b.Height / 2;
    // The box's nearest point to the centre. With the right side at 1 and a circle of radius 1
    // centred at 1.6 on the same height, dist is 0.6 and the push 0.4.
    const Vector2 q(Min(Max(a.Position.X, b.Position.X - w), b.Position.X + w),
                    Min(Max(a.Position.Y, b.Position.Y - h), b.Position.Y + h));
    const Vector2 g = a.Position - q;
    const Decimal dist = g.Length();
    if (dist >= a.Radius) return;
    // The zero vector when the centre lies inside the box, so nothing moves.
    Separate(a, boxBody, a.Radius - dist, g.Normalized());
}

Decimal Sign(Decimal value) {
    return value > Zero ? Decimal(1) : value < Zero ? Decimal(-1) : Zero;
}

void PushBoxesApart(Rectangle& a, Rectangle& b) {
    const Decimal dx = (a.Position.X - b.Position.X).Abs(), dy = (a.Position.Y - b.Position.Y).Abs();
    // Overlap on an axis is the sum of the half sizes less the distance of the centres; zero or
    // less on either axis means the boxes are apart.
    const Decimal ox = (a.Width / 2 + b.Width / 2) - dx;
    const Decimal oy = (a.Height / 2 + b.Height / 2) - dy;
    if (ox <= Zero || oy <= Zero) return;
    // The smaller overlap is the shorter way out, with a tie going to Y; the sign points from b to
    // a.
    const Vector2 push = ox < oy ? Vector2(ox * Sign(a.Position.X - b.Position.X), 0)
                                 : Vector2(0, oy * Sign(a.Position.Y - b.Position.Y));
    const Decimal iA = InverseMassOf(a), iB = InverseMassOf(b);
    const Decimal s = iA + iB;
    if (s.IsZero()) return;
    a.Position = a.Position + (push * iA) / s;
    b.Position = b.Position + ((-push) * iB) / s;
}

// Handles one axis, half being the reach of the body from its centre. With low = 0, half = 1,
// position 0.4, speed -3 and bounciness 0.5, the body lands at 1 with speed 1.5.
void Wall(Decimal& position, Decimal& speed, Decimal half, Decimal low, Decimal high, Decimal bounciness) {
    if (position - half < low) {
        position = low + half;
        // Abs sets the direction whatever the sign was, so a body already heading inward is not
        // sent back out.
        speed = speed.Abs() * bounciness;
    } else if (position + half > high) {
        position = high - half;
        speed = -speed.Abs() * bounciness;
    }
}

}  // namespace

void Entity::ResolveCollision(Entity& other, const CollisionData& data) {
    const bool circle = Kind() == Shape::Circle, otherCircle = other.Kind() == Shape::Circle;
    if (circle || otherCircle) {
        // Against a box the circle is always A.
        Entity& a = circle ? *this : other;
        Entity& b = circle ? other : *this;
        // Two circles are not swapped, so data must come from a test made from this body's side
        // for the normal to point towards A.
        ResolveCircle(a, b, data, !(circle && otherCircle));
    } else {
        ResolveBoxes(*this, other, data);
    }
}

void Entity::ForceResolveCollision(Entity& other, const CollisionData& data) {
    if (GetsNoResponse(*this, other)) return;
    const bool circle = Kind() == Shape::Circle, otherCircle = other.Kind() == Shape::Circle;
    if (circle && otherCircle) {
        // Only two circles use the depth and normal of the report; pairs with a box measure their
        // overlap anew.
        Separate(*this, other, data.PenetrationDepth, data.Normal);
    } else if (circle) {
        PushCircleOutOfBox(static_cast<Circle&>(*this), static_cast<const Rectangle&>(other), other);
    } else if (otherCircle) {
        PushCircleOutOfBox(static_cast<Circle&>(other), static_cast<const Rectangle&>(*this), *this);
    } else {
        PushBoxesApart(static_cast<Rectangle&>(*this), static_cast<Rectangle&>(other));
    }
}

void Circle::ResolveBorderCollision(Decimal minX, Decimal maxX, Decimal minY, Decimal maxY) {
    // The axes are independent, so a body beyond a corner is placed and turned on both.
    Wall(Position.X, Velocity.X, Radius, minX, maxX, Bounciness);
    Wall(Position.Y, Velocity.Y, Radius, minY, maxY, Bounciness);
}

void Rectangle::ResolveBorderCollision(Decimal minX, Decimal maxX, Decimal minY, Decimal maxY) {
    Wall(Position.X, Velocity.X, Width / 2, minX, maxX, Bounciness);
    Wall(Position.Y, Velocity.Y, Height / 2, minY, maxY, Bounciness);
}

}  // namespace pelmix::simphys
