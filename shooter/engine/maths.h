// Vectors, rotations and curves in the game's own convention: left-handed, y up, z forward, x right. Euler angles are
// in degrees and apply z, then x, then y; a positive x angle lowers the nose and a positive y angle turns right.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace pelmix::shooter {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180;
inline constexpr float Rad2Deg = 180 / Pi;

struct Vec3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vec3 Zero() { return {}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    // The zero vector for one shorter than 1e-5.
    Vec3 Normalized() const;
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
// The part of v that lies in the plane of that normal, which must be of unit length.
constexpr Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
    return v - normal * Dot(v, normal);
}
// Unsigned, in degrees.
float Angle(Vec3 a, Vec3 b);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);

float Clamp01(float value);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
// The shortest way round, in degrees.
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float SmoothStep(float from, float to, float t);
// Eases toward the target like a critically damped spring that takes about smoothTime to get there, never
// overshooting it; velocity is the caller's, carried from call to call.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = INFINITY);
// Turns the direction and scales the length along the way, as opposed to Lerp's straight line.
Vec3 Slerp(Vec3 a, Vec3 b, float t);

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Degrees, applied z, then x, then y.
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler({x, y, z}); }
    // The rotation that turns z to `forward` and keeps y as near `up` as it can.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat FromToRotation(Vec3 from, Vec3 to);

    // Each angle from 0 up to 360, as the engine reports them.
    Vec3 EulerAngles() const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;

    constexpr bool operator==(const Quat&) const = default;
};

Quat operator*(Quat a, Quat b);
Vec3 operator*(Quat q, Vec3 v);
float Dot(Quat a, Quat b);
// In degrees.
float Angle(Quat a, Quat b);
Quat Slerp(Quat a, Quat b, float t);
// The straight blend of the two, the short way round, made unit again.
Quat Nlerp(Quat a, Quat b, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

// A keyframed curve with cubic Hermite segments; before the first and after the last key it holds their values.
class Curve {
public:
    struct Key {
        float Time = 0, Value = 0, InTangent = 0, OutTangent = 0;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);
    // Keys whose tangents make the curve ease in and out, as the engine's smooth curves do.
    static Curve Smooth(std::vector<std::pair<float, float>> points);
    static Curve Linear(float time0, float value0, float time1, float value1);
    static Curve EaseInOut(float time0, float value0, float time1, float value1);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return _keys; }

private:
    std::vector<Key> _keys;
};

// The id that every machine derives alike from a spawn position: the centimetres of each axis, counted in 32-bit
// floats and rounded half to even, hashed. Two spawns in the same centimetre share it.
int32_t ComputeNetId(Vec3 spawnPosition);

// Smooth noise from 0 to 1 over the plane; the same everywhere for the same point.
float PerlinNoise(float x, float y);

}  // namespace pelmix::shooter
