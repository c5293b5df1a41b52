#include "games/kit/board/glide.h"

#include <algorithm>
#include <cmath>

namespace pelmix::board {

Point Step(Point at, Point target, const Glide& glide, double seconds) {
    const Point way = target - at;
    const double length = Length(way);
    if (length < Arrived) return target;
    double share = 0;
    switch (glide.Kind) {
        case Glide::Damped: share = 1 - std::pow(glide.Value, seconds); break;
        case Glide::ConstantSpeed: share = glide.Value * seconds / length; break;
        case Glide::Rate: share = glide.Value * seconds; break;
    }
    share = std::clamp(share, 0.0, 1.0);
    const Point next = at + way * share;
    return Length(target - next) < Arrived ? target : next;
}

}  // namespace pelmix::board
