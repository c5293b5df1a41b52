/*
 * Each type is written once, as its in curve, and Do clamps time to 0..1 and builds the other
 * modes by flipping, halving and shifting that curve.
 */
#include "shooter/core/easing.h"

#include <algorithm>
#include <cmath>

namespace pelmix::shooter {

namespace {

constexpr float Pi = 3.14159265358979f;

float In(float t, EasingType type) {
    switch (type) {
        // At 0 the power would give 2^-10, about 0.001, so the start is pinned to 0.
        case EasingType::Exponential: return t <= 0 ? 0 : std::pow(2.f, 10 * (t - 1));
        case EasingType::Linear: return t;
        case EasingType::Quintic: return t * t * t * t * t;
        case EasingType::Quadratic: return t * t;
        case EasingType::Sinusoidal: return 1 - std::cos(t * Pi / 2);
        // Dips below 0 before rising: t = 0.5 gives about -0.088, so callers must accept values
        // outside 0..1.
        case EasingType::Back: return t * t * (2.70158f * t - 1.70158f);
        case EasingType::Bounce: {
            // The bounce falls into place: its in form is the out form turned round.
            float u = 1 - t, out;
            auto arc = [](float at, float middle, float top) {
                float d = at - middle;
                return 7.5625f * d * d + top;
            };
            if (u < 1 / 2.75f)
                out = 7.5625f * u * u;
            else if (u < 2 / 2.75f)
                out = arc(u, 1.5f / 2.75f, 0.75f);
            else if (u < 2.5f / 2.75f)
                out = arc(u, 2.25f / 2.75f, 0.9375f);
            else
                out = arc(u, 2.625f / 2.75f, 0.984375f);
            return 1 - out;
        }
    }
    return t;
}

}  // namespace

float Easing::Do(float t, EasingType type, EasingMode mode) {
    t = std::clamp(t, 0.f, 1.f);
    switch (mode) {
        case EasingMode::In: return In(t, type);
        case EasingMode::Out: return 1 - In(1 - t, type);
        // Two half-size curves meet at 0.5: Quadratic at 0.75 gives 1 - In(0.5) / 2 = 0.875.
        case EasingMode::InOut: return t < 0.5f ? In(2 * t, type) / 2 : 1 - In(2 - 2 * t, type) / 2;
        case EasingMode::OutIn: return t < 0.5f ? (1 - In(1 - 2 * t, type)) / 2 : 0.5f + In(2 * t - 1, type) / 2;
    }
    return t;
}

}  // namespace pelmix::shooter
