/*
 * Checks the rack, the strike, spin decay, pocketing, table events and a whole break, mostly
 * against exact decimal values. Several tests call a body's first OnCollisionEnter handler by hand
 * instead of simulating, so they depend on the table's own handler standing first in that list.
 * The break test drives the full path of setup, recorder and stepped run.
 */
#include <gtest/gtest.h>

#include "games/physics/billiard/table/strike_run.h"
#include "platform/async/random.h"

namespace pelmix::billiard {
namespace {

using namespace decimal_literals;
using Ball = BilliardPhysics::BilliardBall;

// Matches the position exactly, without tolerance, so the slots must be given to the last digit.
// An empty slot gives -1, which equals none of the types.
int TypeAt(const BilliardPhysics& table, const Vector2& slot) {
    for (const auto& ball : table.ColoredBalls)
        if (ball->Position() == slot) return ball->Type;
    return -1;
}

TEST(TableTest, RacksAStripeAtTheApexTheEightInTheCentreAndOneOfEachInTheBackCorners) {
    Random random(7);
    // One generator feeds all twenty racks, so the draws vary while the slots checked here must
    // keep their types.
    for (int rack = 0; rack < 20; ++rack) {
        const BilliardPhysics table(random);
        // 15 object balls, the cue ball, 18 cushions and 6 pockets make 40.
        EXPECT_EQ(table.SimulationSpace.Entities().size(), 40u);
        // Balls are 45.2 wide, so rows lie 45.2 × √3/2, about 39.144, apart: from the apex at 386
        // the third row is at 464.2887 and the fifth at 542.5774, its corners 4 × 22.6 = 90.4 from
        // the middle.
        EXPECT_EQ(table.ColoredBalls[7]->Position(), Vector2(0, 464.2887_dec));
        EXPECT_EQ(TypeAt(table, {90.4_dec, 542.5774_dec}), BilliardPhysics::SolidType);
        EXPECT_EQ(TypeAt(table, {-90.4_dec, 542.5774_dec}), BilliardPhysics::StripeType);
        EXPECT_EQ(TypeAt(table, {0, 386}), BilliardPhysics::StripeType);
        EXPECT_EQ(table.CueBall->Position(), Vector2(0, -385));
        EXPECT_EQ(table.CueBall->Type, 3);
        EXPECT_EQ(table.CueBall->Number, 0);
        EXPECT_TRUE(table.CueBall->Entity.IsImportant);
    }
    const BilliardPhysics table;
    // Numbers restart in each group: index 9 is the second stripe and index 1 the second solid, so
    // both are number 2.
    EXPECT_EQ(table.ColoredBalls[9]->Type, 1);
    EXPECT_EQ(table.ColoredBalls[9]->Number, 2);
    EXPECT_EQ(table.ColoredBalls[1]->Type, 0);
    EXPECT_EQ(table.ColoredBalls[1]->Number, 2);
    EXPECT_TRUE(FrictionAgrees());
}

TEST(TableTest, StrikeGivesVelocityAndSpin) {
    BilliardPhysics table;
    table.Strike(1, 90, 0, 0);
    EXPECT_EQ(table.CueBall->Entity.Velocity, Vector2(0, 170));
    EXPECT_EQ(table.CueBall->OriginalStrikeSpeed, Decimal(170));
    EXPECT_EQ(table.CueBall->OriginalStrikeDirection, Vector2(0, 1));
    EXPECT_EQ(table.CueBall->SpinX, Decimal());

    // The hit point (3, 4) has length 5 and is scaled to (0.6, 0.8). At angle 0 the spin is then
    // (0.8, -0.6), and half power gives 0.5 × 170 = 85.
    table.Strike(0.5_dec, 0, 3, 4);
    EXPECT_EQ(table.CueBall->SpinX, 0.8_dec);
    EXPECT_EQ(table.CueBall->SpinY, -0.6_dec);
    EXPECT_EQ(table.CueBall->Entity.Velocity.X.ToString(), "85.0");
    table.Strike(0.5_dec, 0, 0.6_dec, 0.8_dec);
    EXPECT_EQ(table.CueBall->SpinX, 0.8_dec);

    // A spin of 0.0050 decays to 0.004925 and is cleared in the same call.
    table.CueBall->SpinX = 0.0050_dec;
    // One call multiplies by 0.985: 0.5 becomes 0.4925, well above what is cleared.
    table.CueBall->SpinY = 0.5_dec;
    table.UpdateCueBallSpin();
    EXPECT_EQ(table.CueBall->SpinX, Decimal());
    EXPECT_EQ(table.CueBall->SpinY, 0.4925_dec);
    // A speed of 0.5 already counts as stopped, so the remaining spin goes at once instead of
    // fading.
    table.CueBall->Entity.Velocity = {0.5_dec, 0};
    table.UpdateCueBallSpin();
    EXPECT_EQ(table.CueBall->SpinY, Decimal());
    EXPECT_FALSE(table.CueBall->OriginalStrikeDirection);
}

TEST(TableTest, APocketTakesABallWithinItsAcceptanceRadius) {
    // The limit includes 44.2 itself and reaches beyond the pocket's radius of 34; one hundredth
    // more is refused.
    for (const auto& [distance, taken] : {std::pair{44.2_dec, true}, std::pair{44.21_dec, false}}) {
        BilliardPhysics table;
        std::vector<std::pair<int, int>> pocketed;
        table.OnBallPocket.push_back([&](Ball& ball, BilliardPhysics::BilliardPocket& pocket) {
            pocketed.push_back({table.IndexOf(ball), table.IndexOf(pocket)});
        });
        Ball& ball = *table.ColoredBalls[3];
        ball.Entity.Position = table.Pockets[0]->Entity.Position - Vector2(distance, 0);
        ball.Entity.OnCollisionEnter.front()(table.Pockets[0]->Entity);
        EXPECT_EQ(ball.Pocketed, taken) << distance.ToString();
        EXPECT_EQ(ball.Entity.IsTrigger, taken);
        if (taken) EXPECT_EQ(pocketed, (std::vector<std::pair<int, int>>{{3, 0}}));
    }
}

TEST(TableTest, ContactsRaiseTheTableEvents) {
    BilliardPhysics table;
    int balls = 0, colored = 0, cue = 0;
    table.OnBallsCollide.push_back([&](Ball&, Ball&) { ++balls; });
    table.OnColoredBallsCollide.push_back([&](Ball&, Ball&) { ++colored; });
    table.OnCueBallCollide.push_back([&](Ball&) { ++cue; });
    // Two object balls touching for the first time: both bodies notified, each in its own step.
    Ball& a = *table.ColoredBalls[0];
    Ball& b = *table.ColoredBalls[1];
    a.Entity.OnCollisionEnter.front()(b.Entity);
    b.Entity.OnCollisionEnter.front()(a.Entity);
    // Each body's notification raises OnBallsCollide, so one contact seen from both sides counts
    // twice.
    EXPECT_EQ(balls, 2);
    EXPECT_EQ(colored, 2);
    table.CueBall->Entity.OnCollisionEnter.front()(a.Entity);
    a.Entity.OnCollisionEnter.front()(table.CueBall->Entity);
    EXPECT_EQ(balls, 4);
    EXPECT_EQ(colored, 2);
    // The enter handlers alone, on a table that has not been struck, leave OnCueBallCollide
    // silent.
    EXPECT_EQ(cue, 0);
}

TEST(TableTest, ABreakRunsToRestAndRecordsWhatHappened) {
    BilliardPhysics table;
    StrikeRecorder recorder(table);
    StrikeRun run(table, {.CueBallPosition = {0, -385}, .Power = 1, .Angle = 90, .HitPointX = 0, .HitPointY = 0});
    while (run.Step()) {
    }
    EXPECT_FALSE(table.AnyMoving());
    EXPECT_LT(run.StepsMade(), StrikeRun::MaxSteps);
    // The cue ball runs straight up the line x = 0, so its first contact is the apex ball, with
    // the default draw the stripe at index 12.
    EXPECT_EQ(recorder.Record.FirstContact, 12);
    EXPECT_FALSE(recorder.Record.RailBalls.empty());
    for (int i = 0; i < 15; ++i) {
        const Vector2 at = table.ColoredBalls[i]->Position();
        if (table.ColoredBalls[i]->Pocketed) continue;
        // Inside the cushions.
        EXPECT_LE(at.X.Abs(), 384 - 22.6_dec + 0.5_dec) << at.ToString();
        EXPECT_LE(at.Y.Abs(), 769.8_dec - 22.6_dec + 0.5_dec) << at.ToString();
    }
    EXPECT_TRUE(recorder.Record.RailAfterContact);
    // A second table from the same setup reaches the same digits.
    BilliardPhysics again;
    RunStrike(again, {.CueBallPosition = {0, -385}, .Power = 1, .Angle = 90, .HitPointX = 0, .HitPointY = 0});
    for (int i = 0; i < 15; ++i) {
        // Comparing text also shows a difference in trailing zeros, such as "85.0" against "85".
        EXPECT_EQ(again.ColoredBalls[i]->Position().ToString(), table.ColoredBalls[i]->Position().ToString());
        EXPECT_EQ(again.ColoredBalls[i]->Pocketed, table.ColoredBalls[i]->Pocketed);
    }
}

}  // namespace
}  // namespace pelmix::billiard
