/*
 * Moves a point or a number one frame nearer its target. `Share` turns pace and frame time into a
 * part of the way left, and both `Step` overloads end on the target itself, so callers may compare
 * for equality.
 */
#include "games/kit/board/glide.h"

#include <algorithm>
#include <cmath>

namespace pelmix::board {

namespace {

// The part of the way left, `length` long, that one frame covers.
double Share(const Glide& glide, double length, double seconds) {
    double share = 0;
    switch (glide.Kind) {
        case Glide::Damped: share = 1 - std::pow(glide.Value, seconds); break;
        // `length` is never 0 here, as `Step` returns first when closer than `Arrived`.
        case Glide::ConstantSpeed: share = glide.Value * seconds / length; break;
        case Glide::Rate: share = glide.Value * seconds; break;
    }
    // Keeps a long frame from overshooting: 10 units a second for 0.5 s with 2 left gives 2.5, cut
    // to 1.
    return std::clamp(share, 0.0, 1.0);
}

}  // namespace

Point Step(Point at, Point target, const Glide& glide, double seconds) {
    const Point way = target - at;
    const double length = Length(way);
    if (length < Arrived) return target;
    const Point next = at + way * Share(glide, length, seconds);
    return Length(target - next) < Arrived ? target : next;
}

double Step(double at, double target, const Glide& glide, double seconds) {
    const double length = std::abs(target - at);
    if (length < Arrived) return target;
    const double next = at + (target - at) * Share(glide, length, seconds);
    return std::abs(target - next) < Arrived ? target : next;
}

}  // namespace pelmix::board
