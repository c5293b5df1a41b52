// The easing curves of the interface's tweens.
#pragma once

namespace pelmix::shooter {

enum class EasingType { Exponential = 0, Linear = 1, Quintic = 2, Quadratic = 3, Sinusoidal = 4, Bounce = 5, Back = 6 };
enum class EasingMode { In = 0, Out = 1, InOut = 2, OutIn = 3 };

struct Easing {
    // From 0 at t = 0 to 1 at t = 1.
    static float Do(float t, EasingType type, EasingMode mode);
};

}  // namespace pelmix::shooter
