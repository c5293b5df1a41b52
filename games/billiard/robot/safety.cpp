// When there is no pot worth playing: soft strokes that only hit a ball, and the spot for the cue ball in hand.
#include <algorithm>
#include <limits>

#include "games/billiard/robot/billiard_ai.h"

namespace pelmix::billiard {

using namespace robot;

namespace {

// The part of the table at or below this line.
constexpr float KitchenLine = TableBottom / 2;
// Compared with centre-to-centre distances in IsValidCueBallPosition, so it covers the size of
// both balls plus any gap.
constexpr float CuePlacementMinClearance = 0.5424f;
// Cells per side, so the search looks at up to 20 * 20 = 400 spots. Each one is scored against all
// balls and pockets, so the cost grows with the square of this number.
constexpr int CuePlacementGridSize = 20;

// Vertical hit offsets of -0.15, -0.2 and -0.25, passed on as HitPointY.
const Decimal SlightDraw = Decimal::FromUnscaled(-15, 2), Draw = Decimal::FromUnscaled(-2, 1),
              MoreDraw = Decimal::FromUnscaled(-25, 2);

}  // namespace

// Chooses by what is left to play: own balls first, then the eight, then any ball. The first two
// fall back to CalculateBasicSafetyShot when no path is clear, so a stroke always comes out.
AIDecision BilliardAI::CalculateImprovedSafetyShot() {
    const std::vector<const Ball*> mine = GetMyBalls();
    if (!mine.empty()) return CalculatePositioningShot(mine);
    const Ball* eight = GetBall(8);
    if (eight && !eight->Pocketed) return CalculateEightBallPositioningShot(*eight);
    return CalculateBasicSafetyShot();
}

AIDecision BilliardAI::CalculatePositioningShot(const std::vector<const Ball*>& myBalls) {
    const Vec2 cue = CueBallPosition();
    const Ball* chosen = nullptr;
    // Potentials start at 50, so a starting value of 0 lets the first reachable ball through.
    // After that only a strictly better one replaces it.
    float best = 0, angle = 0, power = 0;
    for (const Ball* ball : myBalls) {
        const Vec2 at = ToVector2(ball->Position());
        if (!IsCueBallPathClear(cue, at, ball)) continue;
        const float potential = EvaluateBallRepositioningPotential(*ball);
        if (potential > best) {
            best = potential;
            chosen = ball;
            angle = StrokeAngle(Unit(at - cue));
            // Drawn anew whenever a better ball is found, so the order of the balls affects how
            // many random numbers are used up.
            power = RandomRange(0.36f, 0.48f);
        }
    }
    if (!chosen) return CalculateBasicSafetyShot();
    return CreateSimpleDecision(angle, power, {}, SlightDraw, IndexOf(*chosen), true);
}

float BilliardAI::EvaluateBallRepositioningPotential(const Ball& ball) const {
    const Vec2 at = ToVector2(ball.Position());
    const bool nearPocket = std::ranges::any_of(
        _physics.Pockets, [&](const auto& pocket) { return Distance(ToVector2(pocket->Entity.Position), at) < 2.5f; });
    // A ball within 2.5 of a pocket starts at 80, others at 50. Being far out on both axes adds
    // 25, and being very close to either limit adds 15. A ball at (2.9, 6) away from pockets gets
    // 50 + 25 + 15 = 90.
    float potential = nearPocket ? 80 : 50;
    if (std::fabs(at.Y) > 5.698f && std::fabs(at.X) > 2.34f) potential += 25;
    if (std::fabs(at.Y) > 6.698f || std::fabs(at.X) > 2.84f) potential += 15;
    return potential;
}

// Looks for the nearest own ball with a clear path, then for the first reachable ball of any kind
// in list order, this time without comparing distances.
AIDecision BilliardAI::CalculateBasicSafetyShot() {
    const Vec2 cue = CueBallPosition();
    const Ball* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const Ball* ball : GetMyBalls()) {
        const Vec2 at = ToVector2(ball->Position());
        if (!IsCueBallPathClear(cue, at, ball)) continue;
        if (const float distance = Distance(cue, at); distance < nearestDistance) {
            nearestDistance = distance;
            nearest = ball;
        }
    }
    if (nearest)
        return CreateSimpleDecision(StrokeAngle(Unit(ToVector2(nearest->Position()) - cue)), SafeShotPower, {}, Draw,
                                    IndexOf(*nearest), true);
    for (const auto& ball : _physics.ColoredBalls) {
        const Vec2 at = ToVector2(ball->Position());
        if (!ball->Pocketed && IsCueBallPathClear(cue, at, ball.get()))
            return CreateSimpleDecision(StrokeAngle(Unit(at - cue)), SafeShotPower, {}, MoreDraw, IndexOf(*ball), true);
    }
    // Nothing can be reached directly, so the stroke goes out at angle 0 and names ball 0.
    return CreateSimpleDecision(0, SafeShotPower, {}, {}, 0, true);
}

AIDecision BilliardAI::CalculateEightBallPositioningShot(const Ball& eightBall) {
    const Vec2 cue = CueBallPosition(), at = ToVector2(eightBall.Position());
    if (!IsCueBallPathClear(cue, at, &eightBall)) return CalculateBasicSafetyShot();
    const float power = RandomRange(0.32f, 0.44f);
    return CreateSimpleDecision(StrokeAngle(Unit(at - cue)), power, {}, Draw, IndexOf(eightBall), true);
}

AIDecision BilliardAI::CalculateCalledBallSafetyShot(const Ball& targetBall) {
    const Vec2 cue = CueBallPosition(), at = ToVector2(targetBall.Position());
    const Vec2 dir = Unit(at - cue);
    float power = SafeShotPower;
    // The eight keeps SafeShotPower unless pool points are in play. For others power follows the
    // way to the ball and on to the rail: a total of 2.4 gives 0.15 + 0.45 = 0.6. Totals up to 1.6
    // stay at 0.55, and those from 2.88 on at 0.63.
    if (targetBall.Type != BilliardPhysics::EightBallType || _in.poolPoints)
        power = std::clamp((Distance(cue, at) + DistanceToRailInDirection(at, dir)) * 0.0625f + 0.45f, 0.55f, 0.63f);
    return CreateSimpleDecision(StrokeAngle(dir), power, {}, Draw, IndexOf(targetBall), true);
}

// Scores the centre of each grid cell and keeps the best. The result only places the cue ball:
// power is 0 and the cue keeps its current angle.
std::optional<AIDecision> BilliardAI::CalculateOptimalCueBallPlacement(const std::vector<const Ball*>& myBalls) {
    if (myBalls.empty()) return std::nullopt;
    constexpr float CellX = (TableRight - TableLeft) / CuePlacementGridSize;
    constexpr float CellY = (TableTop - TableBottom) / CuePlacementGridSize;
    float best = std::numeric_limits<float>::lowest();
    int bestIndex = -1;
    Vec2 bestCell;
    for (int i = 0; i < CuePlacementGridSize; ++i) {
        for (int j = 0; j < CuePlacementGridSize; ++j) {
            const Vec2 cell = {TableLeft + (static_cast<float>(i) + 0.5f) * CellX,
                               TableBottom + (static_cast<float>(j) + 0.5f) * CellY};
            // After a break foul only cells at or below the kitchen line are allowed.
            if (_in.isBreakFoul && cell.Y > KitchenLine) continue;
            if (!IsValidCueBallPosition(cell)) continue;
            int index = -1;
            const float score = EvaluateCueBallPosition(cell, myBalls, index);
            if (score > best) {
                best = score;
                bestIndex = index;
                bestCell = cell;
            }
        }
    }
    // A spot must score above zero to be worth taking. A cut of 30 with the ball 6 away and the
    // pocket 7 beyond gives 100 - 36 - 36 - 28 = 0 and is refused, and the caller goes on to its
    // next kind of shot.
    if (best <= 0 || bestIndex < 0) return std::nullopt;
    return AIDecision{.TargetBallIndex = bestIndex,
                      .TargetPocketIndex = -1,
                      .FinalAngle = _in.currentCueAngle,
                      .FinalPower = 0,
                      .OptimalCueBallPosition = ToPhysicsVector(bestCell)};
}

bool BilliardAI::IsValidCueBallPosition(Vec2 position) const {
    // Keeps the centre one and a half radii inside the rails. Testing absolute values against the
    // right and top limits alone relies on the table being centred on the origin.
    constexpr float LimitX = TableRight - 1.5f * BallRadius, LimitY = TableTop - 1.5f * BallRadius;
    if (std::fabs(position.X) > LimitX || std::fabs(position.Y) > LimitY) return false;
    return std::ranges::none_of(_physics.ColoredBalls, [&](const auto& ball) {
        return !ball->Pocketed && Distance(ToVector2(ball->Position()), position) < CuePlacementMinClearance;
    });
}

// Rates a spot by its single best direct pot. If no pot is possible it returns the lowest float
// and leaves the index at -1, which the caller checks.
float BilliardAI::EvaluateCueBallPosition(Vec2 cueBallPos, const std::vector<const Ball*>& targetBalls,
                                          int& bestTargetBallIndex) const {
    bestTargetBallIndex = -1;
    float best = std::numeric_limits<float>::lowest();
    for (const Ball* ball : targetBalls) {
        const Vec2 at = ToVector2(ball->Position());
        const float distance = Distance(cueBallPos, at);
        for (const int pocketIndex : PocketRange()) {
            const Vec2 pocket = PocketPosition(pocketIndex);
            const Vec2 dir = Unit(pocket - at);
            const Vec2 ghost = at - dir * BallDiameter;
            if (!IsGhostBallPositionClear(ghost, ball)) continue;
            const float cut = AngleBetween(dir, Unit(at - cueBallPos));
            if (cut > MaxAcceptableCutAngle) continue;
            if (!IsCueBallPathClear(cueBallPos, ghost, ball) || !IsTargetBallPathClear(at, pocket, ball)) continue;
            // A cut of 10 with the ball 2 away and the pocket 3 beyond gives 100 - 12 - 12 - 12 =
            // 64. The bonuses for a cut under 15 and a distance under 2.5 raise it to 114.
            float score = 100 - 1.2f * cut - 6 * distance - 4 * Distance(at, pocket);
            if (cut < 15)
                score += 30;
            else if (cut < 30)
                score += 15;
            if (distance < 2.5f) score += 20;
            if (score > best) {
                best = score;
                bestTargetBallIndex = IndexOf(*ball);
            }
        }
    }
    return best;
}

}  // namespace pelmix::billiard
