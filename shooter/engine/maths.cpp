/*
 * Vector, rotation, easing, curve and noise arithmetic for the engine. Angles go in and out in
 * degrees and become radians only around the trigonometric calls. Rotations are unit quaternions:
 * the builders end in a normalised value, and rotating a vector relies on it. Degenerate input,
 * such as a zero vector or two equal bounds, is mostly caught before a division and given a plain
 * answer. Nothing here remembers earlier calls; SmoothDamp's velocity lives with the caller, and
 * the noise table is fixed once built.
 */
#include "shooter/engine/maths.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace pelmix::shooter {

// Too short a vector gives zero instead of a direction made of rounding noise. LookRotation tests
// for that zero.
Vec3 Vec3::Normalized() const {
    float length = Length();
    return length > 1e-5f ? *this / length : Vec3{};
}

float Angle(Vec3 a, Vec3 b) {
    float denominator = std::sqrt(a.SqrLength() * b.SqrLength());
    if (denominator < 1e-15f) return 0;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN; hence
    // the clamp.
    return std::acos(std::clamp(Dot(a, b) / denominator, -1.f, 1.f)) * Rad2Deg;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 to = target - current;
    float distance = to.Length();
    // Returning the target itself lets callers compare for arrival. The zero test matters when
    // maxDistance is negative, which would otherwise divide by zero.
    if (distance <= maxDistance || distance == 0) return target;
    return current + to / distance * maxDistance;
}

float Clamp01(float value) {
    return std::clamp(value, 0.f, 1.f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

// The bounds may run downwards: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
float InverseLerp(float a, float b, float value) {
    return a == b ? 0 : Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// The signed short way round, above -180 and up to 180. From 350 to 10 the remainder is -340,
// which becomes 20; from 10 to 350 it is 340, which becomes -20.
float DeltaAngle(float current, float target) {
    float delta = std::fmod(target - current, 360.f);
    if (delta < 0) delta += 360;
    return delta > 180 ? delta - 360 : delta;
}

// The result isn't wrapped: halfway from 350 to 10 is 360, not 0.
float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Flat at both ends, so motion starts and stops gently: a quarter of the way in gives 0.15625,
    // and half gives 0.5.
    t = -2 * t * t * t + 3 * t * t;
    return to * t + from * (1 - t);
}

// The axis may have any length but must not be near zero, or the result is no unit rotation.
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 unit = axis.Normalized();
    float half = degrees * Deg2Rad / 2;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

// The rightmost factor acts first: roll about forward, then pitch about right, then yaw about up.
// EulerAngles takes rotations apart on the same assumption, so the two must change together.
Quat Quat::Euler(Vec3 degrees) {
    return AngleAxis(degrees.y, Vec3::Up()) * AngleAxis(degrees.x, Vec3::Right()) *
           AngleAxis(degrees.z, Vec3::Forward());
}

namespace {

// From the columns of a rotation matrix.
Quat FromBasis(Vec3 right, Vec3 up, Vec3 forward) {
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch first works out the component that is sure to be large, since the others are
    // divided by it. A half turn about up has the diagonal -1, 1, -1: the trace is -1, the third
    // branch gets s = 4, and y = 1. Using the first branch there would divide by zero.
    if (trace > 0) {
        float s = std::sqrt(trace + 1) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s / 4};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1 + m00 - m11 - m22) * 2;
        q = {s / 4, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1 + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, s / 4, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1 + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, s / 4, (m10 - m01) / s};
    }
    return q.Normalized();
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330.
    degrees = std::fmod(degrees, 360.f);
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() == 0) return Identity();
    Vec3 right = Cross(up, f).Normalized();
    // Looking straight along `up`: any right will do.
    if (right.SqrLength() == 0) right = Cross(std::abs(f.y) < 0.99f ? Vec3::Up() : Vec3::Forward(), f).Normalized();
    // The up axis is worked out again from the other two, because the given `up` need not be at
    // right angles to forward.
    return FromBasis(right, Cross(f, right), f);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    float d = Dot(a, b);
    if (d > 0.999999f) return Identity();
    // Opposite directions have a zero cross product and so no axis of their own. Any axis across
    // `a` will do; the second try covers `a` lying along Right itself.
    if (d < -0.999999f) {
        Vec3 axis = Cross(Vec3::Right(), a);
        if (axis.SqrLength() < 1e-6f) axis = Cross(Vec3::Up(), a);
        return AngleAxis(180, axis);
    }
    Vec3 c = Cross(a, b);
    // For unit vectors, the cross product's length and 1 + d stand in the ratio of the sine and
    // cosine of half the angle, so normalising gives the rotation without trigonometry. At a right
    // angle both are 1 and become 0.707.
    return Quat{c.x, c.y, c.z, 1 + d}.Normalized();
}

Vec3 Quat::EulerAngles() const {
    Vec3 forward = *this * Vec3::Forward();
    Vec3 right = *this * Vec3::Right();
    Vec3 up = *this * Vec3::Up();
    float pitch = std::asin(std::clamp(-forward.y, -1.f, 1.f));
    float yaw, roll;
    // Looking straight up or down, yaw and roll turn about the same line and can't be told apart,
    // so the other branch puts the whole turn into yaw.
    if (std::abs(forward.y) < 0.9999f) {
        yaw = std::atan2(forward.x, forward.z);
        roll = std::atan2(right.y, up.y);
    } else {
        yaw = std::atan2(-right.z, right.x);
        roll = 0;
    }
    return {Wrap360(pitch * Rad2Deg), Wrap360(yaw * Rad2Deg), Wrap360(roll * Rad2Deg)};
}

Quat Quat::Normalized() const {
    float length = std::sqrt(x * x + y * y + z * z + w * w);
    return length < 1e-9f ? Identity() : Quat{x / length, y / length, z / length, w / length};
}

// The order matters: a * b turns by b first, then by a.
Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Gives the same as q * v * inverse(q) with two cross products, but only for a unit q.
Vec3 operator*(Quat q, Vec3 v) {
    Vec3 u{q.x, q.y, q.z};
    Vec3 t = Cross(u, v) * 2;
    return v + t * q.w + Cross(u, t);
}

float Dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Angle(Quat a, Quat b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. Above the limit,
    // which is about 0.16 degrees apart, the result is exactly 0, and RotateTowards takes that as
    // having arrived.
    float d = std::min(std::abs(Dot(a, b)), 1.f);
    return d > 0.999999f ? 0 : std::acos(d) * 2 * Rad2Deg;
}

Quat Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    float d = Dot(a, b);
    // Flipping one sign keeps the rotation but makes the blend take the short way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close rotations have a sine near zero, which the weights below divide by; a straight blend
    // is as good there.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// Follows the same path as Slerp without trigonometry, but its turning speed isn't quite even
// along the way.
Quat Nlerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

// Turns the direction evenly while the length goes linearly: between lengths 2 and 4, halfway has
// length 3. A near-zero vector has no direction to turn, so that case blends plainly.
Vec3 Slerp(Vec3 a, Vec3 b, float t) {
    t = Clamp01(t);
    float lengthA = a.Length(), lengthB = b.Length();
    if (lengthA < 1e-6f || lengthB < 1e-6f) return Lerp(a, b, t);
    Vec3 from = a / lengthA, to = b / lengthB;
    float cosine = std::clamp(Dot(from, to), -1.f, 1.f);
    float theta = std::acos(cosine);
    float length = lengthA + (lengthB - lengthA) * t;
    if (theta < 1e-4f) return Lerp(from, to, t).Normalized() * length;
    // Half a turn has no one plane: turn about any axis across the first.
    Vec3 axis = Cross(from, to);
    if (axis.SqrLength() < 1e-10f) {
        // Picks a helper axis well away from `from`, so that the cross product can't vanish.
        axis = Cross(from, std::abs(from.y) < 0.9f ? Vec3::Up() : Vec3::Right());
    }
    return Quat::AngleAxis(theta * t * Rad2Deg, axis) * from * length;
}

// A critically damped spring, stepped once. The caller keeps `velocity` between calls and passes
// it back unchanged; a fresh one each frame would lose the smoothness.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the gap limits the speed. The spring then pulls towards `goal`, a nearer point,
    // while the overshoot test below still uses the real target.
    change = std::clamp(change, -maxChange, maxChange);
    float goal = current - change;
    float pull = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * pull) * decay;
    float result = goal + (change + pull) * decay;
    // Never past the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    float maxChange = maxSpeed * smoothTime;
    // Limits the length as a whole, not each axis, so the direction of the pull is kept.
    if (change.SqrLength() > maxChange * maxChange) change = change.Normalized() * maxChange;
    Vec3 goal = current - change;
    Vec3 pull = (velocity + change * omega) * deltaTime;
    velocity = (velocity - pull * omega) * decay;
    Vec3 result = goal + (change + pull) * decay;
    // A positive product means the result lies beyond the target as seen from the start.
    if (Dot(target - current, result - target) > 0) {
        result = target;
        velocity = {};
    }
    return result;
}

// Turns by the fraction of the angle allowed: 30 degrees out of 90 is a third. The zero test
// avoids the division.
Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    return angle == 0 ? to : Slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Curve::Curve(std::vector<Key> keys) : _keys(std::move(keys)) {
    // Evaluate searches by halving and needs this order.
    std::ranges::sort(_keys, {}, &Key::Time);
}

Curve Curve::Smooth(std::vector<std::pair<float, float>> points) {
    std::vector<Key> keys;
    for (size_t i = 0; i < points.size(); ++i) {
        float tangent = 0;
        if (i > 0 && i + 1 < points.size()) {
            // The slope at an inner point is that of the line between its two neighbours: (0,0),
            // (1,2), (2,2) gives 1 in the middle. The end points stay flat. Slopes are taken
            // before the keys are sorted, so the points must already be in time order, with the
            // neighbours' times apart.
            tangent = (points[i + 1].second - points[i - 1].second) / (points[i + 1].first - points[i - 1].first);
        }
        keys.push_back({points[i].first, points[i].second, tangent, tangent});
    }
    return Curve(std::move(keys));
}

Curve Curve::Linear(float time0, float value0, float time1, float value1) {
    float slope = time1 == time0 ? 0 : (value1 - value0) / (time1 - time0);
    return Curve({{time0, value0, slope, slope}, {time1, value1, slope, slope}});
}

Curve Curve::EaseInOut(float time0, float value0, float time1, float value1) {
    return Curve({{time0, value0, 0, 0}, {time1, value1, 0, 0}});
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().Time) return _keys.front().Value;
    if (time >= _keys.back().Time) return _keys.back().Value;
    // The two tests above leave only times strictly inside the curve, so there is a key on either
    // side and the span can't be zero.
    auto next = std::ranges::upper_bound(_keys, time, {}, &Key::Time);
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.Time - a.Time;
    float t = (time - a.Time) / span;
    float t2 = t * t, t3 = t2 * t;
    // Cubic Hermite blend. Slopes are per unit of time while t runs from 0 to 1, hence the factor
    // `span`.
    return (2 * t3 - 3 * t2 + 1) * a.Value + (t3 - 2 * t2 + t) * span * a.OutTangent + (-2 * t3 + 3 * t2) * b.Value +
           (t3 - t2) * span * b.InTangent;
}

namespace {

// A fixed shuffle of 0..255, so that the noise is the same on every machine.
const std::array<uint8_t, 512> Permutation = [] {
    std::array<uint8_t, 512> table{};
    uint32_t state = 0x9E3779B9u;
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        // Swaps each place with one at or before it, which keeps every value exactly once. The
        // shift drops the lowest bits, the least random ones of such a generator.
        std::swap(p[i], p[(state >> 8) % (i + 1)]);
    }
    // Stored twice over, so that a sum of two indices needs no wrapping: the largest, 255 + 255 +
    // 1, is 511.
    for (int i = 0; i < 512; ++i) table[i] = p[i & 255];
    return table;
}();

// Its slope is zero at 0 and 1, so neighbouring noise cells join without a crease.
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// The low three bits pick one of eight directions; the result is the dot product with the offset
// from that corner.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

float PerlinNoise(float x, float y) {
    // Floor rather than truncation keeps cells even below zero: -0.25 falls in cell -1, which
    // masks to 255, at 0.75 within it. The pattern repeats every 256 units.
    float fx = std::floor(x), fy = std::floor(y);
    int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
    x -= fx;
    y -= fy;
    float u = Fade(x), v = Fade(y);
    const auto& p = Permutation;
    int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1], ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    float n = std::lerp(std::lerp(Gradient(aa, x, y), Gradient(ba, x - 1, y), u),
                        std::lerp(Gradient(ab, x, y - 1), Gradient(bb, x - 1, y - 1), u), v);
    // Moves the blend from around zero to around a half. At whole coordinates the nearest corner's
    // offset is zero and it alone counts, so the result there is 0.5.
    return Clamp01(n * 0.5f + 0.5f);
}

}  // namespace pelmix::shooter
