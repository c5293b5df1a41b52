// Aiming one ball into a pocket off another, in plain coordinates: `Point` is any pair of `X` and `Y` of one number
// type, float or double, and every sum is taken in that type in the order written here, so that a caller's aims do
// not move by a digit for coming from here.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace pelmix::cut {

template <class Point>
Point Minus(Point a, Point b) {
    return {a.X - b.X, a.Y - b.Y};
}
template <class Point>
auto Dot(Point a, Point b) {
    return a.X * b.X + a.Y * b.Y;
}
template <class Point>
auto Length(Point a) {
    return std::sqrt(Dot(a, a));
}

// How near `p` comes to the segment from `a` to `b`; `tiny` stands in for the squared length of a segment of none.
template <class Point, class Number>
Number DistanceToSegment(Point p, Point a, Point b, Number tiny) {
    const Point ab = Minus(b, a);
    const Number t = std::clamp(Dot(Minus(p, a), ab) / std::max(Dot(ab, ab), tiny), Number(0), Number(1));
    return Length(Minus(p, {a.X + ab.X * t, a.Y + ab.Y * t}));
}

// A ball driven from `Ball` to `Hole` along `Direction`, a unit vector, as the striking ball sends it from `Ghost`:
// where that ball's centre stands as the two touch.
template <class Point, class Number>
struct Cut {
    Point Ball;
    Point Hole;
    Point Direction;
    Point Ghost;
    Number RunLength;

    // How straight a shot along `shot` drives the ball: 1 dead straight, 0 square to its run. `tiny` stands in for
    // the length of a shot of none.
    Number Straightness(Point shot, Number tiny) const { return Dot(shot, Direction) / std::max(Length(shot), tiny); }
    // Whether a ball at `at` is nearer than `reach` to the shot from `from` or to the ball's run to the pocket.
    bool Blocked(Point at, Point from, Number reach, Number tiny) const {
        return DistanceToSegment(at, from, Ghost, tiny) < reach || DistanceToSegment(at, Ball, Hole, tiny) < reach;
    }
};

// The cut of the ball at `ball` into the pocket at `hole` by a ball whose centre touches it at `reach`; none when the
// ball lies closer to the pocket than `shortest`.
template <class Point, class Number>
std::optional<Cut<Point, Number>> CutInto(Point ball, Point hole, Number reach, Number shortest) {
    const Point run = Minus(hole, ball);
    const Number runLength = Length(run);
    if (runLength < shortest) return std::nullopt;
    const Point u{run.X / runLength, run.Y / runLength};
    const Point ghost{ball.X - u.X * reach, ball.Y - u.Y * reach};
    return Cut<Point, Number>{ball, hole, u, ghost, runLength};
}

}  // namespace pelmix::cut
