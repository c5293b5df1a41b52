// The 2D vector of both physics engines, billiard's and the one that carrom and AirSoccer run on: two exact decimals,
// each component operation one decimal operation. Floats enter only where a float operand is named, at 7 significant
// digits.
#pragma once

#include <concepts>
#include <string>

#include "platform/numeric/decimal.h"

namespace pelmix::simphys {

struct Vector2 {
    Decimal X;
    Decimal Y;

    constexpr Vector2() = default;
    constexpr Vector2(Decimal x, Decimal y) : X(x), Y(y) {}

    static Vector2 Zero() { return {}; }
    static Vector2 One() { return {1, 1}; }
    static Vector2 UnitX() { return {1, 0}; }
    static Vector2 UnitY() { return {0, 1}; }

    // The two products rounded apart, then added.
    Decimal LengthSquared() const { return X * X + Y * Y; }
    Decimal Length() const;
    // Zero for the zero vector.
    Vector2 Normalized() const;
    std::string ToString() const;

    friend bool operator==(const Vector2&, const Vector2&) = default;
};

inline Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.X + b.X, a.Y + b.Y};
}
inline Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.X - b.X, a.Y - b.Y};
}
inline Vector2 operator-(const Vector2& a) {
    return {-a.X, -a.Y};
}
inline Vector2 operator*(const Vector2& a, Decimal s) {
    return {a.X * s, a.Y * s};
}
inline Vector2 operator*(Decimal s, const Vector2& a) {
    return {a.X * s, a.Y * s};
}
// Templates, so that an int never picks them: (1, 1) * 0.1f is (0.1, 0.1).
template <std::same_as<float> Float>
Vector2 operator*(const Vector2& a, Float f) {
    return a * Decimal::FromFloat(f);
}
template <std::same_as<float> Float>
Vector2 operator*(Float f, const Vector2& a) {
    return a * Decimal::FromFloat(f);
}
// A zero divisor logs "Cannot divide by zero." and throws DecimalDivideByZero.
Vector2 operator/(const Vector2& a, Decimal s);
template <std::same_as<float> Float>
Vector2 operator/(const Vector2& a, Float f) {
    return a / Decimal::FromFloat(f);
}
// (s / a.X, s / a.Y), with the same failure for a zero component.
Vector2 operator/(Decimal s, const Vector2& a);
template <std::same_as<float> Float>
Vector2 operator/(Float f, const Vector2& a) {
    return Decimal::FromFloat(f) / a;
}

inline Decimal Dot(const Vector2& a, const Vector2& b) {
    return a.X * b.X + a.Y * b.Y;
}
inline Vector2 Normalize(const Vector2& v) {
    return v.Normalized();
}
inline Decimal Distance(const Vector2& a, const Vector2& b) {
    return (a - b).Length();
}
// direction - (2 * Dot(direction, normal)) * normal, with the normal as given.
inline Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
    return direction - (2 * Dot(direction, normal)) * normal;
}
// t held to 0..1 in floats first.
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);

// The drawing side's float vector, and the conversions to it and back.
struct FloatVector2 {
    float X = 0;
    float Y = 0;

    friend bool operator==(const FloatVector2&, const FloatVector2&) = default;
};
inline FloatVector2 ToKilnVector(const Vector2& v) {
    return {v.X.ToFloat(), v.Y.ToFloat()};
}
inline Vector2 ToSimPhysVector(const FloatVector2& v) {
    return {Decimal::FromFloat(v.X), Decimal::FromFloat(v.Y)};
}

// |a - b| < epsilon, strictly.
inline bool NearlyEqual(Decimal a, Decimal b, Decimal epsilon) {
    return (a - b).Abs() < epsilon;
}

}  // namespace pelmix::simphys
