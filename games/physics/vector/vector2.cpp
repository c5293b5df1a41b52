/*
 * Holds the vector operations that need a root, a check or a clamp; both divisions report a zero
 * divisor through one helper before any component is computed.
 */
#include "games/physics/vector/vector2.h"

#include <algorithm>

#include "platform/log/log.h"

namespace pelmix::simphys {
namespace {

[[noreturn]] void DivisionByZero() {
    Log::Error("Cannot divide by zero.");
    throw DecimalDivideByZero("Cannot divide by zero.");
}

}  // namespace

Decimal Vector2::Length() const {
    return Sqrt(LengthSquared(), Decimal());
}

Vector2 Vector2::Normalized() const {
    const Decimal length = Length();
    // The zero vector has no direction, and dividing it would throw.
    return length.IsZero() ? Vector2() : *this / length;
}

std::string Vector2::ToString() const {
    return "Vector2(" + X.ToString() + ", " + Y.ToString() + ")";
}

Vector2 operator/(const Vector2& a, Decimal s) {
    if (s.IsZero()) DivisionByZero();
    return {a.X / s, a.Y / s};
}

Vector2 operator/(Decimal s, const Vector2& a) {
    if (a.X.IsZero() || a.Y.IsZero()) DivisionByZero();
    return {s / a.X, s / a.Y};
}

Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    // Clamped while still a float, then converted once, so both components use the same share.
    const Decimal share = Decimal::FromFloat(std::clamp(t, 0.0f, 1.0f));
    return {a.X + (b.X - a.X) * share, a.Y + (b.Y - a.Y) * share};
}

}  // namespace pelmix::simphys
