/*
 * Plays one strike from a given setup until the table rests, while a recorder notes what the rules
 * need. The recorder hooks the table's events once and keeps adding to the same record, so callers
 * clear it between strikes. A run readies the table and strikes in its constructor, then is
 * stepped until it answers false.
 */
#include "games/physics/billiard/table/strike_run.h"

#include <algorithm>

namespace pelmix::billiard {

StrikeRecorder::StrikeRecorder(BilliardPhysics& table) {
    table.OnBallPocket.push_back(
        [this, &table](BilliardPhysics::BilliardBall& ball, BilliardPhysics::BilliardPocket& pocket) {
            const int index = table.IndexOf(ball);
            const bool known = std::any_of(Record.Pocketed.begin(), Record.Pocketed.end(),
                                           [index](const PocketedBall& entry) { return entry.BallIndex == index; });
            // A ball reported twice keeps its first entry: with {3, 0} noted, ball 3 at pocket 1
            // adds nothing.
            if (!known) Record.Pocketed.push_back({index, table.IndexOf(pocket)});
        });
    table.OnCueBallCollide.push_back([this, &table](BilliardPhysics::BilliardBall& ball) {
        if (!Record.FirstContact && !ball.Pocketed) Record.FirstContact = table.IndexOf(ball);
    });
    table.OnBallHitRail.push_back([this, &table](BilliardPhysics::BilliardBall& ball) {
        if (&ball != table.CueBall.get()) Record.RailBalls.insert(table.IndexOf(ball));
        if (Record.FirstContact) Record.RailAfterContact = true;
    });
}

StrikeRun::StrikeRun(BilliardPhysics& table, const StrikeSetup& setup) : _table(table) {
    table.ResetSimulationState();
    // Motion left from an earlier run would otherwise mix into this strike.
    for (simphys::Entity* body : table.SimulationSpace.Entities()) body->Velocity = {};
    BilliardPhysics::BilliardBall& cue = *table.CueBall;
    cue.Entity.Position = setup.CueBallPosition;
    BilliardPhysics::SetPocketed(cue, false);
    for (const BallPlacement& placement : setup.Balls) {
        // Indices such as -1 or 15 are skipped, which keeps the lookup below in range.
        if (placement.Index < 0 || placement.Index >= static_cast<int>(table.ColoredBalls.size())) continue;
        BilliardPhysics::BilliardBall& ball = *table.ColoredBalls[placement.Index];
        ball.Entity.Position = placement.Position;
        BilliardPhysics::SetPocketed(ball, placement.IsPocketed);
    }
    table.Strike(setup.Power, setup.Angle, setup.HitPointX, setup.HitPointY);
}

bool StrikeRun::Step() {
    // The cap comes first: after 1500 steps this is false even while balls move, and ReachedCap
    // tells that from rest.
    if (_steps >= MaxSteps || !_table.AnyMoving()) return false;
    _table.UpdateCueBallSpin();
    _table.SimulationSpace.SimulateStep();
    ++_steps;
    return true;
}

bool StrikeRun::Steps(int steps) {
    for (int i = 0; i < steps; ++i)
        if (!Step()) return false;
    return true;
}

void RunStrike(BilliardPhysics& table, const StrikeSetup& setup) {
    StrikeRun run(table, setup);
    while (run.Step()) {
    }
}

bool FrictionAgrees() {
    const BilliardPhysics table;
    const simphys::SpaceSettings& settings = table.SimulationSpace.Settings;
    const int n = settings.SubStepsCount * settings.SimulationDivisions;
    // Compared exactly, with no tolerance, because a difference in the last digit would carry into
    // every later substep.
    return simphys::SimulationSpace::SubstepFriction(settings.Friction, n) == Decimal::FromUnscaled(9970354691021, 13);
}

}  // namespace pelmix::billiard
