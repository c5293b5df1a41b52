/*
 * Checks the robot's choice of a strike, its waiting time, and the aiming guide that predicts what
 * a pulled disc will meet. The search is given a stop function that sees the steps played so far,
 * so tests bound it by work instead of by the clock. The guide tests use bare points and need no
 * field.
 */
#include "games/board/airsoccer/robot.h"

#include <gmock/gmock.h>

#include "games/board/airsoccer/guide.h"

namespace pelmix::airsoccer {
namespace {

using namespace decimal_literals;

// Everything a trial strike could disturb, compared exactly, so that a search which restores the
// field only roughly fails.
struct Moving {
    std::vector<std::pair<Vector2, Vector2>> Bodies;
    int Goal, Striker;
    bool Hit;
    bool operator==(const Moving&) const = default;
};
Moving MovingStateOf(Field& field) {
    Moving state{{}, field.Ball().GoalIndex, field.Striker(), field.StrikerHitBall()};
    for (const simphys::Entity* body : field.Space().Entities())
        state.Bodies.emplace_back(body->Position, body->Velocity);
    return state;
}

TEST(AirSoccerRobot, SearchesAndLeavesTheFieldAsItFoundIt) {
    Field field;
    field.ResetAllPositions(1, 3);
    field.SetStriker(7);
    const Moving before = MovingStateOf(field);
    // The fixed seed makes the random draws the same at each run.
    Random chance(3);
    const StrikeAnswer answer =
        ChooseStrike(field, {.BotTeam = 1, .BotIndex = 1, .BotClientId = "robot1", .MaxPasses = 3}, chance,
                     [](int steps) { return steps >= 3'000; });
    EXPECT_EQ(MovingStateOf(field), before);
    EXPECT_GT(answer.Trials, 0);
    EXPECT_EQ(answer.Action.ClientId, "robot1");
    EXPECT_EQ(answer.Action.ClientAction, AirSoccerClientAction::Strike);
    EXPECT_TRUE(answer.Action.strikerIndex >= 5 && answer.Action.strikerIndex < 10) << answer.Action.strikerIndex;
    EXPECT_TRUE(answer.Action.StrikePower >= 0.07f && answer.Action.StrikePower <= 0.2f);
}

TEST(AirSoccerRobot, WithNoTimeItFallsBackToItsFirstDisc) {
    Field field;
    Random chance(3);
    for (const int team : {0, 1}) {
        const StrikeAnswer answer =
            ChooseStrike(field, {.BotTeam = team, .BotIndex = team}, chance, [](int) { return true; });
        // The stop function says yes at once, so no strike is tried and the answer is the
        // fallback: disc 0 for team 0 or disc 5 for team 1, straight ahead.
        EXPECT_EQ(answer.Trials, 0);
        EXPECT_EQ(answer.Action.strikerIndex, team * DiscsPerTeam);
        EXPECT_EQ(answer.Action.StrikeAngle, 0);
        EXPECT_FLOAT_EQ(answer.Action.StrikePower, 0.17f);
    }
}

TEST(AirSoccerRobot, WaitsLikeAPersonWithinItsBounds) {
    Random chance(5);
    for (const BotDifficulty level : {BotDifficulty::Easy, BotDifficulty::Medium, BotDifficulty::Hard}) {
        for (int draw = 0; draw < 200; ++draw) {
            // The remainders by 2 and 3 run through all four pairs of the two flags within six
            // draws.
            const float delay = HumanLikeDelay(level, draw % 2 == 0, draw % 3 == 0, chance);
            ASSERT_TRUE(delay >= 0.5f && delay <= 8) << delay;
        }
    }
}

// ---- The aiming guide

Guess Guide(GuidePoint striker, float angle, float pull, std::vector<GuidePoint> others = {},
            std::vector<bool> isBall = {}) {
    // The input points at this function's own parameters, which live long enough because the
    // prediction is finished before it returns.
    return PredictStrike({.Striker = striker,
                          .WorldAngle = angle,
                          .PullDistance = pull,
                          .PowerFactor = 0.2f,
                          .Others = &others,
                          .IsBall = &isBall});
}

TEST(AirSoccerGuide, AShotThroughTheMouthStillBouncesOffTheEndLine) {
    const Guess guess = Guide({0, 0}, 0, 1);
    ASSERT_TRUE(guess.Hit);
    // The disc's centre stops one radius, 0.3175, short of the end line at 4.45, so the hit is at
    // 4.1325.
    EXPECT_NEAR(guess.Hit->Y, 4.45f - 0.3175f, 1e-5f);
    ASSERT_FALSE(guess.StrikerAfter.empty());
    EXPECT_LT(guess.StrikerAfter[0].At.Y, guess.Hit->Y);
    EXPECT_TRUE(guess.TargetAfter.empty());
}

TEST(AirSoccerGuide, ABallStruckHeadOnGoesAlongTheLineOfCentres) {
    const Guess guess = Guide({0, 0}, 0, 1, {{0, 2}, {3, 3}}, {true});
    ASSERT_TRUE(guess.Hit);
    // Contact comes when the centres are both radii apart: 0.3175 for the disc and 0.175 for the
    // ball make 0.4925, so the striker stands at 1.5075.
    EXPECT_NEAR(guess.Hit->Y, 2 - 0.4925f, 1e-5f);
    ASSERT_THAT(guess.TargetAfter, testing::SizeIs(7));
    EXPECT_NEAR(guess.TargetAfter[0].At.X, 0, 1e-5f);
    // The first dot lies 0.1 beyond the ball's centre at 2.
    EXPECT_NEAR(guess.TargetAfter[0].At.Y, 2.1f, 1e-5f);
    // The striker slows but keeps its way.
    EXPECT_GT(guess.StrikerAfter[0].At.Y, guess.Hit->Y);
}

TEST(AirSoccerGuide, WithoutPowerTheStrikerGoesOnAndNothingIsKnocked) {
    // A pull of 0.3 still finds the contact, but has no power to pass on.
    const Guess guess = Guide({0, 0}, 0, 0.3f, {{0, 2}});
    ASSERT_TRUE(guess.Hit);
    EXPECT_TRUE(guess.TargetAfter.empty());
    EXPECT_GT(guess.StrikerAfter[0].At.Y, guess.Hit->Y);
}

}  // namespace
}  // namespace pelmix::airsoccer
