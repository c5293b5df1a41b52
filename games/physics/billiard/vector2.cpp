/*
 * Gives the vector its length, normalised form, text form and divisions in Decimal arithmetic; a
 * zero scalar divisor, or a zero component in a vector divisor, throws DecimalDivideByZero.
 */
#include "games/physics/billiard/vector2.h"

namespace pelmix::billiard::simphys {

Decimal Vector2::Length() const {
    return Sqrt(LengthSquared(), Decimal());
}

Vector2 Vector2::Normalized() const {
    const Decimal length = Length();
    // Normalising the zero vector must be caught here, since operator/ would throw.
    return length == Decimal() ? Vector2() : *this / length;
}

std::string Vector2::ToString() const {
    return "Vector2(" + X.ToString() + ", " + Y.ToString() + ")";
}

Vector2 operator/(const Vector2& a, Decimal s) {
    if (s == Decimal()) throw DecimalDivideByZero("Cannot divide by zero.");
    return {a.X / s, a.Y / s};
}

Vector2 operator/(Decimal s, const Vector2& a) {
    if (a.X == Decimal() || a.Y == Decimal()) throw DecimalDivideByZero("Cannot divide by zero vector.");
    return {s / a.X, s / a.Y};
}

}  // namespace pelmix::billiard::simphys
