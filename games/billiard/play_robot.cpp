// Billiard's robots: each thinks over a copy of the table away from the room's queue, and plays what it
// decided by steps of its own beside the turn's; the kit drops those of a turn that has passed, and every step checks
// that the robot is still to strike or call.
#include <fmt/format.h>

#include "games/billiard/play.h"

namespace pelmix::billiard {

using namespace std::chrono_literals;
using RobotNext = BilliardTurns::RobotNext;

bool BilliardPlay::RobotOnTurn(int robot, BilliardTurnState state) const {
    return !_play.HasEnded() && _match.CurrentTurn == robot && _match.Clients[robot].TurnState == state;
}

void BilliardPlay::RobotAfter(Duration wait, BilliardTurns::RobotStep step) {
    _state.Robot = std::move(step);
    StartStep(RobotKey, wait);
}

void BilliardPlay::RobotStepDue() {
    const BilliardTurns::RobotStep step = _state.Robot;
    const int robot = step.Robot;
    switch (step.Next) {
        case RobotNext::Think:
            if (RobotOnTurn(robot, BilliardTurnState::ReadyToStrike)) TriggerAdvancedAI(robot, false, false);
            return;
        case RobotNext::Aim: return PlayAimStep(robot, step.Decision, step.Aim);
        case RobotNext::RandomAim: {
            if (!RobotOnTurn(robot, BilliardTurnState::ReadyToStrike)) return;
            const Vector2 cue = _match.TurnBallInHand ? LegalCueSpot(_match, *_table) : _table->CueBall->Position();
            const client_action::Strike strike = RandomStrike(_chance, cue);
            OnStrikeUpdate(robot, AimAt(strike.StrikeAngle, cue, strike.HitPointX, strike.HitPointY));
            return RobotAfter(step.Pause, {.Next = RobotNext::RandomStrike, .Robot = robot, .Strike = strike});
        }
        case RobotNext::RandomStrike:
            if (RobotOnTurn(robot, BilliardTurnState::ReadyToStrike)) RobotStrike(robot, step.Strike);
            return;
        case RobotNext::PocketCall: return ThinkOfCall(robot, false);
        case RobotNext::ProModeCall: return ThinkOfCall(robot, true);
    }
}

void BilliardPlay::TriggerAdvancedAI(int robot, bool canMoveCue, bool kitchenOnly) {
    if (_play.HasEnded()) return;
    // With the cue ball in hand the robot strikes from where it lies if that is allowed, else from a spot that is.
    _state.RobotCueSpot = _match.TurnBallInHand ? LegalCueSpot(_match, *_table) : _table->CueBall->Position();
    _state.Shot = ShotThoughtOf(_match, *_table, robot, _state.RobotCueSpot, canMoveCue && !_state.RobotPlacedCueBall,
                                kitchenOnly, _chance);
    RunOff(ShotRun);
}

void BilliardPlay::ShotThought(int robot, const std::optional<AIDecision>& decision, const std::string& failure) {
    // The turn may have passed meanwhile, by an exit, a cancel vote or the game's end.
    if (!RobotOnTurn(robot, BilliardTurnState::ReadyToStrike)) return;
    const std::string& name = _match.Clients[robot].Name;
    if (!decision) {
        LogLine("Advanced AI exception for " + name + ": " + failure + ". Falling back to random.");
        return TriggerRobotStrikeAfter(robot, 1);
    }
    PlayDecision(robot, *decision);
}

void BilliardPlay::PlayDecision(int robot, const AIDecision& decision) {
    const std::string& name = _match.Clients[robot].Name;
    if (decision.OptimalCueBallPosition) {
        const Vector2 spot = *decision.OptimalCueBallPosition;
        if (_state.RobotPlacedCueBall || !_match.TurnBallInHand || !PlacementAllowed(_match, *_table, spot)) {
            LogLine("Advanced AI for " + name + " failed. Falling back to random.");
            return TriggerRobotStrikeAfter(robot, 1);
        }
        LogLine("AI " + name + " placing cue ball.");
        _state.RobotPlacedCueBall = true;
        BilliardPhysics::SetPocketed(*_table->CueBall, false);
        _table->CueBall->Entity.Position = spot;
        SendBallsUpdate();
        return RobotAfter(1s, {.Next = RobotNext::Think, .Robot = robot});
    }
    PlayAimStep(robot, std::make_shared<const AIDecision>(decision), 0);
}

void BilliardPlay::PlayAimStep(int robot, std::shared_ptr<const AIDecision> decision, std::size_t step) {
    if (!RobotOnTurn(robot, BilliardTurnState::ReadyToStrike)) return;
    if (const std::optional<AimStep> aim = AimStepOf(*decision, step, _state.RobotCueSpot)) {
        OnStrikeUpdate(robot, aim->Update);
        return RobotAfter(aim->Wait, {.Next = RobotNext::Aim, .Robot = robot, .Decision = decision, .Aim = step + 1});
    }
    RobotStrike(robot, {_state.RobotCueSpot, decision->FinalAngle, decision->FinalPower, decision->HitPointX,
                        decision->HitPointY});
}

// A strike that the rules refuse would leave the robot's turn without an end: it is played plain from where the cue
// ball lies, and failing that counts as a miss.
void BilliardPlay::RobotStrike(int robot, const client_action::Strike& strike) {
    if (OnStrike(robot, strike)) return;
    client_action::Strike plain = strike;
    plain.CueBallPosition = _table->CueBall->Position();
    plain.HitPointX = plain.HitPointY = Decimal();
    if (!OnStrike(robot, plain)) AbandonShot("the robot's strike was refused");
}

void BilliardPlay::TriggerRobotStrikeAfter(int robot, float delaySeconds) {
    const Duration step = Seconds(delaySeconds * 0.5f);
    RobotAfter(step, {.Next = RobotNext::RandomAim, .Robot = robot, .Pause = step});
}

void BilliardPlay::TriggerRobotCallAfter(int robot, float delaySeconds, bool proMode) {
    RobotAfter(Seconds(delaySeconds),
               {.Next = proMode ? RobotNext::ProModeCall : RobotNext::PocketCall, .Robot = robot});
}

void BilliardPlay::ThinkOfCall(int robot, bool proMode) {
    if (!RobotOnTurn(robot, BilliardTurnState::SelectingPocket)) return;
    _state.Call = CallThoughtOf(_match, *_table, robot, proMode, _chance);
    RunOff(CallRun);
}

// The eight ball's pocket, or ball and pocket for a called shot; a failed or refused choice falls back on the
// pocket nearest the eight ball, or on the first ball that may be called with pocket 0.
void BilliardPlay::CallThought(int robot, bool proMode, std::optional<ProModeSelection> choice,
                               const std::string& failure) {
    if (!RobotOnTurn(robot, BilliardTurnState::SelectingPocket)) return;
    if (!proMode) {
        if (!choice) {
            LogLine("Robot pocket selection exception: " + failure);
            choice = ProModeSelection{.PocketIndex = PocketNearestEight(*_table)};
        }
        return OnSelectPocket(robot, {choice->PocketIndex});
    }
    if (!choice) LogLine("Robot ProMode selection exception: " + failure);
    const auto call = RobotProModeCall(_match, *_table, robot, choice);
    if (call) OnSubmitProModeSelection(robot, *call);
}

}  // namespace pelmix::billiard
