// The robot's three questions, how each gathers its candidates and falls back, and how a candidate becomes a stroke
// with the cue's human-like approach.
#include <algorithm>
#include <cmath>
#include <limits>

#include "games/billiard/pool_points.h"
#include "games/billiard/robot/billiard_ai.h"

namespace pelmix::billiard {

using namespace robot;

namespace {

// The highest score; the earliest of equals.
const ShotOption* Best(const std::vector<ShotOption>& shots) {
    // The result points into the caller's vector, so it holds only while that vector lives and
    // doesn't grow. It is null for an empty list. There is no minimum score: a lone candidate with
    // a negative score still wins.
    const ShotOption* best = nullptr;
    for (const ShotOption& shot : shots)
        if (!best || shot.FinalScore > best->FinalScore) best = &shot;
    return best;
}

// Merges one family of candidates into a shared list and weights the family as it goes in. With
// factor 0.85 a score of 60 competes as 51, so families scored on their own scales can be ranked
// together by Best.
void Append(std::vector<ShotOption>& to, std::vector<ShotOption> from, float factor = 1) {
    for (ShotOption& shot : from) {
        shot.FinalScore *= factor;
        to.push_back(std::move(shot));
    }
}

}  // namespace

// ---- Strokes

AIDecision BilliardAI::CalculateBestShot() {
    // The break is settled before anything else, so calls and ball groups play no part in it.
    if (_in.isBreakShot) return CalculateBreakShot();
    std::vector<const Ball*> targets = GetMyBalls();
    // Needs both a called ball and a called pocket. If the called ball is already down, control
    // falls through to the checks below instead of aiming at it.
    if (_in.isProMode && _in.selectedBallIndex && _in.selectedPocketIndex) {
        const Ball& called = BallAt(*_in.selectedBallIndex);
        if (!called.Pocketed) return CalculateShotForSpecificBallAndPocket(called, *_in.selectedPocketIndex);
    }
    // A selected pocket that the branch above didn't use is taken as a call for the eight ball,
    // whichever other balls are still on the table.
    if (_in.selectedPocketIndex) {
        const Ball* eight = GetBall(8);
        if (eight && !eight->Pocketed) return CalculateShotForSpecificBallAndPocket(*eight, *_in.selectedPocketIndex);
    }
    // The eight becomes the target once the player's own list is empty. With playerType -1 it is
    // not substituted, so an empty list goes straight to the safety stroke.
    if (targets.empty() && _in.playerType != -1) {
        const Ball* eight = GetBall(8);
        if (eight && !eight->Pocketed) targets = {eight};
    }
    if (targets.empty()) return CalculateImprovedSafetyShot();

    // These families compete in one pool purely by score. On a tie the family appended earlier
    // wins, because Best keeps the first of equals, so reordering the calls can change the choice.
    std::vector<ShotOption> pool;
    Append(pool, AnalyzeAllPossibleShots(targets));
    Append(pool, AnalyzeImprovedAlternativeContactShots(targets));
    Append(pool, AnalyzeOffsetPocketShots(targets));
    Append(pool, AnalyzeAlongTheRailFunnelShots(targets));
    Append(pool, AnalyzeEnhancedBankShotsAlongRail(targets));
    Append(pool, AnalyzePocketFunnelShots(targets));
    Append(pool, AnalyzeImprovedBankShots(targets));
    Append(pool, AnalyzeCombinationShots(targets));
    if (const ShotOption* best = Best(pool)) return CreateDecisionFromShot(*best);

    // Takes the list by value, which keeps the pointer from Best valid until the decision has been
    // built. An empty list gives nullopt and lets the next family be tried.
    const auto firstOf = [&](std::vector<ShotOption> shots) -> std::optional<AIDecision> {
        if (const ShotOption* best = Best(shots)) return CreateDecisionFromShot(*best);
        return std::nullopt;
    };
    // From here the order is the preference: the first family with any candidate wins, and its
    // score is never compared with later ones. Families further down are not even computed.
    if (auto decision = firstOf(AnalyzeMultiRailBankShots(targets))) return *decision;
    if (auto decision = firstOf(AnalyzeImprovedKickShots(targets))) return *decision;
    // Ball in hand is used only after the pool, the multi-rail banks and the kick shots have all
    // come up empty. The decision returned here places the cue ball and carries no stroke power.
    if (_in.canMoveCue)
        if (auto placement = CalculateOptimalCueBallPlacement(targets)) return *placement;
    if (auto decision = firstOf(AnalyzeKissShots(targets))) return *decision;
    if (auto decision = firstOf(AnalyzeRailKissShots(targets))) return *decision;
    if (auto decision = firstOf(AnalyzeCueBallBankToOurBall(targets))) return *decision;
    if (auto decision = firstOf(AnalyzeTargetBallBankShots(targets))) return *decision;
    return CalculateImprovedSafetyShot();
}

// Aims full at the centre of the closest ball still on the table, without checking the path, and
// plays it at BreakShotPower.
AIDecision BilliardAI::CalculateBreakShot() {
    const Vec2 cue = CueBallPosition();
    const Ball* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const auto& ball : _physics.ColoredBalls) {
        if (ball->Pocketed) continue;
        const float distance = Distance(cue, ToVector2(ball->Position()));
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = ball.get();
        }
    }
    // With no coloured ball left there is no direction to derive, so the stroke goes out at angle
    // 0 with ball index 0.
    if (!nearest) return CreateSimpleDecision(0, BreakShotPower, {}, {}, 0, true);
    return CreateSimpleDecision(StrokeAngle(Unit(ToVector2(nearest->Position()) - cue)), BreakShotPower, {}, {},
                                IndexOf(*nearest), true);
}

// Pairs each ball with each pocket and keeps the pairs that AnalyzeSingleShot accepts. The aim is
// the pocket position itself; OffsetShots covers the shifted aim points.
std::vector<ShotOption> BilliardAI::AnalyzeAllPossibleShots(const std::vector<const Ball*>& targetBalls) {
    std::vector<ShotOption> shots;
    const Vec2 cue = CueBallPosition();
    for (const Ball* ball : targetBalls)
        for (const int pocket : PocketRange())
            if (auto shot = AnalyzeSingleShot(cue, *ball, ToVector2(ball->Position()), pocket, PocketPosition(pocket)))
                shots.push_back(*shot);
    return shots;
}

// Tries shifted aim points around one pocket. Each candidate is still analysed under the same
// pocketIndex, so a called pocket stays the called one even though the aim differs.
std::vector<ShotOption> BilliardAI::OffsetShots(const Ball& ball, int pocketIndex) {
    std::vector<ShotOption> shots;
    const Vec2 cue = CueBallPosition(), at = ToVector2(ball.Position());
    for (const Vec2 point : GeneratePocketOffsetPoints(PocketPosition(pocketIndex), at))
        if (auto shot = AnalyzeSingleShot(cue, ball, at, pocketIndex, point)) shots.push_back(*shot);
    return shots;
}

// Builds shots where the called ball goes to a rail first and then to the pocket. The geometry is
// shared by the callers; maxCut and the score callback let each set its own limit and scale.
std::vector<ShotOption> BilliardAI::CalledBallBanks(const Ball& targetBall, int pocketIndex, float maxCut,
                                                    const std::function<float(float, float)>& score) const {
    std::vector<ShotOption> shots;
    const Vec2 cue = CueBallPosition(), ball = ToVector2(targetBall.Position()), pocket = PocketPosition(pocketIndex);
    for (const Vec2 bank : CalculateBankShotOptions(ball, pocket)) {
        const Vec2 d = Unit(bank - ball);
        // The centre of the cue ball at the moment of contact: one ball diameter behind the target
        // ball, on the line to the bank point. For a ball at (0, 0) heading along (1, 0) that is
        // (-BallDiameter, 0).
        const Vec2 ghost = ball - d * BallDiameter;
        if (!IsCueBallPathClear(cue, ghost, &targetBall) || !IsPathFreeFromRails(ball, bank)) continue;
        // Compares where the rail would send the ball with where it has to go. A bank point is
        // kept while the two directions differ by at most 32, and the remaining difference is
        // handed to the score.
        const float deviation = AngleBetween(CalculateReflectionDirection(d, bank), Unit(pocket - bank));
        if (deviation > 32) continue;
        // Zero means a full hit, with the cue ball, target ball and bank point in line; the value
        // grows as the contact gets thinner.
        const float cut = AngleBetween(d, Unit(ball - cue));
        if (cut > maxCut) continue;
        const float legs = Distance(ball, bank) + Distance(bank, pocket);
        // Power grows with the whole travel of both balls. A total of 3 gives 3 / 15 + 0.55 = 0.75
        // before the clamp, and from 3.9 on the cap of 0.81 applies.
        const float power = std::clamp((Distance(cue, ghost) + legs) / 15 + 0.55f, MinShotPower, 0.81f);
        shots.push_back(BankCandidate(targetBall, pocketIndex, ghost, cue, cut, legs, power, score(cut, deviation)));
    }
    return shots;
}

// The stroke angle runs from the cue ball to the ghost position, not to the target ball's centre.
// Only the ball's address is kept, so the candidate must not outlive the ball. CalledBallBanks
// passes the sum of both legs as distanceToPocket.
ShotOption BilliardAI::BankCandidate(const Ball& ball, int pocketIndex, Vec2 ghost, Vec2 cue, float cut,
                                     float distanceToPocket, float power, float score) const {
    return {.TargetBall = &ball,
            .TargetPocket = pocketIndex,
            .ContactPoint = ghost,
            .Angle = StrokeAngle(Unit(ghost - cue)),
            .Power = power,
            .CutAngle = cut,
            .Distance = Distance(cue, ghost),
            .DistanceToPocket = distanceToPocket,
            .IsValid = true,
            .FinalScore = score};
}

// Collects candidates for this one ball and pocket and plays the best. When none exists it still
// plays at the called ball through CalculateCalledBallSafetyShot, rather than switching to another
// ball.
AIDecision BilliardAI::CalculateShotForSpecificBallAndPocket(const Ball& targetBall, int pocketIndex) {
    const Vec2 cue = CueBallPosition(), ball = ToVector2(targetBall.Position()), pocket = PocketPosition(pocketIndex);
    std::vector<ShotOption> shots;
    if (auto shot = AnalyzeSingleShot(cue, targetBall, ball, pocketIndex, pocket)) shots.push_back(*shot);
    Append(shots, AnalyzeAlternativeShotsForBallAndPocket(targetBall, pocketIndex));
    Append(shots, OffsetShots(targetBall, pocketIndex), 0.85f);
    Append(shots, AnalyzeRailFunnelShotsForBallAndPocket(targetBall, pocketIndex));
    Append(shots, AnalyzePocketFunnelShotsForBallAndPocket(targetBall, pocketIndex));
    Append(shots, AnalyzeCombinationShotsForBall(targetBall, pocketIndex));
    // A bank with cut 30 and deviation 10 scores 35 - 15 - 10 = 10. The value can drop below zero,
    // which ranks the bank last but does not exclude it.
    Append(shots, CalledBallBanks(targetBall, pocketIndex, 72,
                                  [](float cut, float deviation) { return 35 - 0.5f * cut - deviation; }));
    Append(shots, AnalyzeKissShotsForBall(targetBall, pocketIndex));
    Append(shots, AnalyzeRailKissShotsForBall(targetBall, pocketIndex));
    Append(shots, AnalyzeCueBallBankShotsForPocket(targetBall, pocketIndex));
    Append(shots, AnalyzeTargetBallBankShotsForPocket(targetBall, pocketIndex));
    if (const ShotOption* best = Best(shots)) return CreateDecisionFromShot(*best);
    return CalculateCalledBallSafetyShot(targetBall);
}

// ---- Calls

int BilliardAI::SelectBestPocketForEightBall() {
    // Pocket 0 is also the answer when the eight is missing, already down, or has no candidate in
    // any pocket, so a caller can't tell these cases from a real choice of pocket 0.
    const Ball* eight = GetBall(8);
    if (!eight || eight->Pocketed) return 0;
    const Vec2 cue = CueBallPosition(), at = ToVector2(eight->Position());
    std::optional<float> bestScore;
    int bestPocket = 0;
    for (int pocket = 0; pocket < static_cast<int>(_physics.Pockets.size()); ++pocket) {
        // The list is rebuilt for each pocket. The factors favour funnel shots and hold back banks
        // before the best candidate is taken to represent the pocket.
        std::vector<ShotOption> shots;
        if (auto shot = AnalyzeSingleShot(cue, *eight, at, pocket, PocketPosition(pocket))) shots.push_back(*shot);
        Append(shots, AnalyzeAlternativeShotsForBallAndPocket(*eight, pocket));
        Append(shots, OffsetShots(*eight, pocket), 0.85f);
        Append(shots, AnalyzeTargetBallBankShotsForPocket(*eight, pocket), 0.75f);
        Append(shots, AnalyzeCueBallBankShotsForPocket(*eight, pocket), 0.7f);
        Append(shots, AnalyzeRailFunnelShotsForBallAndPocket(*eight, pocket), 1.15f);
        Append(shots, AnalyzePocketFunnelShotsForBallAndPocket(*eight, pocket), 1.1f);
        const ShotOption* top = Best(shots);
        if (!top) continue;
        const float cut = top->CutAngle;
        // Adds ease of play to the candidate's own score. With FinalScore 50, cut 10, 5 to the
        // pocket and 3 to the ball: 50 + 25.5 + 12 + 8.2 = 95.7, and the bonus for a cut under 20
        // makes it 125.7.
        float score = top->FinalScore + 0.3f * (100 - 1.5f * cut) + 0.2f * (100 - 8 * top->DistanceToPocket) +
                      0.1f * (100 - 6 * top->Distance);
        if (cut < 20)
            score += 30;
        else if (cut < 35)
            score += 15;
        // Cuts from 35 to 55 get neither bonus nor penalty; only beyond 55 does the pocket lose
        // 40.
        if (cut > 55) score -= 40;
        // The empty optional lets the first playable pocket count even with a negative score. The
        // strict comparison keeps the lower pocket index on a tie.
        if (!bestScore || score > *bestScore) {
            bestScore = score;
            bestPocket = pocket;
        }
    }
    return bestPocket;
}

ProModeSelection BilliardAI::SelectBestBallAndPocketForProMode() {
    std::vector<const Ball*> balls = GetMyBalls();
    // Under pool points with the cue ball in the kitchen, balls with Y below -3.849 are left out.
    // If that would leave nothing, the full list stays, so the filter never empties the choice.
    if (_in.poolPoints && _in.cueInKitchen && !balls.empty()) {
        std::vector<const Ball*> outside;
        for (const Ball* ball : balls)
            if (ToVector2(ball->Position()).Y >= -3.849f) outside.push_back(ball);
        if (!outside.empty()) balls = std::move(outside);
    }
    // Without own balls the eight is called. If that is down too, the first ball still on the
    // table is named with pocket 0 and score 0, and an empty table gives a default selection.
    if (balls.empty()) {
        const Ball* eight = GetBall(8);
        if (eight && !eight->Pocketed) {
            balls = {eight};
        } else {
            for (const auto& ball : _physics.ColoredBalls)
                if (!ball->Pocketed) return {IndexOf(*ball), 0, 0};
            return {};
        }
    }
    const Vec2 cue = CueBallPosition();
    std::optional<ProModeSelection> best;
    for (const Ball* ball : balls) {
        const Vec2 at = ToVector2(ball->Position());
        for (int pocket = 0; pocket < static_cast<int>(_physics.Pockets.size()); ++pocket) {
            std::vector<ShotOption> shots;
            if (auto shot = AnalyzeSingleShot(cue, *ball, at, pocket, PocketPosition(pocket))) {
                shot->FinalScore *= 1.2f;
                shots.push_back(*shot);
            }
            Append(shots, AnalyzeAlternativeShotsForBallAndPocket(*ball, pocket), 1.05f);
            Append(shots, OffsetShots(*ball, pocket), 0.9f);
            Append(shots, AnalyzeCombinationShotsForBall(*ball, pocket), 0.7f);
            // The 0.75 weight sits inside the callback, so Append keeps its factor of 1. Cut 30
            // and deviation 10 give 0.75 * (40 - 18 - 8) = 10.5.
            Append(shots, CalledBallBanks(*ball, pocket, 70, [](float cut, float deviation) {
                       return 0.75f * (40 - 0.6f * cut - 0.8f * deviation);
                   }));
            Append(shots, AnalyzeTargetBallBankShotsForPocket(*ball, pocket), 0.78f);
            Append(shots, AnalyzeCueBallBankShotsForPocket(*ball, pocket), 0.73f);
            Append(shots, AnalyzeKissShotsForBall(*ball, pocket), 0.68f);
            Append(shots, AnalyzeRailKissShotsForBall(*ball, pocket), 0.65f);
            Append(shots, AnalyzeRailFunnelShotsForBallAndPocket(*ball, pocket), 1.15f);
            Append(shots, AnalyzePocketFunnelShotsForBallAndPocket(*ball, pocket), 1.1f);
            const ShotOption* top = Best(shots);
            if (!top) continue;
            const float cut = top->CutAngle, toPocket = top->DistanceToPocket, distance = top->Distance;
            // With FinalScore 50, cut 15, and both distances 2: 50 + 25.5 + 22 + 18.4 = 115.9. The
            // cut band then adds 30 and the short distances add 35, for 180.9.
            float score =
                top->FinalScore + 0.3f * (100 - cut) + 0.25f * (100 - 6 * toPocket) + 0.2f * (100 - 4 * distance);
            if (cut < 10)
                score += 45;
            else if (cut < 20)
                score += 30;
            else if (cut < 35)
                score += 15;
            if (distance < 2.5f && toPocket < 3)
                score += 35;
            else if (toPocket < 5 && distance < 4)
                score += 20;
            if (cut > 60) score -= 25;
            // Under pool points a more valuable ball can outrank an easier one: a ball score of 10
            // adds 15 here, as much as the bonus for a cut between 20 and 35.
            if (_in.poolPoints) score += 1.5f * static_cast<float>(PoolPointsScoring::GetScoreByIndex(IndexOf(*ball)));
            if (!best || score > best->Score) best = ProModeSelection{IndexOf(*ball), pocket, score};
        }
    }
    if (best) return *best;
    // No ball had a candidate in any pocket, but a call must still be made: the first ball in the
    // list with the pocket closest to it. Score 0 goes with this fallback.
    const Ball* first = balls.front();
    const Vec2 at = ToVector2(first->Position());
    int nearest = 0;
    for (int pocket = 1; pocket < static_cast<int>(_physics.Pockets.size()); ++pocket)
        if (Distance(PocketPosition(pocket), at) < Distance(PocketPosition(nearest), at)) nearest = pocket;
    return {IndexOf(*first), nearest, 0};
}

// ---- Decisions and the cue's approach

AIDecision BilliardAI::CreateDecisionFromShot(const ShotOption& shot) {
    // The approach is drawn from _rng, so the same shot yields different steps on each call. The
    // hit point is left at its default, and TargetBall must not be null because it is dereferenced
    // here.
    std::vector<CueAnimationStep> steps = GenerateHumanlikeSteps(shot.Angle, true);
    return {.TargetBallIndex = IndexOf(*shot.TargetBall),
            .TargetPocketIndex = shot.TargetPocket,
            .FinalAngle = shot.Angle,
            .FinalPower = shot.Power,
            .CueAnimationSteps = std::move(steps)};
}

// Builds strokes that aim at no pocket, marked by TargetPocketIndex -1. Unlike
// CreateDecisionFromShot it takes a hit point, which the safety strokes use.
AIDecision BilliardAI::CreateSimpleDecision(float angle, float power, Decimal hitX, Decimal hitY, int targetBallIndex,
                                            bool useHesitation) {
    std::vector<CueAnimationStep> steps = GenerateHumanlikeSteps(angle, useHesitation);
    return {.TargetBallIndex = targetBallIndex,
            .TargetPocketIndex = -1,
            .FinalAngle = angle,
            .FinalPower = power,
            .HitPointX = hitX,
            .HitPointY = hitY,
            .CueAnimationSteps = std::move(steps)};
}

float BilliardAI::NormalizeAngle(float angle) {
    // fmod keeps the sign of its input, so negative angles need the extra turn: -30 stays -30 and
    // becomes 330, while 750 becomes 30.
    const float rest = std::fmod(angle, 360.0f);
    return rest < 0 ? rest + 360 : rest;
}

float BilliardAI::RandomRange(float min, float max) {
    return min + static_cast<float>(_rng.NextDouble()) * (max - min);
}

int BilliardAI::RandomRangeInt(int min, int max) {
    return _rng.Next(min, max);
}

// Plays the approach in phases: swings towards the target, an exact arrival, optional small
// wobbles, then two pauses on the target. The last step always holds the normalized target angle.
std::vector<CueAnimationStep> BilliardAI::GenerateHumanlikeSteps(float targetAngle, bool includeHesitation) {
    constexpr float MinStepAngle = 8, MaxStepAngle = 35, HesitationAngle = 0.8f;
    constexpr float MinStepDelay = 250, MaxStepDelay = 500, MinHesitationDelay = 200, MaxHesitationDelay = 450,
                    MIN_FINAL_PAUSE = 300, MAX_FINAL_PAUSE = 700, MIN_PRE_SHOT_DELAY = 400, MAX_PRE_SHOT_DELAY = 900;
    constexpr int MinHesitations = 2, MaxHesitations = 5;
    const auto delay = [this](float min, float max) { return static_cast<int>(RandomRange(min, max)); };

    float current = NormalizeAngle(_in.currentCueAngle);
    const float target = NormalizeAngle(targetAngle);
    const float turn = target - current;
    // Reduces the turn to the shorter way round. From 350 to 10 the raw turn is -340, which
    // becomes 20. From 10 to 350 it is 340, which becomes -20 on the next line.
    float remaining = std::clamp(turn - std::floor(turn / 360) * 360, 0.0f, 360.0f);
    if (remaining > 180) remaining -= 360;

    std::vector<CueAnimationStep> steps;
    // Each swing covers 8 to 35 or whatever is left, so the loop always shrinks the rest and never
    // overshoots. A rest of 4 or less is left to the step after the loop, which also removes
    // rounding error.
    while (std::fabs(remaining) > 4) {
        const float size = RandomRange(MinStepAngle, MaxStepAngle);
        const float step = std::copysign(std::min(std::fabs(remaining), size), remaining);
        current += step;
        steps.push_back({NormalizeAngle(current), delay(MinStepDelay, MaxStepDelay)});
        remaining -= step;
    }
    steps.push_back({target, delay(MinStepDelay, MaxStepDelay)});
    if (includeHesitation) {
        const int count = RandomRangeInt(MinHesitations, MaxHesitations + 1);
        for (int i = 0; i < count; ++i) {
            // The jitter is taken from the target and not from the previous wobble, so errors
            // don't add up. Each wobble is followed by a step back onto the target.
            const float jitter = RandomRange(-HesitationAngle, HesitationAngle);
            steps.push_back({NormalizeAngle(target + jitter), delay(MinHesitationDelay, MaxHesitationDelay)});
            steps.push_back({target, delay(MinHesitationDelay, MaxHesitationDelay)});
        }
    }
    steps.push_back({target, delay(MIN_FINAL_PAUSE, MAX_FINAL_PAUSE)});
    steps.push_back({target, delay(MIN_PRE_SHOT_DELAY, MAX_PRE_SHOT_DELAY)});
    return steps;
}

}  // namespace pelmix::billiard
