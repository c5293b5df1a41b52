/*
 * Supplies the plane geometry that the robot plans its strokes with, in float table units with the
 * origin at the table's centre. Small vector helpers carry the angle and distance work, and the
 * rail queries measure either against the line a ball's centre can reach or against the cushion
 * itself. The pocket jaws are fixed squares that work out once, on construction, which face looks
 * at their pocket. The bank functions turn two positions into candidate points on the ball-centre
 * lines, and several of them differ just in the numbers they hand to one shared sampler. Two lists
 * are built on first use and then handed out by reference; apart from them there is no shared
 * state.
 */
#include "games/billiard/robot/table_geometry.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace pelmix::billiard::robot {
namespace {

// Stands for "no rail" as a distance, caps an overflowing quotient, and starts the search for the
// nearest face.
constexpr float Largest = std::numeric_limits<float>::max();
constexpr float PocketFunnelRadius = 0.45f;
constexpr int BankSamplesPerRail = 8;

float Lerp(float start, float end, float t) {
    return start + (end - start) * t;
}

// One shape for the sampled bank points: spans about the two anchors, each rail only while the reference point lies
// far enough from it.
struct SampledRails {
    // Margin widens the stretch between the two anchors on both sides; SpanX and SpanY then clip
    // it so that points stay clear of the corners.
    float Margin, SpanX, SpanY;
    // Points per rail. It must be at least 2, because the spacing divides by Count - 1.
    int Count;
    // A rail is sampled while the reference point has not come as far towards it as this limit.
    float LimitY, LimitX;
};

// The points come out rail by rail: top, bottom, right, left. With anchors (0, 0) and (4.27, 0),
// margin 3 and spans 3.24 and 7.098, x runs from -3 to 3.24 and y from -3 to 3.
std::vector<Vec2> SampleRails(Vec2 a, Vec2 b, Vec2 reference, const SampledRails& rails) {
    const float xs = std::max(std::min(a.X, b.X) - rails.Margin, -rails.SpanX);
    const float xe = std::min(std::max(a.X, b.X) + rails.Margin, rails.SpanX);
    const float ys = std::max(std::min(a.Y, b.Y) - rails.Margin, -rails.SpanY);
    const float ye = std::min(std::max(a.Y, b.Y) + rails.Margin, rails.SpanY);
    // Runs from exactly 0 to exactly 1, so both ends of the stretch are sampled.
    const auto at = [&](int i) { return static_cast<float>(i) / static_cast<float>(rails.Count - 1); };
    std::vector<Vec2> points;
    // The four tests are independent: a reference point near the middle gets all four rails, one
    // at or past a limit loses that rail.
    if (reference.Y < rails.LimitY)
        for (int i = 0; i < rails.Count; ++i) points.push_back({Lerp(xs, xe, at(i)), CentreLineY});
    if (reference.Y > -rails.LimitY)
        for (int i = 0; i < rails.Count; ++i) points.push_back({Lerp(xs, xe, at(i)), -CentreLineY});
    if (reference.X < rails.LimitX)
        for (int i = 0; i < rails.Count; ++i) points.push_back({CentreLineX, Lerp(ys, ye, at(i))});
    if (reference.X > -rails.LimitX)
        for (int i = 0; i < rails.Count; ++i) points.push_back({-CentreLineX, Lerp(ys, ye, at(i))});
    return points;
}

}  // namespace

Vec2 Unit(Vec2 v) {
    const float length = v.Length();
    if (length <= 0.00001f) return {};
    return {v.X / length, v.Y / length};
}

float AngleBetween(Vec2 a, Vec2 b) {
    const float product = a.LengthSquared() * b.LengthSquared();
    // The product is of squared lengths, so one square root serves both vectors; tiny values must
    // leave here before the division.
    if (product < 1e-30f) return 0;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would give NaN;
    // hence the clamp.
    return std::acos(std::clamp(Dot(a, b) / std::sqrt(product), -1.0f, 1.0f)) * DegreesPerRadian;
}

float StrokeAngle(Vec2 direction) {
    // The result lies between -180 and 180, so a caller that needs 0 to 360 must normalize it.
    return std::atan2(direction.Y, direction.X) * DegreesPerRadian;
}

float PointToLineDistance(Vec2 point, Vec2 lineStart, Vec2 lineEnd) {
    const float length = Distance(lineStart, lineEnd);
    if (length < 0.001f) return Distance(point, lineStart);
    const Vec2 along = lineEnd - lineStart;
    // The share of the segment at which the foot of the point falls, held to the two ends. For the
    // segment (0, 0) to (4, 0) and the point (6, 3) it is 24 / 16 = 1.5, cut to 1, so the distance
    // is taken from (4, 0).
    const float t = std::clamp(Dot(point - lineStart, along) / (length * length), 0.0f, 1.0f);
    return Distance(point, lineStart + along * t);
}

bool IsOnBallCentreLine(Vec2 point) {
    // Taking the absolute coordinate first folds opposite rails into one test. The lines count as
    // endless, so a point beyond a corner can match too.
    return std::fabs(std::fabs(point.X) - CentreLineX) < OnLineTolerance ||
           std::fabs(std::fabs(point.Y) - CentreLineY) < OnLineTolerance;
}

// ---- Rails

float DistanceToRailInDirection(Vec2 from, Vec2 dir) {
    // Stays empty while neither axis has given a bound, which keeps "no direction" apart from a
    // real distance.
    std::optional<float> limit;
    // Handles one axis: the sign of the speed picks the line ahead, and a speed near zero gives no
    // bound. From x = 1 with speed -1 this is (-3.614 - 1) / -1 = 4.614.
    const auto bound = [&](float position, float speed, float line) {
        float t;
        if (speed > 0.0001f)
            t = (line - position) / speed;
        else if (speed < -0.0001f)
            t = (-line - position) / speed;
        else
            return;
        t = std::min(t, Largest);
        limit = limit ? std::min(*limit, t) : t;
    };
    bound(from.X, dir.X, CentreLineX);
    bound(from.Y, dir.Y, CentreLineY);
    // A negative bound means that the start is already past the line ahead: from x = 3.7 towards
    // +x it is -0.086. One such axis is enough for 0, whatever the other allows.
    if (!limit || *limit < 0) return 0;
    return *limit;
}

RailSide GetNearestRailSide(Vec2 position, float threshold) {
    // The order top, bottom, left, right must match the index tests below, which also settle ties:
    // in the corner (3.614, 7.472) the top rail wins over the right.
    const std::array<float, 4> distances = {std::fabs(position.Y - CentreLineY), std::fabs(position.Y + CentreLineY),
                                            std::fabs(position.X + CentreLineX), std::fabs(position.X - CentreLineX)};
    const float nearest = *std::ranges::min_element(distances);
    if (nearest > threshold) return RailSide::None;
    // Exact comparison is sound here, as the minimum is a copy of one of these very values.
    if (distances[0] == nearest) return RailSide::Top;
    if (distances[1] == nearest) return RailSide::Bottom;
    if (distances[2] == nearest) return RailSide::Left;
    return RailSide::Right;
}

float GetDistanceToRail(Vec2 position, RailSide railSide) {
    switch (railSide) {
        case RailSide::Top: return std::fabs(position.Y - CentreLineY);
        case RailSide::Bottom: return std::fabs(position.Y + CentreLineY);
        case RailSide::Left: return std::fabs(position.X + CentreLineX);
        case RailSide::Right: return std::fabs(position.X - CentreLineX);
        case RailSide::None: break;
    }
    return Largest;
}

float GetDistanceToRailEdge(Vec2 position, RailSide railSide) {
    switch (railSide) {
        case RailSide::Top: return std::fabs(position.Y - TableTop);
        case RailSide::Bottom: return std::fabs(position.Y - TableBottom);
        case RailSide::Left: return std::fabs(position.X - TableLeft);
        case RailSide::Right: return std::fabs(position.X - TableRight);
        case RailSide::None: break;
    }
    return Largest;
}

Vec2 GetRailDirection(RailSide railSide, Vec2 startPos, Vec2 targetPos) {
    switch (railSide) {
        case RailSide::Top:
        // Equal coordinates count as the positive direction, so a real rail never yields the zero
        // vector.
        case RailSide::Bottom: return targetPos.X - startPos.X >= 0 ? Vec2{1, 0} : Vec2{-1, 0};
        case RailSide::Left:
        case RailSide::Right: return targetPos.Y - startPos.Y >= 0 ? Vec2{0, 1} : Vec2{0, -1};
        case RailSide::None: break;
    }
    return {};
}

bool WillPathStayAlongRail(Vec2 from, Vec2 to, RailSide railSide, float safetyMargin) {
    // Steps of about half a ball radius. A path of length 1 gets 9 steps; past about 3.4 units the
    // cap of 30 makes the steps longer, and the floor of 5 keeps the division below valid for a
    // path of no length.
    const int samples = std::clamp(static_cast<int>(std::ceil(Distance(from, to) / 0.113f)), 5, 30);
    // The bound is inclusive, so both ends of the path are tested.
    for (int i = 0; i <= samples; ++i) {
        const Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(samples));
        // A point on a ball-centre line keeps exactly one radius: float rounding must not decide that it touches.
        if (GetDistanceToRail(p, railSide) < OnLineTolerance) continue;
        if (GetDistanceToRailEdge(p, railSide) < safetyMargin) return false;
    }
    return true;
}

// ---- Pocket jaws

PocketFunnelEdge::PocketFunnelEdge(Vec2 center, float rotation, float size, int pocketIndex)
    : _center(center), _rotation(rotation), _size(size), _pocketIndex(pocketIndex) {
    // Reads the centre, rotation, size and pocket index, so it has to run after the initializers
    // have set them.
    ComputeContactFace(_faceCenter, _faceNormal);
}

// Tries the middles of the square's four sides and keeps the one closest to the pocket. The
// rotation is in radians.
void PocketFunnelEdge::ComputeContactFace(Vec2& faceCenter, Vec2& faceNormal) const {
    const float c = std::cos(_rotation), s = std::sin(_rotation), half = _size * 0.5f;
    const Vec2 pocket = GetPocketPosition(_pocketIndex);
    const std::array<Vec2, 4> directions = {Vec2{c, s}, Vec2{-c, -s}, Vec2{-s, c}, Vec2{s, -c}};
    float best = Largest;
    Vec2 kept;
    for (const Vec2 d : directions) {
        const Vec2 candidate = _center + d * half;
        const float distance = (candidate - pocket).LengthSquared();
        if (distance < best) {
            best = distance;
            faceCenter = candidate;
            kept = d;
        }
    }
    // The kept direction leads from the centre out to the face; its negative therefore leads from
    // the face back inwards.
    faceNormal = Unit(-kept);
}

std::vector<Vec2> PocketFunnelEdge::GetSamplePoints(int samples) const {
    std::vector<Vec2> points;
    if (samples < 1) return points;
    // One sample is the face's centre, where the spread would divide by zero.
    if (samples == 1) return {_faceCenter};
    // The normal turned by a quarter, which runs along the face.
    const Vec2 across = {-_faceNormal.Y, _faceNormal.X};
    for (int i = 0; i < samples; ++i) {
        // The bracket runs from -0.5 to 0.5, so the offset runs from -0.2 to 0.2 of the size: for
        // size 2 from -0.4 to 0.4. An odd count puts its middle sample on the face's centre.
        const float t = _size * 0.5f * (static_cast<float>(i) / static_cast<float>(samples - 1) - 0.5f) * 0.8f;
        points.push_back(_faceCenter + across * t);
    }
    return points;
}

Vec2 PocketFunnelEdge::GetPocketPosition(int pocketIndex) {
    // Indices 0 and 3 are the side pockets, 1 and 2 the right corners, 4 and 5 the left ones. The
    // jaw list refers to pockets by these indices, so the order must not change alone.
    static constexpr std::array<Vec2, 6> Pockets = {Vec2{4.27f, 0},  Vec2{4.085f, 7.942f},  Vec2{4.085f, -7.942f},
                                                    Vec2{-4.27f, 0}, Vec2{-4.085f, 7.942f}, Vec2{-4.085f, -7.942f}};
    if (pocketIndex < 0 || pocketIndex >= static_cast<int>(Pockets.size())) return {};
    return Pockets[pocketIndex];
}

const std::vector<PocketFunnelEdge>& PocketFunnelEdges() {
    // A function-local static is initialized once, even when several threads make the first call,
    // and it keeps its address; pointers to its elements stay valid because the vector is const.
    static const std::vector<PocketFunnelEdge> edges = {
        {{3.3053553f, 9.111352f}, 0.7504916f, 1.99f, 1},   {{5.253352f, 7.192355f}, -0.7504916f, 1.99f, 1},
        {{-3.3053553f, 9.111352f}, -0.7504916f, 1.99f, 4}, {{-5.253352f, 7.192355f}, 0.7504916f, 1.99f, 4},
        {{3.3053553f, -9.111352f}, -0.7504916f, 1.99f, 2}, {{5.253352f, -7.192355f}, 0.7504916f, 1.99f, 2},
        {{-3.3053553f, -9.111352f}, 0.7504916f, 1.99f, 5}, {{-5.253352f, -7.192355f}, -0.7504916f, 1.99f, 5},
        {{5.0769f, 1.16263f}, -0.2792527f, 2, 0},          {{5.0769f, -1.16263f}, 0.2792527f, 2, 0},
        {{-5.0769f, 1.16263f}, 0.2792527f, 2, 3},          {{-5.0769f, -1.16263f}, -0.2792527f, 2, 3},
    };
    return edges;
}

std::vector<const PocketFunnelEdge*> GetFunnelEdgesAlongRail(RailSide railSide) {
    std::vector<const PocketFunnelEdge*> found;
    for (const PocketFunnelEdge& edge : PocketFunnelEdges()) {
        const Vec2 c = edge.Center();
        // The limits are the cushion lines less 3: 7.698 - 3 and 3.84 - 3. A corner jaw can belong
        // to two rails, so Right yields six jaws and Top four.
        const bool along = (railSide == RailSide::Top && c.Y > 4.698f) ||
                           (railSide == RailSide::Bottom && c.Y < -4.698f) ||
                           (railSide == RailSide::Left && c.X < -0.84f) || (railSide == RailSide::Right && c.X > 0.84f);
        // Points into the static list; the caller must not delete it.
        if (along) found.push_back(&edge);
    }
    return found;
}

// ---- Bank points

Vec2 CalculateReflectionDirection(Vec2 incomingDir, Vec2 bankPoint) {
    // The left rail's normal, which also serves a point that matches none of the tests below. The
    // y lines are tested first, so a point in a corner rebounds off the top or bottom.
    Vec2 normal{1, 0};
    if (std::fabs(bankPoint.Y - CentreLineY) < 0.1f)
        normal = {0, -1};
    else if (std::fabs(bankPoint.Y + CentreLineY) < 0.1f)
        normal = {0, 1};
    else if (std::fabs(bankPoint.X - CentreLineX) < 0.1f)
        normal = {-1, 0};
    // Flips the part along the normal and keeps the rest. At the top rail (0.6, 0.8) has a product
    // of -0.8 with (0, -1), and 0.8 - 1.6 makes it (0.6, -0.8).
    return incomingDir - normal * (2 * Dot(incomingDir, normal));
}

bool IsBankPointInPocketFunnel(Vec2 bankPoint, Vec2 pocketPos) {
    if (Distance(bankPoint, pocketPos) > 0.9f) return false;
    static constexpr std::array<Vec2, 6> Mouths = {Vec2{-3.84f, 7.698f}, Vec2{3.84f, 7.698f}, Vec2{-3.84f, -7.698f},
                                                   Vec2{3.84f, -7.698f}, Vec2{3.84f, 0},      Vec2{-3.84f, 0}};
    return std::ranges::any_of(Mouths, [&](Vec2 mouth) {
        // Both conditions are needed: the bank point must be near a mouth, and that mouth must
        // belong to the given pocket. The corner at (4.085, 7.942) lies about 0.35 from its mouth.
        return Distance(bankPoint, mouth) < PocketFunnelRadius && Distance(mouth, pocketPos) < 0.5f;
    });
}

std::vector<Vec2> CalculateBankShotOptions(Vec2 ballPos, Vec2 pocketPos) {
    // The clamps keep a midpoint at least 0.274 short of where two ball-centre lines cross.
    const float mx = std::clamp((ballPos.X + pocketPos.X) / 2, -3.34f, 3.34f);
    const float my = std::clamp((ballPos.Y + pocketPos.Y) / 2, -7.198f, 7.198f);
    std::vector<Vec2> points;
    // Each rail needs the pocket on its side of the ball and the ball at least 0.774 away from its
    // line. Ball and pocket level on an axis give no point for that axis.
    if (ballPos.Y < 6.698f && pocketPos.Y > ballPos.Y) points.push_back({mx, CentreLineY});
    if (ballPos.Y > -6.698f && pocketPos.Y < ballPos.Y) points.push_back({mx, -CentreLineY});
    if (ballPos.X < 2.84f && pocketPos.X > ballPos.X) points.push_back({CentreLineX, my});
    if (ballPos.X > -2.84f && pocketPos.X < ballPos.X) points.push_back({-CentreLineX, my});
    return points;
}

std::vector<Vec2> CalculateImprovedBankShotOptions(Vec2 ballPos, Vec2 pocketPos) {
    // Up to 32 points, the widest stretch and the densest sampling of the four callers.
    return SampleRails(ballPos, pocketPos, ballPos, {3, 3.24f, 7.098f, BankSamplesPerRail, 6.898f, 3.04f});
}

std::vector<Vec2> CalculateDetailedTargetBallBankPoints(Vec2 targetPos, Vec2 pocketPos) {
    // Up to 24 points, six to a rail.
    return SampleRails(targetPos, pocketPos, targetPos, {2.5f, 3.04f, 6.898f, 6, 6.698f, 2.84f});
}

std::vector<Vec2> CalculateDetailedCueBallBankPoints(Vec2 cueBallPos, Vec2 targetPos) {
    // Up to 20 points, with the narrowest margin.
    return SampleRails(cueBallPos, targetPos, cueBallPos, {2, 3.04f, 6.898f, 5, 6.698f, 2.84f});
}

std::vector<Vec2> CalculateDetailedKickBankPoints(Vec2 cueBallPos, Vec2 targetPos) {
    // Up to 28 points; the stretch matches that of the target ball's version, with seven to a
    // rail.
    return SampleRails(cueBallPos, targetPos, cueBallPos, {2.5f, 3.04f, 6.898f, 7, 6.698f, 2.84f});
}

std::vector<Vec2> GenerateRailBankPointsAlongRail(Vec2 ballPos, RailSide railSide, Vec2 pocketPos) {
    if (railSide == RailSide::None) return {};
    const bool acrossTable = railSide == RailSide::Top || railSide == RailSide::Bottom;
    const float p = acrossTable ? ballPos.X : ballPos.Y;
    const float q = acrossTable ? pocketPos.X : pocketPos.Y;
    const float span = acrossTable ? 3.34f : 7.198f;
    // "Ahead" means towards growing coordinates, wherever the pocket lies. On the top rail with
    // ball x 0 and pocket x 4.085, the stretch starts at -1.5 and its end, 6.085, is clipped to
    // 3.34.
    const float start = std::max(p - 1.5f, -span), end = std::min(std::max(p + 6, q + 2), span);
    std::vector<Vec2> points;
    for (int i = 0; i < 12; ++i) {
        const float along = Lerp(start, end, static_cast<float>(i) / 11);
        switch (railSide) {
            case RailSide::Top: points.push_back({along, CentreLineY}); break;
            case RailSide::Bottom: points.push_back({along, -CentreLineY}); break;
            case RailSide::Left: points.push_back({-CentreLineX, along}); break;
            // Right is the one value left, since None has returned above.
            default: points.push_back({CentreLineX, along}); break;
        }
    }
    return points;
}

const std::vector<std::pair<Vec2, Vec2>>& CalculateTwoRailBankPaths() {
    static const std::vector<std::pair<Vec2, Vec2>> pairs = [] {
        std::vector<Vec2> points;
        const auto at = [](float low, float high, int i) { return Lerp(low, high, static_cast<float>(i) / 4); };
        for (int i = 0; i < 5; ++i) points.push_back({at(-3.04f, 3.04f, i), CentreLineY});
        for (int i = 0; i < 5; ++i) points.push_back({at(-3.04f, 3.04f, i), -CentreLineY});
        for (int i = 0; i < 5; ++i) points.push_back({CentreLineX, at(-6.898f, 6.898f, i)});
        for (int i = 0; i < 5; ++i) points.push_back({-CentreLineX, at(-6.898f, 6.898f, i)});
        std::vector<std::pair<Vec2, Vec2>> all;
        // Both orders of a pair are kept, because the path from a to b differs from b to a. Of 20
        // * 19 = 380 pairs the distance test drops 8: at each corner the two end points lie about
        // 0.81 apart, under the limit of 1.356.
        for (std::size_t a = 0; a < points.size(); ++a)
            for (std::size_t b = 0; b < points.size(); ++b)
                if (a != b && Distance(points[a], points[b]) > 3 * BallDiameter) all.emplace_back(points[a], points[b]);
        return all;
    }();
    return pairs;
}

std::vector<Vec2> CalculateRailKissPoints(Vec2 cueBallPos) {
    std::vector<Vec2> points;
    for (const Vec2 point : {Vec2{cueBallPos.X, CentreLineY}, Vec2{cueBallPos.X, -CentreLineY},
                             Vec2{CentreLineX, cueBallPos.Y}, Vec2{-CentreLineX, cueBallPos.Y}})
        if (std::fabs(point.X) <= CentreLineX && std::fabs(point.Y) <= CentreLineY) points.push_back(point);
    return points;
}

}  // namespace pelmix::billiard::robot
