// The robot's inputs, ball queries, path tests, the direct pot and the shot score.
#include "games/billiard/robot/billiard_ai.h"

#include <algorithm>
#include <limits>

namespace pelmix::billiard {

using namespace robot;

// Builds a new table and carries over positions and pocketed flags, so that strikes tried on the
// copy leave the source as it was. The caller owns the result.
std::unique_ptr<BilliardPhysics> CopyTable(const BilliardPhysics& table) {
    auto copy = std::make_unique<BilliardPhysics>();
    const auto place = [](Ball& to, const Ball& from) {
        to.Entity.Position = from.Position();
        // The copy starts at rest, whatever speed the source ball has.
        to.Entity.Velocity = {};
        BilliardPhysics::SetPocketed(to, from.Pocketed);
    };
    place(*copy->CueBall, *table.CueBall);
    // Balls are paired by index, which relies on both tables holding them in the same order; the
    // shorter list sets the limit.
    for (std::size_t i = 0; i < table.ColoredBalls.size() && i < copy->ColoredBalls.size(); ++i)
        place(*copy->ColoredBalls[i], *table.ColoredBalls[i]);
    return copy;
}

// Records a float position and a reach for each body, used by SweepIsClear to pass over distant
// ones. They are taken once, so the table's bodies must stay where they are while this object
// searches.
BilliardAI::BilliardAI(const BilliardPhysics& table, Inputs inputs, uint64_t seed, std::function<bool()> outOfTime)
    : _physics(table), _in(inputs), _rng(seed), _outOfTime(std::move(outOfTime)) {
    for (const simphys::Entity* body : _physics.SimulationSpace.Entities()) {
        Body& info = _bodies[body];
        info.X = body->Position.X.ToFloat();
        info.Y = body->Position.Y.ToFloat();
        if (body->Kind() == simphys::Shape::Circle) {
            info.Reach = static_cast<const simphys::Circle*>(body)->Radius.ToFloat();
        } else {
            const auto* box = static_cast<const simphys::Rectangle*>(body);
            // Half the diagonal encloses the rectangle however it is turned: 6 by 8 gives 5. A
            // smaller reach could make the quick test skip a cushion that the exact test would
            // hit.
            info.Reach = std::hypot(box->Width.ToFloat(), box->Height.ToFloat()) / 2;
        }
    }
    // Pockets and object balls are marked by the address of their entity, after the loop above has
    // filled in the shapes. The sweeps' ignore conditions depend on these marks.
    for (std::size_t i = 0; i < _physics.Pockets.size(); ++i) _bodies[&_physics.Pockets[i]->Entity].IsPocket = true;
    for (std::size_t i = 0; i < _physics.ColoredBalls.size(); ++i)
        _bodies[&_physics.ColoredBalls[i]->Entity].Ball = static_cast<int>(i);
}

// ---- Conversions and queries

Vec2 BilliardAI::ToVector2(const Vector2& v) {
    // One scene unit is 100 table units. The search works in scene floats, and the exact cast in
    // table decimals.
    return {v.X.ToFloat() / 100, v.Y.ToFloat() / 100};
}

// The product is formed in float before it becomes a Decimal, so a position sent through both
// conversions need not come back bit for bit.
Vector2 BilliardAI::ToPhysicsVector(Vec2 v) {
    return {Decimal::FromFloat(v.X * 100), Decimal::FromFloat(v.Y * 100)};
}

Vec2 BilliardAI::CueBallPosition() const {
    return ToVector2(_physics.CueBall->Position());
}

// A negative index turns into a huge unsigned value, so at() throws for it just as for one past
// the end.
Vec2 BilliardAI::PocketPosition(int pocketIndex) const {
    return ToVector2(_physics.Pockets.at(static_cast<std::size_t>(pocketIndex))->Entity.Position);
}

const Ball& BilliardAI::BallAt(int index) const {
    return *_physics.ColoredBalls.at(static_cast<std::size_t>(index));
}

int BilliardAI::IndexOf(const Ball& ball) const {
    return _physics.IndexOf(ball);
}

std::vector<int> BilliardAI::PocketRange() const {
    if (_in.selectedPocketIndex) {
        // A called pocket that the table lacks fails here, before any search.
        PocketPosition(*_in.selectedPocketIndex);
        return {*_in.selectedPocketIndex};
    }
    // With no called pocket, every pocket index from 0 up is offered.
    std::vector<int> all(_physics.Pockets.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    return all;
}

// In pool points every ball still on the table counts, the eight included. On an open table,
// player type -1, all but the eight count; otherwise the player's own type does. Once a group is
// cleared the list is empty, as the eight is not added.
std::vector<const Ball*> BilliardAI::GetMyBalls() const {
    std::vector<const Ball*> mine;
    for (const auto& ball : _physics.ColoredBalls) {
        if (ball->Pocketed) continue;
        if (_in.poolPoints || (_in.playerType == -1 && ball->Type != BilliardPhysics::EightBallType) ||
            (_in.playerType != -1 && ball->Type == _in.playerType))
            mine.push_back(ball.get());
    }
    return mine;
}

// May return a pocketed ball, or null when no ball matches, so callers must check both.
const Ball* BilliardAI::GetBall(int number) const {
    const auto& balls = _physics.ColoredBalls;
    if (number == 8) {
        for (const auto& ball : balls)
            if (ball->Type == BilliardPhysics::EightBallType) return ball.get();
        return nullptr;
    }
    // Tries the slot that the table's usual order gives, so number 9 looks at index 8. If the list
    // is too short or the slot holds the eight, the search by Number below decides.
    if (number >= 1 && number <= 15 && static_cast<int>(balls.size()) >= number &&
        balls[number - 1]->Type != BilliardPhysics::EightBallType)
        return balls[number - 1].get();
    for (const auto& ball : balls)
        if (ball->Number == number && ball->Type != BilliardPhysics::EightBallType) return ball.get();
    return nullptr;
}

bool BilliardAI::IsPocketBody(const simphys::Entity& body) const {
    return BodyOf(body).IsPocket;
}

int BilliardAI::ColouredIndexOf(const simphys::Entity& body) const {
    return BodyOf(body).Ball;
}

// ---- Path tests

bool BilliardAI::SweepIsClear(Vec2 from, Vec2 to, const simphys::IgnoreCondition& ignore) const {
    // Two equal points give a length of 0, which the other overload counts as clear.
    return SweepIsClear(from, Unit(to - from), Distance(from, to), ignore);
}

bool BilliardAI::SweepIsClear(Vec2 from, Vec2 direction, float length, const simphys::IgnoreCondition& ignore) const {
    // The deadline is checked at every sweep, even a trivial one, and the exception ends the whole
    // search from any depth. An empty function means no limit.
    if (_outOfTime && _outOfTime()) throw RobotOutOfTime();
    if (direction.LengthSquared() == 0 || length <= 0.00001f) return true;
    const Vector2 unit = {Decimal::FromFloat(direction.X), Decimal::FromFloat(direction.Y)};
    Vector2 origin = ToPhysicsVector(from);
    Decimal reach = Decimal::FromFloat(length * 100);
    const Vec2 to = from + direction * length;
    // A ball on the centre line touches the cushion, and the cast could report that contact as an
    // obstacle. The start moves forward and the reach shrinks by the same amount, so the far end
    // stays in place.
    if (IsOnBallCentreLine(from)) {
        origin = origin + unit * RailContactTrim;
        reach = reach - RailContactTrim;
    }
    // At the far end only the reach is shortened, so the sweep stops just before it touches the
    // cushion.
    if (IsOnBallCentreLine(to)) reach = reach - RailContactTrim;
    // On a very short way the trims can use up the whole length, and then nothing is left to meet.
    if (reach <= Decimal()) return true;
    // A body that lies well away from the swept segment cannot be met: it is passed over before the exact test,
    // which decides alone for every body near enough.
    const Vec2 start = {origin.X.ToFloat(), origin.Y.ToFloat()};
    const Vec2 end = start + direction * reach.ToFloat();
    constexpr float Margin = 1;
    // The extra table unit covers the rounding of the float test, so that a body the exact cast
    // might meet is not passed over.
    const float swept = BallRadiusPhysics.ToFloat() + Margin;
    std::optional<simphys::CircleCastHit> hit;
    // The condition returns true for bodies to leave out, with the cheap distance test ahead of
    // the caller's own. A hit means blocked, hence the negation.
    return !_physics.SimulationSpace.CircleCast(
        origin, BallRadiusPhysics, unit, reach, hit, [&](const simphys::Entity& body) {
            const Body& info = BodyOf(body);
            return PointToLineDistance({info.X, info.Y}, start, end) > info.Reach + swept || ignore(body);
        });
}

// The limit is a little under one diameter, so a ball just touching the ghost position does not
// spoil the shot, while a real overlap does.
bool BilliardAI::IsGhostBallPositionClear(Vec2 ghostPos, const Ball* targetBall) const {
    return std::ranges::none_of(_physics.ColoredBalls, [&](const auto& ball) {
        return ball.get() != targetBall && !ball->Pocketed &&
               Distance(ToVector2(ball->Position()), ghostPos) < 0.95f * BallDiameter;
    });
}

// With a null targetBall no object ball is exempt, as for a cue ball on its way to a cushion.
// Pocketed balls and pockets never block; cushions do.
bool BilliardAI::IsCueBallPathClear(Vec2 from, Vec2 to, const Ball* targetBall) const {
    const simphys::Entity* cue = &_physics.CueBall->Entity;
    const simphys::Entity* target = targetBall ? &targetBall->Entity : nullptr;
    return SweepIsClear(from, to, [&](const simphys::Entity& body) {
        if (&body == cue || &body == target || IsPocketBody(body)) return true;
        const int index = ColouredIndexOf(body);
        return index >= 0 && _physics.ColoredBalls[index]->Pocketed;
    });
}

// Leaves out the balls and the pockets, so that what remains to block is the cushions. The sweep
// has the ball's full width, so a line passing too close to a cushion fails too.
bool BilliardAI::IsPathFreeFromRails(Vec2 from, Vec2 to) const {
    const simphys::Entity* cue = &_physics.CueBall->Entity;
    return SweepIsClear(from, to, [&](const simphys::Entity& body) {
        return &body == cue || IsPocketBody(body) || ColouredIndexOf(body) >= 0;
    });
}

// Tests centres against a lane 1.1 diameters to either side. Balls level with the first or last
// radius of the way are not counted: on a way of 5 diameters, those between 0.5 and 4.5 are.
bool BilliardAI::IsTargetBallPathClear(Vec2 targetPos, Vec2 pocketPos, const Ball* targetBall) const {
    const Vec2 d = Unit(pocketPos - targetPos);
    const float reach = Distance(targetPos, pocketPos) - BallRadius;
    for (const auto& ball : _physics.ColoredBalls) {
        if (ball.get() == targetBall || ball->Pocketed) continue;
        const Vec2 at = ToVector2(ball->Position());
        if (PointToLineDistance(at, targetPos, pocketPos) >= 1.1f * BallDiameter) continue;
        const float along = Dot(d, at - targetPos);
        if (along > BallRadius && along < reach) return false;
    }
    return true;
}

bool BilliardAI::IsGhostBallPositionValid(Vec2 ghostBallPos, RailSide railSide, float safetyMargin) {
    // Beyond the centre lines a ball would overlap a cushion, so no cue ball can stand there.
    if (std::fabs(ghostBallPos.Y) > CentreLineY || std::fabs(ghostBallPos.X) > CentreLineX) return false;
    // Without a side the distance is the largest float, so the margin test passes.
    const float toRail =
        railSide == RailSide::None ? std::numeric_limits<float>::max() : GetDistanceToRailEdge(ghostBallPos, railSide);
    return toRail >= safetyMargin;
}

bool BilliardAI::IsAlongRailPathClear(Vec2 from, Vec2 to, const Ball* excludeBall, RailSide railSide) const {
    const Vec2 dir = Unit(to - from);
    const float reach = Distance(from, to) + BallDiameter;
    // Leaves the distance along the way in along for the caller. The lane begins one diameter
    // behind the start and ends one past the goal.
    const auto inLane = [&](Vec2 at, float& along) {
        along = Dot(dir, at - from);
        if (along < -BallDiameter || along > reach) return false;
        return Distance(at, from + dir * along) < 1.15f * BallDiameter;
    };
    for (const auto& ball : _physics.ColoredBalls) {
        if (ball.get() == excludeBall || ball->Pocketed) continue;
        const Vec2 at = ToVector2(ball->Position());
        float along = 0;
        if (!inLane(at, along)) continue;
        // A ball frozen on the same rail farther along is rolled past.
        if (std::fabs(along) > 0.9f * BallDiameter && GetNearestRailSide(at, 0.339f) == railSide) continue;
        return false;
    }
    float along = 0;
    // The cue ball has no exemption for lying on the same rail: if it is in the lane, the way is
    // closed.
    return !inLane(CueBallPosition(), along);
}

// ---- The direct pot and its score

std::optional<ShotOption> BilliardAI::AnalyzeSingleShot(Vec2 cueBallPos, const Ball& targetBall, Vec2 targetPos,
                                                        int pocketIndex, Vec2 pocketPos) {
    // The ghost is the spot from which the cue ball drives the target straight at the pocket, one
    // diameter behind it. The crowding and angle tests come before the sweeps because they cost
    // less.
    const Vec2 d = Unit(pocketPos - targetPos);
    const Vec2 ghost = targetPos - d * BallDiameter;
    if (!IsGhostBallPositionClear(ghost, &targetBall)) return std::nullopt;
    const float angle = StrokeAngle(Unit(ghost - cueBallPos));
    const float cut = AngleBetween(Unit(targetPos - cueBallPos), d);
    if (cut > MaxAcceptableCutAngle) return std::nullopt;
    if (!IsCueBallPathClear(cueBallPos, ghost, &targetBall) ||
        !IsTargetBallPathClear(targetPos, pocketPos, &targetBall) || !IsPathFreeFromRails(targetPos, pocketPos))
        return std::nullopt;
    ShotOption shot{.TargetBall = &targetBall,
                    .TargetPocket = pocketIndex,
                    .ContactPoint = ghost,
                    .Angle = angle,
                    .CutAngle = cut,
                    .Distance = Distance(cueBallPos, ghost),
                    .DistanceToPocket = Distance(targetPos, pocketPos),
                    .IsValid = true};
    // The power has to be set before the scoring, since the safety and position scores both
    // predict the cue ball's rest from it.
    shot.Power = CalculatePrecisePower(shot.Distance, shot.DistanceToPocket, cut, pocketIndex);
    CalculateShotScore(shot);
    return shot;
}

float BilliardAI::CalculatePrecisePower(float distToContact, float distToPocket, float cutAngle, int pocketIndex) {
    // Distances of 2 and 2.5 give 0.65, and a cut of 30 raises that to 0.6825. Cuts from 10 to 20
    // leave it unchanged.
    float p = (distToContact + distToPocket) / 18 + 0.4f;
    if (cutAngle > 62)
        p *= 1.2f;
    else if (cutAngle > 35)
        p *= 1.12f;
    else if (cutAngle > 20)
        p *= 1.05f;
    else if (cutAngle < 10)
        p *= 0.92f;
    if (pocketIndex == 0 || pocketIndex == 3) p *= 0.95f;
    // The floor is applied after all the factors, so the reductions for thin angles or pocket
    // cannot leave too little for the way to the pocket: at 2.5 it is about 0.49.
    p = std::max(p, distToPocket / 22 + 0.38f);
    return std::clamp(p, MinShotPower, 0.792f);
}

void BilliardAI::CalculateShotScore(ShotOption& shot) {
    shot.DirectnessScore = CalculateDirectnessScore(shot.CutAngle);
    shot.ProximityScore = CalculateProximityScore(shot.Distance, shot.DistanceToPocket);
    shot.SafetyScore = CalculateSafetyScore(shot);
    shot.PositionScore = CalculatePositionScore(shot, GetMyBalls());
    // The weights add up to 1: parts of 90, 60, 100 and 50 give 36 + 12 + 25 + 7.5 = 80.5.
    // Directness can reach 125, so with the bonus for a short, nearly straight pot the total can
    // reach 125 as well.
    shot.FinalScore = 0.4f * shot.DirectnessScore + 0.2f * shot.ProximityScore + 0.25f * shot.SafetyScore +
                      0.15f * shot.PositionScore;
    if (shot.CutAngle < 15 && shot.Distance < 3 && shot.DistanceToPocket < 4) shot.FinalScore += 15;
}

// The steps make straight pots stand out: a cut of 5 scores 118 and one of 10 scores 101, while 70
// falls below zero and is clamped to 0.
float BilliardAI::CalculateDirectnessScore(float cutAngle) {
    float score = 100 - 1.4f * cutAngle;
    if (cutAngle < 8)
        score += 25;
    else if (cutAngle < 15)
        score += 15;
    else if (cutAngle < 25)
        score += 8;
    else if (cutAngle > 62)
        score -= 20;
    return std::clamp(score, 0.0f, 125.0f);
}

float BilliardAI::CalculateProximityScore(float distanceToTarget, float distanceToPocket) {
    // The sum is clamped, not its two parts, so a very distant ball can pull down a good pocket
    // distance. Distances of 3 and 4 give 24.5 + 44.2 = 68.7.
    return std::clamp((100 - 10 * distanceToTarget) * 0.35f + (100 - 8 * distanceToPocket) * 0.65f, 0.0f, 100.0f);
}

Vec2 BilliardAI::PredictCueBallAfterShot(Vec2 cueBallPos, Vec2 targetPos, float cutAngle, float power) {
    const Vec2 d = Unit(targetPos - cueBallPos);
    // A nearly full hit is taken to carry the cue ball on in its own direction, by twice the
    // power.
    if (cutAngle < 12) return targetPos + d * (power * 2);
    const float t = std::clamp(cutAngle / 60, 0.0f, 1.0f);
    // The direction turns from the line of aim towards its perpendicular and is fully there at a
    // cut of 60. At 30 it is halfway and, with power 0.6, the run is 1.8 * 0.85 = 1.53.
    const Vec2 v = Unit(d + (Vec2{-d.Y, d.X} - d) * t);
    return targetPos + v * (3 * power * (1 - 0.3f * t));
}

float BilliardAI::CalculateSafetyScore(const ShotOption& shot) const {
    const Ball& target = *shot.TargetBall;
    const bool targetIsEight = target.Type == BilliardPhysics::EightBallType;
    // Going for the eight while the player's own group still has balls on the table is worth no
    // safety at all.
    if (targetIsEight && _in.playerType != -1 && std::ranges::any_of(GetMyBalls(), [](const Ball* ball) {
            return ball->Type != BilliardPhysics::EightBallType;
        }))
        return 0;
    const Vec2 targetPos = ToVector2(target.Position());
    const Vec2 after = PredictCueBallAfterShot(CueBallPosition(), targetPos, shot.CutAngle, shot.Power);
    float score = 100;
    for (const auto& pocket : _physics.Pockets)
        if (Distance(ToVector2(pocket->Entity.Position), after) < 0.6f) score -= 50;
    const Ball* eight = GetBall(8);
    // The eight counts against the shot when it lies near the target's line to the pocket. One
    // pocket near the cue ball's predicted rest and this together make -10, which is raised to 0.
    if (!_in.poolPoints && eight && !eight->Pocketed && !targetIsEight &&
        PointToLineDistance(ToVector2(eight->Position()), targetPos, PocketPosition(shot.TargetPocket)) < 1.13f)
        score -= 60;
    return std::max(score, 0.0f);
}

float BilliardAI::CalculatePositionScore(const ShotOption& shot, const std::vector<const Ball*>& remainingBalls) const {
    // The list can include the target itself, so fewer than two balls leaves no next shot to plan,
    // and a fixed middling value stands in.
    if (remainingBalls.size() < 2) return 60;
    const Vec2 after =
        PredictCueBallAfterShot(CueBallPosition(), ToVector2(shot.TargetBall->Position()), shot.CutAngle, shot.Power);
    float best = 0;
    for (const Ball* ball : remainingBalls) {
        if (ball == shot.TargetBall) continue;
        const Vec2 at = ToVector2(ball->Position());
        if (Distance(at, after) >= 6) continue;
        for (const auto& pocket : _physics.Pockets) {
            const Vec2 ghost = at - Unit(ToVector2(pocket->Entity.Position) - at) * BallDiameter;
            // Judges the next shot by how near the cue ball comes to its ghost position, over all
            // pockets: 2.5 away gives 70. The best single chance counts, and with no ball within 6
            // the score stays 0.
            best = std::max(best, std::clamp(100 - 12 * Distance(after, ghost), 0.0f, 100.0f));
        }
    }
    return best;
}

}  // namespace pelmix::billiard
