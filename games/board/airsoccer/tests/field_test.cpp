/*
 * Checks the physical field without any window: starting places, the direction of a strike, play
 * to rest or a goal, copying, and the return of discs from the goal pockets. Tests place bodies
 * directly where they need them, strike, and step the simulation through `PlayOut`. Coordinates
 * are decimals, so results are mostly compared exactly rather than within a tolerance.
 */
#include "games/board/airsoccer/field.h"

#include <gmock/gmock.h>

#include "games/board/airsoccer/rules.h"

namespace pelmix::airsoccer {
namespace {

using namespace decimal_literals;

Vector2 At(const Field& field, int disc) {
    return field.Defenders()[disc].Body->Position;
}

TEST(Field, StartsInTheFirstFormationWithTeamOneTurnedByAHalfTurn) {
    const Field field;
    EXPECT_EQ(field.Space().Entities().size(), 21u);
    EXPECT_EQ(At(field, 5), (Vector2{0, 3.875_dec}));
    EXPECT_EQ(At(field, 6), (Vector2{-2, 2.75_dec}));
    EXPECT_EQ(At(field, 9), (Vector2{-0.65_dec, 1.25_dec}));
    // Formation -1 must give the same places as a fresh field has.
    for (int disc = 0; disc < DiscCount; ++disc) EXPECT_EQ(At(field, disc), FormationPlace(disc, -1)) << disc;
}

TEST(Field, PutsEachSideInItsOwnFormation) {
    Field field;
    // The ball is moved and marked as scored first; otherwise the checks at the end would pass
    // even if the reset left it alone.
    field.Ball().Body->Position = {1, 1};
    field.Ball().GoalIndex = 1;
    field.ResetAllPositions(2, 4);
    EXPECT_EQ(At(field, 4), (Vector2{0, -0.75_dec}));
    EXPECT_EQ(At(field, 9), (Vector2{2, 1.375_dec}));
    EXPECT_EQ(field.Ball().Body->Position, Vector2{});
    EXPECT_EQ(field.Ball().GoalIndex, -1);
}

TEST(Field, AStrikeGoesAlongMinusSineAndCosineOfItsAngle) {
    Field field;
    field.StrikeDefender(0, 0, 0.2f);
    EXPECT_EQ(field.Defenders()[0].Body->Velocity, (Vector2{0, 0.2_dec}));
    // The second strike replaces the velocity of the first. Were it added, Y would stay near 0.2.
    field.StrikeDefender(0, 90, 0.2f);
    const Vector2 across = field.Defenders()[0].Body->Velocity;
    EXPECT_EQ(across.X, -0.2_dec);
    // The single-precision cosine of the rounded right angle is not quite zero.
    EXPECT_LT(across.Y, 0);
    // The cosine comes to about -4.4e-8, and times 0.2 that is about -9e-9, just inside this
    // bound.
    EXPECT_GT(across.Y, *Decimal::Parse("-1e-8"));
    EXPECT_EQ(field.Striker(), 0);
}

// Plays a strike to rest and counts its steps.
int PlayOut(Field& field) {
    int steps = 0;
    // A goal ends the loop even while bodies still move. The cap of 6,000 steps, 100 seconds of
    // play at 60 steps a second, keeps a field that never rests from hanging the test.
    while (field.IsMoving() && field.Ball().GoalIndex == -1 && steps < 6'000) {
        field.SimulateStep();
        ++steps;
    }
    return steps;
}

TEST(Field, AStraightShotFromTheKickOffScoresInGoalOneAndTouchesTheBall) {
    Field field;
    // The reset must come before the places set by hand, as it would undo them.
    field.ResetAllPositions(0, 0);
    // Disc 3 stands at (-0.65, -1.25); the ball at the centre spot. A hard shot through the ball towards +y.
    field.Defenders()[3].Body->Position = {0, -1};
    // Team 1's keeper steps aside.
    field.Defenders()[5].Body->Position = {2, 4};
    field.StrikeDefender(3, 0, 0.2f);
    PlayOut(field);
    EXPECT_TRUE(field.StrikerHitBall());
    EXPECT_EQ(field.Ball().GoalIndex, 1);
}

TEST(Field, ACopyPlaysTheSameStrikeToTheSameDigits) {
    Field field;
    field.ResetAllPositions(1, 3);
    field.StrikeDefender(2, 17.5f, 0.19f);
    // The copy is taken in mid-flight, so it must carry velocities and the record of the ball's
    // being hit, not just places.
    for (int step = 0; step < 30; ++step) field.SimulateStep();
    const std::unique_ptr<Field> copy = field.Copy();
    PlayOut(field);
    PlayOut(*copy);
    for (int disc = 0; disc < DiscCount; ++disc) EXPECT_EQ(At(field, disc), At(*copy, disc)) << disc;
    EXPECT_EQ(field.Ball().Body->Position, copy->Ball().Body->Position);
    EXPECT_EQ(field.StrikerHitBall(), copy->StrikerHitBall());
}

TEST(Field, DiscsInAGoalPocketGoBackToTheFirstFreePlaceOfTheirRow) {
    Field field;
    field.ResetAllPositions(1, 1);
    field.Defenders()[7].Body->Position = {0.1_dec, -4.7_dec};
    field.Defenders()[8].Body->Position = {0, 4.6_dec};
    field.Defenders()[1].Body->Position = {0, 4};
    EXPECT_TRUE(field.RepositionOutOfBounds());
    // Disc 7 is of team 1 yet returns to y = -4: the row follows the pocket the disc lay in, not
    // its side.
    EXPECT_EQ(At(field, 7), (Vector2{0, -4}));
    // (0, 4) is taken by disc 1 and (±0.21, 4) to (±0.63, 4) lie within two radii of it.
    EXPECT_EQ(At(field, 8), (Vector2{-0.84_dec, 4}));
}

}  // namespace
}  // namespace pelmix::airsoccer
