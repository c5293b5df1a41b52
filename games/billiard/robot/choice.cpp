/*
 * Packs a match into a self-contained thought, runs a BilliardAI over it and turns the outcome
 * into aim updates or a called shot. ShotThoughtOf and CallThoughtOf read the live match and table
 * and draw from `chance`, so they belong where those may be used; ThinkOfShot and ThinkOfCall need
 * only the thought and `spent`. A failed thought comes back empty, and PocketNearestEight and
 * RobotProModeCall supply a choice without it.
 */
#include "games/billiard/robot/choice.h"

#include <exception>

namespace pelmix::billiard {

// Fills only what holds for shots and calls alike; cue position, selections and kitchen flags keep
// their defaults until the caller sets them.
BilliardAI::Inputs RobotInputs(const Match& match, int robot) {
    const BilliardClient& client = match.Clients[robot];
    return {.playerType = client.BallsType.value_or(-1),
            .isBreakShot = match.Strikes == 0,
            .isProMode = match.ProMode || match.PoolPoints,
            .playerIndex = robot,
            .poolPoints = match.PoolPoints};
}

RobotThought ShotThoughtOf(const Match& match, const BilliardPhysics& table, int robot, Vector2 cueSpot,
                           bool canMoveCue, bool kitchenOnly, Random& chance) {
    std::shared_ptr<BilliardPhysics> copy = CopyTable(table);
    copy->CueBall->Entity.Position = cueSpot;
    // The copy keeps which balls are pocketed, so a potted cue ball must be put back in play
    // before the robot aims from `cueSpot`.
    BilliardPhysics::SetPocketed(*copy->CueBall, false);
    BilliardAI::Inputs inputs = RobotInputs(match, robot);
    // The angle is drawn before the seed; swapping the draws changes the decision that a given
    // state of `chance` leads to.
    inputs.currentCueAngle = static_cast<float>(chance.NextDouble() * 360);
    inputs.canMoveCue = canMoveCue;
    inputs.isBreakFoul = kitchenOnly && inputs.canMoveCue;
    inputs.selectedPocketIndex = inputs.isProMode ? match.SelectedPocketIndexProMode : match.SelectedPocketIndex;
    inputs.selectedBallIndex = match.SelectedBallIndexProMode;
    const uint64_t seed = chance.NextUInt64();
    return {.Robot = robot, .Table = std::move(copy), .Inputs = inputs, .Seed = seed};
}

RobotThought CallThoughtOf(const Match& match, const BilliardPhysics& table, int robot, bool proMode, Random& chance) {
    BilliardAI::Inputs inputs = RobotInputs(match, robot);
    if (proMode) {
        inputs.cueInKitchen = match.PoolPoints && match.IsKitchenRestricted;
    } else {
        // For the eight ball's pocket, pool points must not count as pro mode, so the combined
        // flag from RobotInputs is replaced by ProMode alone.
        inputs.isProMode = match.ProMode;
        inputs.poolPoints = false;
    }
    const uint64_t seed = chance.NextUInt64();
    return {.Robot = robot,
            .ProMode = proMode,
            .Table = std::shared_ptr<const BilliardPhysics>(CopyTable(table)),
            .Inputs = inputs,
            .Seed = seed};
}

std::optional<AIDecision> ThinkOfShot(const RobotThought& thought, const std::function<bool()>& spent,
                                      std::string& failure) {
    try {
        // The robot holds a reference to the thought's table, so the thought must outlive it.
        BilliardAI robot(*thought.Table, thought.Inputs, thought.Seed, spent);
        return robot.CalculateBestShot();
    } catch (const std::exception& error) {
        // RobotOutOfTime derives from std::exception and lands here too; on success `failure` is
        // left untouched.
        failure = error.what();
        return std::nullopt;
    }
}

std::optional<ProModeSelection> ThinkOfCall(const RobotThought& thought, const std::function<bool()>& spent,
                                            std::string& failure) {
    try {
        BilliardAI robot(*thought.Table, thought.Inputs, thought.Seed, spent);
        // A pocket-only call leaves BallIndex at -1, which RobotProModeCall treats as no choice.
        return thought.ProMode ? robot.SelectBestBallAndPocketForProMode()
                               : ProModeSelection{.PocketIndex = robot.SelectBestPocketForEightBall()};
    } catch (const std::exception& error) {
        failure = error.what();
        return std::nullopt;
    }
}

client_action::StrikeUpdate AimAt(float angle, Vector2 cue, Decimal hitX, Decimal hitY) {
    return {angle, (cue.X / 100).ToFloat(), (cue.Y / 100).ToFloat(), hitX.ToFloat(), hitY.ToFloat()};
}

std::optional<AimStep> AimStepOf(const AIDecision& decision, std::size_t step, Vector2 cueSpot) {
    const std::vector<CueAnimationStep>& steps = decision.CueAnimationSteps;
    // With three steps, 0 to 2 yield aims and 3 yields nothing; with none, step 0 shows FinalAngle
    // and step 1 yields nothing.
    const bool aimOnce = steps.empty() && step == 0;
    if (step >= steps.size() && !aimOnce) return std::nullopt;
    const float angle = aimOnce ? decision.FinalAngle : steps[step].Angle;
    return AimStep{.Update = AimAt(angle, cueSpot, decision.HitPointX, decision.HitPointY),
                   .Wait = std::chrono::milliseconds(aimOnce ? 1000 : steps[step].DelayMs)};
}

int PocketNearestEight(const BilliardPhysics& table) {
    const Vector2 eight = table.ColoredBalls[BilliardPhysics::EightBallIndex]->Position();
    int nearest = 0;
    // The strict comparison keeps the lowest index on a tie.
    for (int i = 1; i < PocketCount; ++i)
        if (simphys::Distance(table.Pockets[i]->Entity.Position, eight) <
            simphys::Distance(table.Pockets[nearest]->Entity.Position, eight))
            nearest = i;
    return nearest;
}

std::optional<client_action::SubmitProModeSelection> RobotProModeCall(const Match& match, const BilliardPhysics& table,
                                                                      int robot,
                                                                      const std::optional<ProModeSelection>& choice) {
    std::optional<client_action::SubmitProModeSelection> call;
    if (choice && choice->BallIndex >= 0)
        call = client_action::SubmitProModeSelection{choice->BallIndex, choice->PocketIndex};
    if (!call || !ProModeSelectionValid(match, table, robot, *call)) call = FallbackProModeSelection(match, table);
    return call;
}

}  // namespace pelmix::billiard
