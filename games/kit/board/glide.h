// How a thing moves to where it is sent, frame by frame, at a pace that does not depend on the frame rate: the
// time between frames comes from the injected clock.
#pragma once

#include "games/kit/board/board.h"

namespace pelmix::board {

struct Glide {
    enum Kind {
        // Each second the way left shrinks to `Value` of itself, so a frame covers 1 − Valueᵈᵗ of it.
        Damped,
        // `Value` units a second, then it stops.
        ConstantSpeed,
        // A frame covers `Value` × dt of the way left, all of it once that reaches 1.
        Rate,
    };
    Kind Kind = Damped;
    double Value = 0.001;
};

// Closer than this, a thing has arrived.
inline constexpr double Arrived = 0.001;

// Where a thing at `at` is `seconds` later.
Point Step(Point at, Point target, const Glide& glide, double seconds);
// The same for one number: a size, or an angle in degrees.
double Step(double at, double target, const Glide& glide, double seconds);

}  // namespace pelmix::board
