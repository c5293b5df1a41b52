/*
 * Sweeps the struck disc along its aim, takes the nearest of the other bodies and the four walls,
 * and works out one bounce there. PredictStrike makes the aim a unit direction, so the distances
 * from CircleCast and TryWall are in field units and can be compared directly. The winner's normal
 * then feeds either a mirror reflection or an impulse between two masses, and DrawAfter turns the
 * resulting directions into fading dots. Nothing is kept between calls.
 */
#include "games/board/airsoccer/guide.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelmix::airsoccer {
namespace {

// Contacts at this distance or nearer are ignored, so a body or wall the disc already touches is
// not taken as its first hit.
constexpr float Nearest = 0.05f;
constexpr float Tiny = 0.001f;
constexpr float Degree = 0.017453292f;

GuidePoint operator+(GuidePoint a, GuidePoint b) {
    return {a.X + b.X, a.Y + b.Y};
}
GuidePoint operator-(GuidePoint a, GuidePoint b) {
    return {a.X - b.X, a.Y - b.Y};
}
GuidePoint operator*(GuidePoint a, float s) {
    return {a.X * s, a.Y * s};
}
float Dot(GuidePoint a, GuidePoint b) {
    return a.X * b.X + a.Y * b.Y;
}
float Length(GuidePoint a) {
    return std::sqrt(Dot(a, a));
}
GuidePoint Normalised(GuidePoint a) {
    const float length = Length(a);
    return length > 1e-5f ? a * (1 / length) : GuidePoint{};
}

// Where a ray from `origin` along the unit `direction` first comes within `radius` of `centre`, or -1.
float CircleCast(GuidePoint origin, GuidePoint direction, GuidePoint centre, float radius) {
    const GuidePoint oc = origin - centre;
    const float b = 2 * Dot(direction, oc);
    // The unit direction makes the quadratic's leading factor 1. From (0, 0) along (0, 1) to a
    // disc at (0, 2) with radius 0.635, b is -4, the discriminant 1.6129 and t = (4 - 1.27) / 2 =
    // 1.365.
    const float discriminant = b * b - 4 * (Dot(oc, oc) - radius * radius);
    if (discriminant < 0) return -1;
    const float t = (-b - std::sqrt(discriminant)) / 2;
    return t > Nearest ? t : -1;
}

void TryWall(float origin, float velocity, float wall, GuidePoint normal, float& best, GuidePoint& bestNormal) {
    // Skips a wall the disc runs parallel to, which would divide by almost zero, and one behind it
    // or already reached.
    if (std::abs(velocity) < 1e-4f || (wall - origin) * velocity <= 0) return;
    const float t = (wall - origin) / velocity;
    if (t > Nearest && t < best) {
        best = t;
        bestNormal = normal;
    }
}

std::vector<GuideDot> DrawAfter(int count, GuidePoint origin, GuidePoint direction, float size, float alpha,
                                float spacing) {
    std::vector<GuideDot> dots;
    if (Length(direction) < Tiny) return dots;
    direction = Normalised(direction);
    for (int i = 0; i < count; ++i) {
        const float t = std::clamp(static_cast<float>(i) / static_cast<float>(count), 0.0f, 1.0f);
        // Dots sit half a spacing off the start: at spacing 0.2 they lie 0.1, 0.3, 0.5 and so on
        // away. The last of seven has t = 6/7 and keeps about 66% of its size and 40% of its
        // alpha.
        dots.push_back({origin + direction * ((static_cast<float>(i) + 0.5f) * spacing), size * (1 - 0.4f * t),
                        alpha * (1 - 0.7f * t)});
    }
    return dots;
}

}  // namespace

Guess PredictStrike(const GuideInput& input, const GuideSettings& s) {
    const float angle = input.WorldAngle * Degree;
    GuidePoint direction = Normalised({-std::sin(angle), std::cos(angle)});
    // Only the direction is turned here, so the striker and the other bodies must already be given
    // in the turned view.
    if (std::abs(input.ViewRotation) > 0.01f) {
        const float turn = input.ViewRotation * Degree;
        direction = {std::cos(turn) * direction.X - std::sin(turn) * direction.Y,
                     std::sin(turn) * direction.X + std::cos(turn) * direction.Y};
    }
    // The first 0.3 of the pull gives no speed. The first contact is still found, because the
    // casts use the direction alone.
    const float speed = std::max(0.0f, input.PullDistance - 0.3f);
    const GuidePoint velocity = direction * (speed * input.PowerFactor);
    const GuidePoint origin = input.Striker;

    constexpr float None = std::numeric_limits<float>::max();
    float best = None;
    int hit = -1;
    GuidePoint normal;
    const auto isBall = [&](int i) {
        return input.IsBall && i < static_cast<int>(input.IsBall->size()) && (*input.IsBall)[i];
    };
    if (input.Others) {
        for (int i = 0; i < static_cast<int>(input.Others->size()); ++i) {
            const GuidePoint other = (*input.Others)[i];
            const float radius = isBall(i) ? s.BallRadius : s.DefenderRadius;
            const float t = CircleCast(origin, direction, other, radius + s.DefenderRadius);
            if (t > Nearest && t < best) {
                best = t;
                hit = i;
                // The normal points from the hit body to the striker, so a negative dot product
                // with the velocity means they are closing.
                normal = Normalised(origin + direction * t - other);
            }
        }
    }
    float wall = None;
    GuidePoint wallNormal;
    // Walls are moved inwards by the disc's radius so that its centre can be cast as a point: 2.55
    // becomes 2.2325.
    const float r = s.DefenderRadius;
    TryWall(origin.X, direction.X, -s.WallX + r, {1, 0}, wall, wallNormal);
    TryWall(origin.X, direction.X, s.WallX - r, {-1, 0}, wall, wallNormal);
    TryWall(origin.Y, direction.Y, -s.WallY + r, {0, 1}, wall, wallNormal);
    TryWall(origin.Y, direction.Y, s.WallY - r, {0, -1}, wall, wallNormal);
    if (wall < best) {
        best = wall;
        hit = -1;
        normal = wallNormal;
    }

    Guess guess;
    if (best == None) return guess;
    const GuidePoint contact = origin + direction * best;
    guess.Hit = contact;

    GuidePoint strikerAfter = direction;
    GuidePoint targetAfter;
    if (hit < 0) {
        strikerAfter = Normalised(direction - normal * (2 * Dot(direction, normal)));
    } else if (Dot(velocity, normal) < 0) {
        const bool ball = isBall(hit);
        // The less bouncy body decides: disc against ball gives min(0.6, 1.1) = 0.6.
        const float e = std::min(s.DefenderBounciness, ball ? s.BallBounciness : s.DefenderBounciness);
        const float targetWeight = 1 / (ball ? s.BallMass : s.DefenderMass);
        const float strikerWeight = 1 / s.DefenderMass;
        // Head-on at speed 1 into the ball, j = 1.6 / (2 + 0.25), about 0.711; the striker keeps
        // about 0.82 and the ball leaves at about 1.42.
        const float j = -(1 + e) * Dot(velocity, normal) / (targetWeight + strikerWeight);
        const GuidePoint strikerVelocity = velocity + normal * (j * strikerWeight);
        const GuidePoint targetVelocity = normal * (-j * targetWeight);
        strikerAfter = Length(strikerVelocity) > Tiny ? Normalised(strikerVelocity) : GuidePoint{};
        targetAfter = Length(targetVelocity) > Tiny ? Normalised(targetVelocity) : GuidePoint{};
    }
    guess.StrikerAfter =
        DrawAfter(s.StrikerAfterDots, contact, strikerAfter, s.StrikerAfterDotSize, s.StrikerAfterAlpha, s.DotSpacing);
    if (hit >= 0 && Length(targetAfter) > Tiny) {
        guess.TargetAfter = DrawAfter(s.TargetAfterDots, (*input.Others)[hit], targetAfter, s.TargetAfterDotSize,
                                      s.TargetAfterAlpha, s.DotSpacing);
    }
    return guess;
}

}  // namespace pelmix::airsoccer
