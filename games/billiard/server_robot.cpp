// The billiard server's robots: each thinks over a copy of the table away from the room's queue, and plays what it
// decided by timers of its own beside the turn's; every step checks that the turn is still its own.
#include <fmt/format.h>

#include "games/billiard/server.h"
#include "games/billiard/server_timers.h"
#include "games/kit/server/robot_thinking.h"
#include "server/rooms/room_actor.h"

namespace pelmix::billiard {

using namespace std::chrono_literals;
using namespace server_timers;

namespace {

// What a robot thinks over: its own copy of the table and what it knows of the turn.
struct RobotThought {
    // Shared and const, because the thinking reads it while the room goes on changing its own
    // table.
    std::shared_ptr<const BilliardPhysics> Table;
    BilliardAI::Inputs Inputs;
    // Drawn on the room's side beforehand, so the thinking never touches the room's random source.
    uint64_t Seed = 0;
};

}  // namespace

// Guards whatever resumes after a timer or a thought. Robot and state alone would match again on
// the same robot's later turn; the turn number tells the two apart.
bool BilliardServerManager::RobotOnTurn(int robot, int turn, BilliardTurnState state) const {
    return !_disposed && turn == _turnNumber && _match.CurrentTurn == robot && _match.Clients[robot].TurnState == state;
}

BilliardAI::Inputs BilliardServerManager::RobotInputs(int robot) const {
    const BilliardClient& client = _match.Clients[robot];
    // An open table has no ball type and is passed as -1, beside 0 for solids and 1 for stripes.
    // Pool points counts as pro mode here, since its shots use the called ball and pocket too.
    return {.playerType = client.BallsType.value_or(-1),
            .isBreakShot = _match.Strikes == 0,
            .isProMode = _match.ProMode || _match.PoolPoints,
            .playerIndex = robot,
            .poolPoints = _match.PoolPoints};
}

void BilliardServerManager::TriggerAdvancedAI(int robot, bool canMoveCue, bool kitchenOnly) {
    if (_disposed) return;
    // With the cue ball in hand the robot strikes from where it lies if that is allowed, else from a spot that is.
    _robotCueSpot = _match.TurnBallInHand ? LegalCueSpot(_match, *_table) : _table->CueBall->Position();
    std::shared_ptr<BilliardPhysics> copy = CopyTable(*_table);
    // Only the copy is changed: a pocketed cue ball is back in play for the thinking while the
    // room's table stays as it is.
    copy->CueBall->Entity.Position = _robotCueSpot;
    BilliardPhysics::SetPocketed(*copy->CueBall, false);
    BilliardAI::Inputs inputs = RobotInputs(robot);
    // A starting angle from 0 up to 360 degrees. It is drawn before the seed, and swapping the two
    // draws would change what a given random sequence leads to.
    inputs.currentCueAngle = static_cast<float>(Host().GetRandom().NextDouble() * 360);
    // After the ball has been placed, the second round of thinking may not move it again, which
    // keeps the robot from placing and rethinking without end.
    inputs.canMoveCue = canMoveCue && !_robotPlacedCueBall;
    inputs.isBreakFoul = kitchenOnly && inputs.canMoveCue;
    // Pool points reads the pro-mode pocket as well, because RobotInputs set isProMode for it.
    inputs.selectedPocketIndex = inputs.isProMode ? _match.SelectedPocketIndexProMode : _match.SelectedPocketIndex;
    inputs.selectedBallIndex = _match.SelectedBallIndexProMode;
    const uint64_t seed = Host().GetRandom().NextUInt64();
    const int turn = _turnNumber;
    // ThinkOfShot takes its arguments by value, so the coroutine owns the table copy and inputs
    // and does not lean on this lambda's captures.
    Host().Phases().StartTask([this, robot, turn, table = std::shared_ptr<const BilliardPhysics>(std::move(copy)),
                               inputs, seed] { return ThinkOfShot(robot, turn, table, inputs, seed); });
}

Task<> BilliardServerManager::ThinkOfShot(int robot, int turn, std::shared_ptr<const BilliardPhysics> table,
                                          BilliardAI::Inputs inputs, uint64_t seed) {
    std::optional<AIDecision> decision;
    std::string failure;
    try {
        // The thinking runs away from the queue and sees only what the RobotThought holds; the
        // budget is passed on as a stop test that the search can poll.
        decision = co_await ThinkOffQueue(Host(), RobotThought{std::move(table), inputs, seed}, RobotThinkingTime,
                                          [](const RobotThought& thought, const ThinkingBudget& budget) {
                                              BilliardAI robot(*thought.Table, thought.Inputs, thought.Seed,
                                                               [&budget] { return budget.IsSpent(); });
                                              return robot.CalculateBestShot();
                                          });
    } catch (const std::exception& error) {
        // The decision stays empty on an exception, and the fallback is started further down,
        // after the turn has been checked.
        failure = error.what();
    }
    // The turn may have passed meanwhile, by an exit, a cancel vote or the game's end.
    if (!RobotOnTurn(robot, turn, BilliardTurnState::ReadyToStrike)) co_return;
    const std::string& name = _match.Clients[robot].Name;
    if (!decision) {
        LogLine("Advanced AI exception for " + name + ": " + failure + ". Falling back to random.");
        co_return TriggerRobotStrikeAfter(robot, 1);
    }
    PlayDecision(robot, turn, *decision);
}

void BilliardServerManager::PlayDecision(int robot, int turn, const AIDecision& decision) {
    const std::string& name = _match.Clients[robot].Name;
    // A decision with a cue ball position is not yet played as a shot: the ball is put there, and
    // the shot is thought out anew from the changed table a second later.
    if (decision.OptimalCueBallPosition) {
        const Vector2 spot = *decision.OptimalCueBallPosition;
        // The spot is checked against the room's table as it is now, not the copy that the robot
        // thought over. A second placement in one turn is refused too.
        if (_robotPlacedCueBall || !_match.TurnBallInHand || !PlacementAllowed(_match, *_table, spot)) {
            LogLine("Advanced AI for " + name + " failed. Falling back to random.");
            return TriggerRobotStrikeAfter(robot, 1);
        }
        LogLine("AI " + name + " placing cue ball.");
        // Set before the next round of thinking, which reads it to rule out another move.
        _robotPlacedCueBall = true;
        BilliardPhysics::SetPocketed(*_table->CueBall, false);
        _table->CueBall->Entity.Position = spot;
        // Sent after the ball is unpocketed and moved, so that the clients get the new spot.
        SendBallsUpdate();
        Timers().StartTimer(RobotKey, 1s, [this, robot, turn] {
            if (RobotOnTurn(robot, turn, BilliardTurnState::ReadyToStrike)) TriggerAdvancedAI(robot, false, false);
        });
        return;
    }
    // The decision is shared, so the chain of timers can hold it after this call's reference is
    // gone.
    PlayAimStep(robot, turn, std::make_shared<const AIDecision>(decision), 0);
}

// Each step shows the cue at its angle and waits its delay; a decision without steps aims once and waits a second.
void BilliardServerManager::PlayAimStep(int robot, int turn, std::shared_ptr<const AIDecision> decision,
                                        std::size_t step) {
    if (!RobotOnTurn(robot, turn, BilliardTurnState::ReadyToStrike)) return;
    const std::vector<CueAnimationStep>& steps = decision->CueAnimationSteps;
    // With no steps, step 0 aims at the final angle; step 1 then fails both tests below and
    // strikes. With three steps, 0 to 2 aim and step 3 strikes.
    const bool aimOnce = steps.empty() && step == 0;
    if (step < steps.size() || aimOnce) {
        const float angle = aimOnce ? decision->FinalAngle : steps[step].Angle;
        const Duration wait = aimOnce ? Duration(1s) : Duration(std::chrono::milliseconds(steps[step].DelayMs));
        // An aim update carries the position divided by 100, so a cue ball at y -385 is sent as
        // -3.85. The strike below uses table units undivided.
        OnStrikeUpdate(robot, {angle, (_robotCueSpot.X / 100).ToFloat(), (_robotCueSpot.Y / 100).ToFloat(),
                               decision->HitPointX.ToFloat(), decision->HitPointY.ToFloat()});
        // The next step is entered from the timer and checks the turn again, so a turn that has
        // passed ends the chain.
        Timers().StartTimer(RobotKey, wait,
                            [this, robot, turn, decision, step] { PlayAimStep(robot, turn, decision, step + 1); });
        return;
    }
    RobotStrike(robot,
                {_robotCueSpot, decision->FinalAngle, decision->FinalPower, decision->HitPointX, decision->HitPointY});
}

// A strike that the rules refuse would leave the robot's turn without an end: it is played plain from where the cue
// ball lies, and failing that counts as a miss.
void BilliardServerManager::RobotStrike(int robot, const client_action::Strike& strike) {
    // OnStrike returns false for a refused strike, and only then is the plain one tried.
    if (OnStrike(robot, strike)) return;
    client_action::Strike plain = strike;
    // The retry keeps angle and power but takes the cue ball's present position and a centre hit,
    // which removes the position and hit point as grounds for refusal.
    plain.CueBallPosition = _table->CueBall->Position();
    plain.HitPointX = plain.HitPointY = Decimal();
    if (!OnStrike(robot, plain)) AbandonShot("the robot's strike was refused");
}

void BilliardServerManager::TriggerRobotStrikeAfter(int robot, float delaySeconds) {
    // The delay is split evenly between waiting to aim and waiting to strike: 1 second gives an
    // aim after 0.5 and the strike 0.5 later.
    const Duration step = Seconds(delaySeconds * 0.5f);
    const int turn = _turnNumber;
    Timers().StartTimer(RobotKey, step, [this, robot, step, turn] {
        if (!RobotOnTurn(robot, turn, BilliardTurnState::ReadyToStrike)) return;
        // Worked out when the timer fires, not when it is set, so it fits the table of that
        // moment.
        const Vector2 cue = _match.TurnBallInHand ? LegalCueSpot(_match, *_table) : _table->CueBall->Position();
        // Drawn once and captured by the second timer, so the strike played is the one whose aim
        // was shown.
        const client_action::Strike strike = RandomStrike(Host().GetRandom(), cue);
        OnStrikeUpdate(robot, {strike.StrikeAngle, (cue.X / 100).ToFloat(), (cue.Y / 100).ToFloat(),
                               strike.HitPointX.ToFloat(), strike.HitPointY.ToFloat()});
        Timers().StartTimer(RobotKey, step, [this, robot, strike, turn] {
            // The turn can also pass during the second half of the delay, hence another check.
            if (RobotOnTurn(robot, turn, BilliardTurnState::ReadyToStrike)) RobotStrike(robot, strike);
        });
    });
}

void BilliardServerManager::TriggerRobotPocketSelectionAfter(int robot, float delaySeconds) {
    const int turn = _turnNumber;
    Timers().StartTimer(RobotKey, Seconds(delaySeconds), [this, robot, turn] {
        if (!RobotOnTurn(robot, turn, BilliardTurnState::SelectingPocket)) return;
        BilliardAI::Inputs inputs = RobotInputs(robot);
        // RobotInputs would report pro mode in pool points; this call is for the eight ball's
        // pocket alone, so the match's own setting is put back and pool points is switched off.
        inputs.isProMode = _match.ProMode;
        inputs.poolPoints = false;
        const uint64_t seed = Host().GetRandom().NextUInt64();
        // The table is copied as the timer fires, so balls moved during the delay are seen where
        // they now lie.
        Host().Phases().StartTask([this, robot, turn,
                                   table = std::shared_ptr<const BilliardPhysics>(CopyTable(*_table)), inputs,
                                   seed] { return ThinkOfCall(robot, turn, false, table, inputs, seed); });
    });
}

void BilliardServerManager::TriggerRobotProModeSelectionAfter(int robot, float delaySeconds) {
    const int turn = _turnNumber;
    Timers().StartTimer(RobotKey, Seconds(delaySeconds), [this, robot, turn] {
        if (!RobotOnTurn(robot, turn, BilliardTurnState::SelectingPocket)) return;
        BilliardAI::Inputs inputs = RobotInputs(robot);
        // Tells the robot that the cue ball is held to the kitchen, which matters for the choice
        // of ball in pool points only.
        inputs.cueInKitchen = _match.PoolPoints && _match.IsKitchenRestricted;
        const uint64_t seed = Host().GetRandom().NextUInt64();
        Host().Phases().StartTask([this, robot, turn,
                                   table = std::shared_ptr<const BilliardPhysics>(CopyTable(*_table)), inputs,
                                   seed] { return ThinkOfCall(robot, turn, true, table, inputs, seed); });
    });
}

// The eight ball's pocket, or ball and pocket for a called shot; a failed or refused choice falls back on the
// pocket nearest the eight ball, or on the first ball that may be called with pocket 0.
Task<> BilliardServerManager::ThinkOfCall(int robot, int turn, bool proMode,
                                          std::shared_ptr<const BilliardPhysics> table, BilliardAI::Inputs inputs,
                                          uint64_t seed) {
    std::optional<ProModeSelection> choice;
    std::string failure;
    try {
        choice = co_await ThinkOffQueue(
            Host(), RobotThought{std::move(table), inputs, seed}, RobotThinkingTime,
            [proMode](const RobotThought& thought, const ThinkingBudget& budget) {
                BilliardAI robot(*thought.Table, thought.Inputs, thought.Seed, [&budget] { return budget.IsSpent(); });
                if (proMode) return robot.SelectBestBallAndPocketForProMode();
                // For the eight ball only the pocket is chosen; the ball index keeps its default
                // and is not read on that path.
                return ProModeSelection{.PocketIndex = robot.SelectBestPocketForEightBall()};
            });
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // The thinking took time, so the turn is checked before the answer or a fallback is used.
    if (!RobotOnTurn(robot, turn, BilliardTurnState::SelectingPocket)) co_return;
    if (!proMode) {
        if (!choice) {
            LogLine("Robot pocket selection exception: " + failure);
            // The pocket nearest the eight ball.
            const Vector2 eight = _table->ColoredBalls[BilliardPhysics::EightBallIndex]->Position();
            choice.emplace();
            // Pocket 0 is the first candidate and the loop compares the other five with it. The
            // strict comparison keeps the lower index when two are equally near.
            choice->PocketIndex = 0;
            for (int i = 1; i < PocketCount; ++i)
                if (simphys::Distance(_table->Pockets[i]->Entity.Position, eight) <
                    simphys::Distance(_table->Pockets[choice->PocketIndex]->Entity.Position, eight))
                    choice->PocketIndex = i;
        }
        co_return OnSelectPocket(robot, {choice->PocketIndex});
    }
    if (!choice) LogLine("Robot ProMode selection exception: " + failure);
    std::optional<client_action::SubmitProModeSelection> call;
    // A negative ball index means that the search found no ball, and the call is left empty for
    // the fallback.
    if (choice && choice->BallIndex >= 0)
        call = client_action::SubmitProModeSelection{choice->BallIndex, choice->PocketIndex};
    // The empty call is tested first, so it is never dereferenced. A choice made on the copy must
    // still hold on the room's present table, or the fallback replaces it.
    if (!call || !ProModeSelectionValid(_match, *_table, robot, *call))
        call = FallbackProModeSelection(_match, *_table);
    if (call) OnSubmitProModeSelection(robot, *call);
}

}  // namespace pelmix::billiard
