// Cushion shots: the object ball off one cushion or two, and the cue ball off one cushion onto the object ball. Every
// test is a pure function of the positions, so the cheap angle and distance limits run before the sweeps; that
// changes no result, only what the search costs.
#include <algorithm>

#include "games/billiard/robot/billiard_ai.h"

namespace pelmix::billiard {

using namespace robot;

namespace {

// The one-cushion frame: the object ball T leaves along h for the bank point B, the cue ball C meets it at G.
struct Bank {
    Vec2 H, Ghost;
    // ReflectionError is the angle between the rebound off B and the line from B to the pocket, so
    // 0 is a perfect bank. Total adds up the cue ball's way to G and both legs of the object ball.
    float ReflectionError, Cut, Total;
};

// The ghost lies one ball diameter behind the object ball on the far side from the bank point,
// where the cue ball's centre is at contact. Cut is measured from the line between the two ball
// centres, not from the line to the ghost. No sweep runs here, so a frame can be built for every
// candidate point.
Bank BankOf(Vec2 cue, Vec2 ball, Vec2 bank, Vec2 pocket) {
    const Vec2 h = Unit(bank - ball);
    const Vec2 ghost = ball - h * BallDiameter;
    return {h, ghost, AngleBetween(CalculateReflectionDirection(h, bank), Unit(pocket - bank)),
            AngleBetween(h, Unit(ball - cue)), Distance(cue, ghost) + Distance(ball, bank) + Distance(bank, pocket)};
}

// What a one-cushion bank of the object ball comes to, for a shot's own limits and score.
struct BankTry {
    // A reference, not a copy: BankCandidate and the path tests identify the ball by its address
    // on the table.
    const Ball& Target;
    Vec2 Cue, Object, Point, Pocket;
    Bank Frame;
};
// A bank that a shot takes: its score and the power to play it with.
struct TakenBank {
    // The score may be negative; a judge rejects a bank by returning nothing, not by scoring it
    // low.
    float Score, Power;
};

}  // namespace

// Tries every listed ball with every pocket that PocketRange allows. The score falls with both
// errors: a cut of 30 and a deviation of 10 give 35 - 15 - 10 = 10.
std::vector<ShotOption> BilliardAI::AnalyzeBankShots(const std::vector<const Ball*>& targetBalls) {
    std::vector<ShotOption> shots;
    for (const Ball* ball : targetBalls)
        for (const int pocket : PocketRange())
            for (ShotOption& shot : CalledBallBanks(
                     *ball, pocket, 72, [](float cut, float deviation) { return 35 - 0.5f * cut - deviation; }))
                shots.push_back(std::move(shot));
    return shots;
}

// The search shared by the one-cushion shots: points proposes bank points for a ball and a pocket,
// and judge either drops the bank or gives its score and power. Since this template's body is in a
// source file, its callers must be here too, or they find no instantiation to link with.
template <class Points, class Judge>
std::vector<ShotOption> BilliardAI::OneCushionBanks(const std::vector<const Ball*>& balls,
                                                    const std::vector<int>& pockets, Points points, Judge judge) {
    // Shots are collected in the order of balls, pockets and points, without sorting by score.
    std::vector<ShotOption> shots;
    const Vec2 cue = CueBallPosition();
    for (const Ball* target : balls) {
        const Vec2 ball = ToVector2(target->Position());
        for (const int pocketIndex : pockets) {
            const Vec2 pocket = PocketPosition(pocketIndex);
            for (const Vec2 point : points(ball, pocket)) {
                const BankTry bank{*target, cue, ball, point, pocket, BankOf(cue, ball, point, pocket)};
                // The distance handed over with a shot covers the object ball's two legs; the cue
                // ball's way to the ghost is left out, although Frame.Total includes it.
                if (const std::optional<TakenBank> taken = judge(bank))
                    shots.push_back(BankCandidate(*target, pocketIndex, bank.Frame.Ghost, cue, bank.Frame.Cut,
                                                  Distance(ball, point) + Distance(point, pocket), taken->Power,
                                                  taken->Score));
            }
        }
    }
    return shots;
}

std::vector<ShotOption> BilliardAI::AnalyzeImprovedBankShots(const std::vector<const Ball*>& targetBalls) {
    return OneCushionBanks(
        targetBalls, PocketRange(),
        [&](Vec2 ball, Vec2 pocket) { return CalculateImprovedBankShotOptions(ball, pocket); },
        [&](const BankTry& t) -> std::optional<TakenBank> {
            const Bank& bank = t.Frame;
            // Two comparisons on numbers already at hand, placed before the sweeps below, which
            // walk the bodies on the table.
            if (bank.ReflectionError > 38 || bank.Cut > 75) return std::nullopt;
            // The target is left out of the cue ball's sweep because the ghost position touches
            // it, and it would otherwise block its own shot.
            if (!IsCueBallPathClear(t.Cue, bank.Ghost, &t.Target) || !IsPathFreeFromRails(t.Object, t.Point))
                return std::nullopt;
            // A cut of 40 with a reflection error of 10 scores 40 - 18 - 8 = 14, or 29 when the
            // bank point lies in the pocket's funnel.
            float score = 40 - 0.45f * bank.Cut - 0.8f * bank.ReflectionError;
            if (IsBankPointInPocketFunnel(t.Point, t.Pocket)) score += 15;
            // The power grows with the whole way and meets its cap early: a Total of 4 gives 0.82,
            // and from about 4.13 on the result is 0.828.
            return TakenBank{score, std::clamp(bank.Total / 16 + 0.57f, MinShotPower, 0.828f)};
        });
}

std::vector<ShotOption> BilliardAI::AnalyzeEnhancedBankShotsAlongRail(const std::vector<const Ball*>& targetBalls) {
    std::vector<ShotOption> shots;
    for (const Ball* target : targetBalls) {
        // The side is settled once per ball, and a ball with no nearby side gets no shots from
        // this search.
        const RailSide side = GetNearestRailSide(ToVector2(target->Position()), 0.565f);
        if (side == RailSide::None) continue;
        const float railDistance = GetDistanceToRail(ToVector2(target->Position()), side);
        // The search is called with one ball at a time because both lambdas depend on that ball's
        // own side.
        std::ranges::move(
            OneCushionBanks(
                {target}, PocketRange(),
                [&](Vec2 ball, Vec2 pocket) { return GenerateRailBankPointsAlongRail(ball, side, pocket); },
                [&](const BankTry& t) -> std::optional<TakenBank> {
                    const Bank& bank = t.Frame;
                    // Compares the ball's departure with the rail's direction. Between unit
                    // vectors, 0.65 is an angle of about 49 degrees and 0.85 one of about 32.
                    const float align = Dot(bank.H, GetRailDirection(side, t.Object, t.Point));
                    if (align < 0.65f || bank.ReflectionError > 45 || bank.Cut > 75) return std::nullopt;
                    if (!WillPathStayAlongRail(t.Object, t.Point, side, BallRadius)) return std::nullopt;
                    if (!IsCueBallPathClear(t.Cue, bank.Ghost, &t.Target)) return std::nullopt;
                    // The length term is centred on 10, so a shorter bank gains and a longer one
                    // loses. A cut of 30, an error of 10 and a Total of 14 give 75 - 12 - 7 - 1 =
                    // 55; a close alignment and the cut below 40 then lift it to 95, and a ball
                    // very near the rail to 115.
                    float score = 75 - 0.4f * bank.Cut - 0.7f * bank.ReflectionError - 0.25f * (bank.Total - 10);
                    if (align > 0.85f) score += 25;
                    if (bank.Cut < 40) score += 15;
                    if (railDistance < 0.2712f) score += 20;
                    return TakenBank{score, std::clamp(bank.Total / 17 + 0.54f, MinShotPower, 0.828f)};
                }),
            std::back_inserter(shots));
    }
    return shots;
}

// Serves both the search over all pockets and the one for a single pocket, so a change to the
// limits or the score reaches both.
std::vector<ShotOption> BilliardAI::TargetBallBanks(const std::vector<const Ball*>& balls,
                                                    const std::vector<int>& pockets) {
    return OneCushionBanks(
        balls, pockets, [&](Vec2 ball, Vec2 pocket) { return CalculateDetailedTargetBallBankPoints(ball, pocket); },
        [&](const BankTry& t) -> std::optional<TakenBank> {
            const Bank& bank = t.Frame;
            const float firstLeg = Distance(t.Object, t.Point), secondLeg = Distance(t.Point, t.Pocket);
            // A first leg shorter than one ball diameter is refused along with legs that are too
            // long; these are plain comparisons and precede the path tests.
            if (firstLeg < BallDiameter || firstLeg > 14 || Distance(t.Cue, bank.Ghost) > 15 ||
                bank.ReflectionError > 42 || secondLeg > 14 || bank.Cut > 75)
                return std::nullopt;
            // Both legs are checked against the other object balls first, since that is a simple
            // loop, while the cue ball's test below needs a circle cast.
            if (!IsTargetBallPathClear(t.Object, t.Point, &t.Target) ||
                !IsTargetBallPathClear(t.Point, t.Pocket, &t.Target))
                return std::nullopt;
            if (!IsCueBallPathClear(t.Cue, bank.Ghost, &t.Target)) return std::nullopt;
            // These banks rank low by design of the numbers: a cut of 20, an error of 10 and a
            // Total of 10 leave 24 - 10 - 6.5 - 3.5 = 4.
            const float score = 24 - 0.5f * bank.Cut - 0.65f * bank.ReflectionError - 0.35f * bank.Total;
            return TakenBank{score, std::clamp(bank.Total / 18 + 0.6f, MinShotPower, 0.81f)};
        });
}

std::vector<ShotOption> BilliardAI::AnalyzeTargetBallBankShots(const std::vector<const Ball*>& targetBalls) {
    return TargetBallBanks(targetBalls, PocketRange());
}

// Uses the pocket it is given and does not ask PocketRange, so a called pocket in the inputs does
// not narrow this search.
std::vector<ShotOption> BilliardAI::AnalyzeTargetBallBankShotsForPocket(const Ball& targetBall, int pocketIndex) {
    return TargetBallBanks({&targetBall}, {pocketIndex});
}

// ---- Kicks: the cue ball off a cushion, then straight at the object ball's pot

std::vector<ShotOption> BilliardAI::CueBallBanks(const std::vector<const Ball*>& balls, const std::vector<int>& pockets,
                                                 bool improved) {
    struct Limits {
        float FirstLeg, SecondLeg, Reflection, Cut;
    };
    // The improved search has the tighter limits throughout: for example, a cut of 74 passes in
    // the plain one and fails in the improved one.
    const Limits limits = improved ? Limits{14, 13, 28, 72} : Limits{15, 14, 32, 75};
    std::vector<ShotOption> shots;
    const Vec2 cue = CueBallPosition();
    for (const Ball* target : balls) {
        const Vec2 ball = ToVector2(target->Position());
        // The bank points depend on the cue ball and the object ball alone, so one list per ball
        // serves all pockets.
        const std::vector<Vec2> points =
            improved ? CalculateDetailedKickBankPoints(cue, ball) : CalculateDetailedCueBallBankPoints(cue, ball);
        for (const int pocketIndex : pockets) {
            const Vec2 pocket = PocketPosition(pocketIndex);
            const Vec2 u = Unit(pocket - ball);
            // The ghost follows from the pocket, as in a direct pot; the cushion changes only how
            // the cue ball gets there.
            const Vec2 ghost = ball - u * BallDiameter;
            // The object ball's way to the pocket is the same for every bank point: test it once, when one needs it.
            std::optional<bool> potIsOpen;
            for (const Vec2 point : points) {
                const float firstLeg = Distance(cue, point), secondLeg = Distance(point, ghost);
                if (firstLeg < BallDiameter || firstLeg > limits.FirstLeg || secondLeg > limits.SecondLeg) continue;
                // The cue ball's rebound is compared with the line from the cushion to the ghost.
                // The cut is then taken from that second leg, because it is the direction in which
                // the cue ball arrives.
                const Vec2 rebound = CalculateReflectionDirection(Unit(point - cue), point);
                const float reflection = AngleBetween(rebound, Unit(ghost - point));
                const float cut = AngleBetween(Unit(ghost - point), u);
                if (reflection > limits.Reflection || cut > limits.Cut) continue;
                if (!potIsOpen)
                    potIsOpen = IsTargetBallPathClear(ball, pocket, target) && IsPathFreeFromRails(ball, pocket);
                // A closed way to the pocket rules out the remaining bank points as well, so the
                // loop ends and the next pocket is tried.
                if (!*potIsOpen) break;
                // On the way to the cushion no ball is exempt, so the object ball itself may
                // block. On the second leg it is exempt, because the ghost touches it.
                if (!IsCueBallPathClear(cue, point, nullptr) || !IsCueBallPathClear(point, ghost, target)) continue;
                const float toPocket = Distance(ball, pocket), total = firstLeg + secondLeg + toPocket;
                float score, power;
                if (improved) {
                    // With a cut of 20, a reflection error of 10 and a total of 12 this gives 28 -
                    // 10 - 7 - 4.2 = 6.8, before the funnel's 10. The plain formula below gives
                    // -1.3 for the same kick.
                    score = 28 - 0.5f * cut - 0.7f * reflection - 0.35f * total;
                    if (IsBankPointInPocketFunnel(point, pocket)) score += 10;
                    power = std::clamp(total / 19 + 0.64f, MinShotPower, 0.792f);
                } else {
                    score = 22 - 0.55f * cut - 0.75f * reflection - 0.4f * total;
                    power = std::clamp(total / 20 + 0.62f, MinShotPower, 0.783f);
                }
                // The stroke is aimed at the bank point, while ContactPoint is the ghost behind
                // the cushion contact. Distance therefore sums both cue ball legs and is not the
                // straight line to ContactPoint.
                shots.push_back({.TargetBall = target,
                                 .TargetPocket = pocketIndex,
                                 .ContactPoint = ghost,
                                 .Angle = StrokeAngle(Unit(point - cue)),
                                 .Power = power,
                                 .CutAngle = cut,
                                 .Distance = firstLeg + secondLeg,
                                 .DistanceToPocket = toPocket,
                                 .IsValid = true,
                                 .FinalScore = score});
            }
        }
    }
    return shots;
}

std::vector<ShotOption> BilliardAI::AnalyzeImprovedKickShots(const std::vector<const Ball*>& targetBalls) {
    return CueBallBanks(targetBalls, PocketRange(), true);
}

std::vector<ShotOption> BilliardAI::AnalyzeCueBallBankToOurBall(const std::vector<const Ball*>& targetBalls) {
    return CueBallBanks(targetBalls, PocketRange(), false);
}

std::vector<ShotOption> BilliardAI::AnalyzeCueBallBankShotsForPocket(const Ball& targetBall, int pocketIndex) {
    return CueBallBanks({&targetBall}, {pocketIndex}, false);
}

// ---- Two cushions for the object ball

std::vector<ShotOption> BilliardAI::AnalyzeMultiRailBankShots(const std::vector<const Ball*>& targetBalls) {
    // Limits the whole way, the cue ball's run to the ghost included, in scene units.
    constexpr float MaxMultiRailDistance = 18;
    std::vector<ShotOption> shots;
    const Vec2 cue = CueBallPosition();
    for (const Ball* target : targetBalls) {
        const Vec2 ball = ToVector2(target->Position());
        for (const int pocketIndex : PocketRange()) {
            const Vec2 pocket = PocketPosition(pocketIndex);
            // The pairs of cushion points take no account of ball or pocket, so each pair is tried
            // afresh for every combination, and the angle limits discard those that do not fit.
            for (const auto& [first, second] : CalculateTwoRailBankPaths()) {
                const Vec2 h = Unit(first - ball);
                const Vec2 ghost = ball - h * BallDiameter;
                const Vec2 rebound = CalculateReflectionDirection(h, first);
                if (AngleBetween(rebound, Unit(second - first)) > 35) continue;
                // The second reflection starts from the computed rebound, not from the line
                // between the two points, so an error at the first cushion carries over into this
                // one.
                const float secondError =
                    AngleBetween(CalculateReflectionDirection(rebound, second), Unit(pocket - second));
                if (secondError > 45) continue;
                const float legs = Distance(ball, first) + Distance(first, second) + Distance(second, pocket);
                const float total = Distance(cue, ghost) + legs;
                // Distances and angles are all judged before the path tests, so most of the cost
                // falls on pairs that could work.
                if (total > MaxMultiRailDistance) continue;
                const float cut = AngleBetween(Unit(ball - cue), h);
                if (cut > 70) continue;
                if (!IsTargetBallPathClear(ball, first, target) || !IsCueBallPathClear(cue, ghost, target)) continue;
                // The first cushion's error only filters and does not enter the score. A cut of
                // 20, a second error of 15 and a total of 12 give 25 - 10 - 9 - 3.6 = 2.4; the
                // power, 1.25 before the clamp, becomes 0.855.
                shots.push_back(BankCandidate(*target, pocketIndex, ghost, cue, cut, legs,
                                              std::clamp(total / 20 + 0.65f, MinShotPower, 0.855f),
                                              25 - 0.5f * cut - 0.6f * secondError - 0.3f * total));
            }
        }
    }
    return shots;
}

}  // namespace pelmix::billiard
