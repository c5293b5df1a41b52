/*
 * Checks the robot from its geometry up to whole decisions. The geometry test compares fixed
 * inputs with worked numbers, while the decision tests set up a table, build an AI on it with
 * options and a seed, and look at the decision it returns. Two of them also play the chosen stroke
 * through the physics and see whether a ball falls. Tables are set in physics units, whereas the
 * AI's points and the geometry use units a hundred times larger. Fixed seeds make the random parts
 * repeatable, so exact values are expected only where chance has no say.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <numeric>

#include "games/billiard/robot/billiard_ai.h"
#include "games/physics/billiard/table/strike_run.h"

namespace pelmix::billiard {
namespace {

using robot::Vec2;

// A table with only the listed balls on it (physics units).
std::unique_ptr<BilliardPhysics> TableWith(Vector2 cue, const std::map<int, Vector2>& balls) {
    // The caller owns the table, and an AI is built on a reference to it, so the table has to
    // outlive the AI.
    auto table = std::make_unique<BilliardPhysics>();
    table->CueBall->Entity.Position = cue;
    for (int i = 0; i < BilliardPhysics::ColoredBallCount; ++i) {
        const auto found = balls.find(i);
        // A ball missing from the map is marked pocketed rather than removed, so indices into
        // ColoredBalls keep their meaning.
        BilliardPhysics::SetPocketed(*table->ColoredBalls[i], found == balls.end());
        if (found != balls.end()) table->ColoredBalls[i]->Entity.Position = found->second;
    }
    return table;
}

int TotalDelay(const AIDecision& decision) {
    return std::accumulate(decision.CueAnimationSteps.begin(), decision.CueAnimationSteps.end(), 0,
                           [](int sum, const CueAnimationStep& step) { return sum + step.DelayMs; });
}

void ExpectNear(Vec2 actual, Vec2 expected) {
    // The tolerance is in table units: 0.001 here is a tenth of a physics unit.
    EXPECT_NEAR(actual.X, expected.X, 1e-3f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-3f);
}

TEST(RobotGeometryTest, BankPointsReflectionsAndRails) {
    // The pocket lies above and to the right of the ball, so just the top and right rails qualify.
    // The midpoints are (1 + 4.085) / 2 = 2.5425 and (-2 + 7.942) / 2 = 2.971.
    const std::vector<Vec2> banks = robot::CalculateBankShotOptions({1, -2}, {4.085f, 7.942f});
    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(banks.size(), 2u);
    ExpectNear(banks[0], {2.5425f, 7.472f});
    ExpectNear(banks[1], {3.614f, 2.971f});
    ExpectNear(robot::CalculateReflectionDirection({0.6f, 0.8f}, {1, 7.472f}), {0.6f, -0.8f});
    // Off the left rail x changes sign and y stays.
    ExpectNear(robot::CalculateReflectionDirection({-0.6f, 0.8f}, {-3.614f, 2}), {0.6f, 0.8f});
    // From the centre all four rails are sampled, with eight points each.
    EXPECT_EQ(robot::CalculateImprovedBankShotOptions({0, 0}, {4.27f, 0}).size(), 32u);

    const auto& pairs = robot::CalculateTwoRailBankPaths();
    // Twenty points make 380 ordered pairs, less the two orders of the close pair at each of the
    // four corners.
    ASSERT_EQ(pairs.size(), 372u);
    ExpectNear(pairs.front().first, {-3.04f, 7.472f});
    // Both points lie on the top rail: the pairs are not limited to two different rails, and 1.52
    // between neighbours is enough.
    ExpectNear(pairs.front().second, {-1.52f, 7.472f});

    // A corner is equally near to two rails, and the top one has precedence.
    EXPECT_EQ(robot::GetNearestRailSide({3.614f, 7.472f}, 0.1f), robot::RailSide::Top);
    // The nearest line is 3.614 away from the centre, far over the threshold.
    EXPECT_EQ(robot::GetNearestRailSide({0, 0}, 0.565f), robot::RailSide::None);
    // Both components are below the 0.0001 that counts as movement on an axis.
    EXPECT_EQ(robot::DistanceToRailInDirection({0, 0}, {0.00005f, -0.00005f}), 0);
    // The start is already past the right line, so nothing is left to travel.
    EXPECT_EQ(robot::DistanceToRailInDirection({3.7f, 0}, {1, 0}), 0);
    EXPECT_NEAR(robot::DistanceToRailInDirection({0, 0}, {0, 1}), 7.472f, 1e-5f);
    // A path that ends on the ball-centre line keeps exactly one radius from the cushion, on long and short rails.
    EXPECT_TRUE(robot::WillPathStayAlongRail({0, 5}, {1, 7.472f}, robot::RailSide::Top, robot::BallRadius));
    EXPECT_TRUE(robot::WillPathStayAlongRail({2, 0}, {3.614f, 1}, robot::RailSide::Right, robot::BallRadius));
    // At y = 7.6 just 0.098 is left to the cushion at 7.698, less than the radius of 0.226.
    EXPECT_FALSE(robot::WillPathStayAlongRail({0, 5}, {1, 7.6f}, robot::RailSide::Top, robot::BallRadius));

    for (const robot::PocketFunnelEdge& edge : robot::PocketFunnelEdges()) {
        const std::vector<Vec2> samples = edge.GetSamplePoints(9);
        ASSERT_EQ(samples.size(), 9u);
        // With nine samples, index 4 is the middle one and has offset zero.
        ExpectNear(samples[4], edge.FaceCenter());
        EXPECT_NEAR(Distance(samples.front(), samples.back()), 0.4f * edge.Size(), 1e-4f);
        // The face looks at its pocket.
        EXPECT_LT(Distance(edge.FaceCenter(), robot::PocketFunnelEdge::GetPocketPosition(edge.PocketIndex())),
                  Distance(edge.Center(), robot::PocketFunnelEdge::GetPocketPosition(edge.PocketIndex())));
    }
    EXPECT_TRUE(robot::PocketFunnelEdges().front().GetSamplePoints(0).empty());
    // Four corner jaws and two side jaws belong to the right rail; the top has no side pocket, so
    // it gets four.
    EXPECT_EQ(robot::GetFunnelEdgesAlongRail(robot::RailSide::Right).size(), 6u);
    EXPECT_EQ(robot::GetFunnelEdgesAlongRail(robot::RailSide::Top).size(), 4u);
}

TEST(RobotAimingTest, TheCueTurnsTheShortWayAndWaversBeforeTheStroke) {
    struct Case {
        float From, To;
        bool Hesitates;
    };
    const auto table = TableWith({0, -385}, {{0, {0, 300}}});
    // A small turn, one across the 0/360 seam, an exact half turn without wavering, and one to a
    // negative target.
    for (const Case& each : {Case{10, 13, true}, Case{350, 10, true}, Case{0, 180, false}, Case{90, -170, true}}) {
        // The wavering is random, so many seeds are tried and the checks below use ranges.
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            BilliardAI ai(*table, {.currentCueAngle = each.From}, seed);
            const AIDecision decision = ai.CreateSimpleDecision(each.To, 0.5f, {}, {}, 0, each.Hesitates);
            const auto& steps = decision.CueAnimationSteps;
            // The steps carry angles from 0 up to 360, so the target has to be normalized before
            // it is compared with them.
            const float target = BilliardAI::NormalizeAngle(each.To);
            // Counts the steps before the first one that stands exactly on the target. The
            // comparison is exact and the loop has no other end, so the decision must contain such
            // a step.
            int approach = 0;
            while (steps[approach].Angle != target) ++approach;
            // Every hesitation is a jitter off the target and a step back onto it.
            const int hesitations =
                2 * static_cast<int>(std::count_if(steps.begin() + approach, steps.end(),
                                                   [&](const CueAnimationStep& step) { return step.Angle != target; }));
            if (each.Hesitates) {
                // Four to ten steps are two to five jitters, each with its step back.
                EXPECT_GE(hesitations, 4);
                EXPECT_LE(hesitations, 10);
                EXPECT_EQ(hesitations % 2, 0);
                EXPECT_GE(TotalDelay(decision), 1750);
            } else {
                EXPECT_EQ(hesitations, 0);
            }
            // The starting angle is the baseline for the first turn and needs the same range as
            // the steps.
            float previous = BilliardAI::NormalizeAngle(each.From);
            for (int i = 0; i < approach; ++i) {
                EXPECT_GE(steps[i].Angle, 0);
                EXPECT_LT(steps[i].Angle, 360);
                // Forward: each step turns counter-clockwise, by at most 35 degrees.
                const float turn = BilliardAI::NormalizeAngle(steps[i].Angle - previous);
                // A clockwise step would normalize to nearly 360 and break the limit. The case
                // from 90 is left out of this check.
                if (each.From == 10 || each.From == 350 || each.From == 0) EXPECT_LE(turn, 35.001f);
                previous = steps[i].Angle;
            }
            // From 10 to 13 the cue needs no approach: the first step is already on the target.
            if (each.From == 10) EXPECT_EQ(approach, 0);
            // The final angle keeps the form it was given in, here -170 too, unlike the angles of
            // the steps.
            EXPECT_EQ(decision.FinalAngle, each.To);
            for (const CueAnimationStep& step : steps) EXPECT_GE(step.DelayMs, 200);
        }
    }
}

TEST(RobotDecisionTest, TheBreakGoesFullAtTheNearestBallWithACentreHit) {
    const auto table = std::make_unique<BilliardPhysics>();
    // The cue starts well away from the expected 90 degrees, so the result can't come from leaving
    // it where it was.
    BilliardAI ai(*table, {.isBreakShot = true, .currentCueAngle = 200}, 7);
    const AIDecision decision = ai.CalculateBestShot();
    EXPECT_EQ(decision.FinalPower, 0.98f);
    // A default Decimal is zero, so the cue ball is struck at its centre.
    EXPECT_EQ(decision.HitPointX, Decimal());
    EXPECT_EQ(decision.HitPointY, Decimal());
    // The apex ball, straight up the table.
    EXPECT_NEAR(decision.FinalAngle, 90, 0.01f);
    const Vec2 cue = BilliardAI::ToVector2(table->CueBall->Position());
    const Vec2 aimed = BilliardAI::ToVector2(table->ColoredBalls[decision.TargetBallIndex]->Position());
    for (const auto& ball : table->ColoredBalls)
        EXPECT_GE(Distance(cue, BilliardAI::ToVector2(ball->Position())), Distance(cue, aimed) - 1e-4f);
}

TEST(RobotDecisionTest, AStraightPotIsChosenAndFallsOnTheTable) {
    // Ball 2 a little way from the right side pocket, the cue ball behind it on the same line; ball 9 elsewhere.
    const auto table = TableWith({-100, 0}, {{2, {250, 0}}, {9, {-200, 500}}});
    // Cue ball, ball 2 and pocket 0 all lie on y = 0, so the right stroke angle is 0, and the
    // starting angle of 45 has to be given up.
    BilliardAI ai(*table, {.playerType = 0, .currentCueAngle = 45}, 3);
    const AIDecision decision = ai.CalculateBestShot();
    EXPECT_EQ(decision.TargetBallIndex, 2);
    EXPECT_EQ(decision.TargetPocketIndex, 0);
    EXPECT_NEAR(decision.FinalAngle, 0, 0.5f);
    // An empty position means that the decision is a stroke and not a placement of the cue ball.
    EXPECT_FALSE(decision.OptimalCueBallPosition);

    StrikeSetup setup{.CueBallPosition = table->CueBall->Position(),
                      .Power = Decimal::FromFloat(decision.FinalPower),
                      .Angle = Decimal::FromFloat(BilliardAI::NormalizeAngle(decision.FinalAngle)),
                      .HitPointX = decision.HitPointX,
                      .HitPointY = decision.HitPointY};
    // Plays the stroke on the same table and so changes it; the decision must be taken before
    // this.
    RunStrike(*table, setup);
    EXPECT_TRUE(table->ColoredBalls[2]->Pocketed);
    EXPECT_FALSE(table->CueBall->Pocketed);
}

TEST(RobotPathTest, ASweepToABankPointIsNotStoppedByTheCushionItEndsOn) {
    const auto table = TableWith({0, 0}, {{0, {0, 300}}});
    // Ball 0 stands at (0, 3) in table units, clear of the paths below that are expected to be
    // free.
    BilliardAI ai(*table, {}, 1);
    EXPECT_TRUE(ai.IsPathFreeFromRails({0, 0}, {1, 7.472f}));
    EXPECT_TRUE(ai.IsCueBallPathClear({1, 7.472f}, {3, 0}, nullptr));
    // Both ends lie on a ball-centre line, and the ball at y = 3 is a full unit off the path, more
    // than a diameter.
    EXPECT_TRUE(ai.IsCueBallPathClear({-3.614f, 2}, {3.614f, 2}, nullptr));
    // One that runs past the line meets the cushion, and a ball on the way blocks.
    EXPECT_FALSE(ai.IsPathFreeFromRails({0, 0}, {1, 7.6f}));
    EXPECT_FALSE(ai.IsCueBallPathClear({0, 0}, {0, 5}, nullptr));
    // The last argument names a ball that must not block; with it the same path as above is clear.
    EXPECT_TRUE(ai.IsCueBallPathClear({0, 0}, {0, 5}, table->ColoredBalls[0].get()));
}

TEST(RobotDecisionTest, BallInHandAfterABreakFoulIsPlacedInTheKitchen) {
    const auto table = TableWith({0, 0}, {{1, {100, 200}}, {3, {-250, 600}}});
    BilliardAI ai(*table, {.playerType = 0, .canMoveCue = true, .isBreakFoul = true}, 5);
    const auto placement = ai.CalculateOptimalCueBallPlacement(ai.GetMyBalls());
    // ASSERT rather than EXPECT, here and below: both optionals are dereferenced next, and an
    // empty one must end the test.
    ASSERT_TRUE(placement);
    ASSERT_TRUE(placement->OptimalCueBallPosition);
    const Vec2 spot = BilliardAI::ToVector2(*placement->OptimalCueBallPosition);
    // The kitchen is at the low end of the table, so its edge is an upper bound on y.
    EXPECT_LE(spot.Y, -3.849f);
    EXPECT_TRUE(ai.IsValidCueBallPosition(spot));
    // A placement carries no stroke: no cue movement and no power. The shot needs a decision of
    // its own afterwards.
    EXPECT_TRUE(placement->CueAnimationSteps.empty());
    EXPECT_EQ(placement->FinalPower, 0);
}

TEST(RobotDecisionTest, CallsAndSafetiesStayWithinTheirBalls) {
    const auto table = TableWith({0, -385}, {{0, {-150, 400}}, {7, {300, -600}}, {10, {200, 100}}});
    // Pro mode: the called ball, even when nothing pots it; its safety is never weaker than 0.55.
    BilliardAI called(*table, {.playerType = 0, .isProMode = true, .selectedPocketIndex = 2, .selectedBallIndex = 0},
                      9);
    const AIDecision decision = called.CalculateBestShot();
    EXPECT_EQ(decision.TargetBallIndex, 0);
    // A pocket of -1 marks a safety, and the power range applies to that alone. A found pot may
    // use another strength.
    if (decision.TargetPocketIndex == -1) {
        EXPECT_GE(decision.FinalPower, 0.55f);
        EXPECT_LE(decision.FinalPower, 0.63f);
    }
    // The eight ball's pocket is always one of the six.
    BilliardAI eight(*table, {.playerType = 0}, 9);
    // Asked directly, without a call to CalculateBestShot first.
    const int pocket = eight.SelectBestPocketForEightBall();
    EXPECT_GE(pocket, 0);
    EXPECT_LT(pocket, 6);
    // Pool points counts every ball, the eight ball too; the call names a ball on the table.
    BilliardAI points(*table, {.isProMode = true, .poolPoints = true}, 9);
    // Indices 0, 7 and 10 are on the table; index 7 is the eight ball.
    EXPECT_EQ(points.GetMyBalls().size(), 3u);
    const ProModeSelection call = points.SelectBestBallAndPocketForProMode();
    EXPECT_THAT(call.BallIndex, testing::AnyOf(0, 7, 10));
    EXPECT_GE(call.PocketIndex, 0);
    // On an open table the eight ball is never one's own.
    BilliardAI open(*table, {}, 9);
    // The same three balls with index 7 left out.
    EXPECT_EQ(open.GetMyBalls().size(), 2u);
}

TEST(RobotDecisionTest, ABadCallOrASpentBudgetFailsInsteadOfPlaying) {
    const auto table = TableWith({0, -385}, {{0, {-150, 400}}, {10, {200, 100}}});
    BilliardAI badBall(*table, {.playerType = 0, .isProMode = true, .selectedPocketIndex = 1, .selectedBallIndex = 15},
                       1);
    // Index 15 names no coloured ball, and the call must fail loudly instead of falling back to
    // another ball.
    EXPECT_THROW(badBall.CalculateBestShot(), std::out_of_range);
    // Six is one past the last pocket index, the smallest value that is too large.
    BilliardAI badPocket(*table, {.playerType = 0, .selectedPocketIndex = 6}, 1);
    EXPECT_THROW(badPocket.CalculateBestShot(), std::out_of_range);
    // The callback reports the time as used up from the first query on, so no decision can be
    // finished.
    BilliardAI late(*table, {.playerType = 0}, 1, [] { return true; });
    EXPECT_THROW(late.CalculateBestShot(), RobotOutOfTime);
}

// On tables left by a break, the strokes that the robot plays as pots mostly pot a ball, without the cue ball.
TEST(RobotDecisionTest, ItsPotsFallOnTablesAfterABreak) {
    int attempts = 0, potted = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        // A new generator for each seed makes the table and the break angle repeatable, whatever
        // the earlier rounds drew.
        Random chance(seed);
        BilliardPhysics table(chance);
        // A hard break, up to 2 degrees off straight up the table, which varies the layouts.
        RunStrike(table, {.CueBallPosition = table.CueBall->Position(),
                          .Power = Decimal::FromFloat(0.98f),
                          .Angle = Decimal::FromDouble(chance.NextDouble(88, 92))});
        // With the cue ball down there is no position to shoot from, so the round does not count.
        if (table.CueBall->Pocketed) continue;
        BilliardAI ai(table, {.currentCueAngle = 90}, seed);
        const AIDecision decision = ai.CalculateBestShot();
        // Safeties and ball-in-hand placements are not pots and must not lower the rate.
        if (decision.TargetPocketIndex < 0 || decision.OptimalCueBallPosition) continue;
        int before = 0;
        // The break may have potted balls already, so success is measured as growth over this
        // count.
        for (const auto& ball : table.ColoredBalls) before += ball->Pocketed;
        RunStrike(table, {.CueBallPosition = table.CueBall->Position(),
                          .Power = Decimal::FromFloat(decision.FinalPower),
                          .Angle = Decimal::FromFloat(BilliardAI::NormalizeAngle(decision.FinalAngle)),
                          .HitPointX = decision.HitPointX,
                          .HitPointY = decision.HitPointY});
        int after = 0;
        for (const auto& ball : table.ColoredBalls) after += ball->Pocketed;
        ++attempts;
        // Adds 1 when more balls are down than before and the cue ball stayed up; potting both
        // counts as a failure.
        potted += after > before && !table.CueBall->Pocketed;
    }
    // Guards the rate below: with few attempts, or none, it would pass while saying little.
    ASSERT_GE(attempts, 15);
    // At least half must succeed, written without division: 20 attempts need 10 pots.
    EXPECT_GE(potted * 2, attempts);
}

}  // namespace
}  // namespace pelmix::billiard
