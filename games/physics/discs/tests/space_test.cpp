/*
 * Runs whole steps of both spaces and compares positions and velocities digit for digit, so a
 * change in the order of friction, division, contacts or walls shows up here. Bodies are owned by
 * the test and only lent to the space, and events are observed through handlers on the bodies.
 * Most cases use friction 1, which leaves the velocity alone and isolates the substep arithmetic.
 */
#include <gtest/gtest.h>

#include "games/physics/discs/spaces.h"

namespace pelmix::simphys {
namespace {

using namespace decimal_literals;

Circle& Add(std::vector<std::unique_ptr<Circle>>& bodies, Vector2 at, Vector2 velocity, Decimal radius = 0.1_dec) {
    // Each circle has its own allocation, so the returned reference and the address held by the
    // space stay valid when the vector grows.
    auto& circle = *bodies.emplace_back(std::make_unique<Circle>());
    circle.Position = at;
    circle.Velocity = velocity;
    circle.Radius = radius;
    circle.Mass = 1;
    circle.Bounciness = 1;
    return circle;
}

TEST(CarromSpaceTest, TheFrictionFactorIsTheSameOnEveryMachine) {
    // With n = 1 the power changes nothing; the extra digits are those of the float 0.98, widened
    // to a double and kept to 15 digits.
    EXPECT_EQ(SimulationSpaceCarrom::SubstepFriction(0.98f, 1).ToString(), "0.980000019073486");
    EXPECT_EQ(SimulationSpaceCarrom::SubstepFriction(1.0f, 2), Decimal(1));
}

TEST(CarromSpaceTest, SubstepsAreTheSpeedRoundedUpAndDivideTheFreeMotion) {
    const struct {
        float Speed;
        Decimal Moved;
    } cases[] = {{0, 1}, {0.1f, 1}, {1, 1}, {1.5f, 1 / 1.5_dec + 1 / 1.5_dec}, {2, 1}};
    for (const auto& [speed, moved] : cases) {
        SimulationSpaceCarrom space({.Friction = 1, .SubSteppingSpeed = speed, .SpaceSize = {100, 100}});
        std::vector<std::unique_ptr<Circle>> bodies;
        Circle& body = Add(bodies, {}, {1, 0});
        space.AddEntity(body);
        // The second add of the same body is ignored; a duplicate would move it twice.
        space.AddEntity(body);
        EXPECT_EQ(space.Entities().size(), 1u);
        space.SimulateStep();
        EXPECT_EQ(body.Position, Vector2(moved, 0)) << speed;
        EXPECT_EQ(body.Velocity, Vector2(1, 0)) << speed;
    }
}

TEST(CarromSpaceTest, FrozenBodiesStayAndWallsActOnTheOthersInTheFirstSubstep) {
    SimulationSpaceCarrom space({.Friction = 0.98f, .SubSteppingSpeed = 1, .SpaceSize = {2, 2}});
    space.SimulateStep();  // Nothing to do.
    std::vector<std::unique_ptr<Circle>> bodies;
    Circle& post = Add(bodies, {3, 0}, {1, 1});
    post.IsFrozen = true;
    Circle& outside = Add(bodies, {-3, 0}, {-1, 0});
    outside.Bounciness = 0.5_dec;
    space.AddEntity(post);
    space.AddEntity(outside);
    space.SimulateStep();
    // The post lies beyond the wall at 2, yet a frozen body is not brought back.
    EXPECT_EQ(post.Position, Vector2(3, 0));
    EXPECT_EQ(post.Velocity, Vector2());
    // Friction makes the velocity about -0.98 and the move ends near -3.98; the wall at -2 plus
    // the radius 0.1 gives -1.9, and half the speed comes back inward.
    EXPECT_EQ(outside.Position, Vector2(-1.9_dec, 0));
    EXPECT_EQ(outside.Velocity, Vector2(0.490000009536743_dec, 0));
}

TEST(CarromSpaceTest, ABodyAddedByAnEventWaitsForTheNextStep) {
    SimulationSpaceCarrom space({.Friction = 1, .SubSteppingSpeed = 1, .SpaceSize = {10, 10}});
    std::vector<std::unique_ptr<Circle>> bodies;
    Circle& a = Add(bodies, {0, 0}, {}, 1);
    Circle& b = Add(bodies, {1, 0}, {}, 1);
    Circle& late = Add(bodies, {5, 0}, {1, 0});
    a.OnCollisionEnter.Add([&](Entity&) { space.AddEntity(late); });
    space.AddEntity(a);
    space.AddEntity(b);
    space.SimulateStep();  // The contact is found; its event fires at the next step's start.
    // The handler adds the late body while this step runs on its snapshot, so it is listed at once
    // but moves only in the third step.
    space.SimulateStep();
    EXPECT_EQ(space.Entities().size(), 3u);
    EXPECT_EQ(late.Position, Vector2(5, 0));
    space.SimulateStep();
    EXPECT_EQ(late.Position, Vector2(6, 0));
    space.RemoveEntity(late);
    EXPECT_EQ(space.Entities().size(), 2u);
}

TEST(AirSoccerSpaceTest, TheFrictionFactorIsTheSameOnEveryMachine) {
    EXPECT_EQ(SimulationSpaceAirSoccer::SubstepFriction(0.97f, 4).ToString(), "0.99241412459933");
    EXPECT_EQ(SimulationSpaceAirSoccer::SubstepFriction(1.0f, 3), Decimal(1));
}

TEST(AirSoccerSpaceTest, DividingAndMultiplyingByTheSubstepsIsComputed) {
    SimulationSpaceAirSoccer space({.Friction = 1, .SubSteppingSpeed = 3, .SpaceSize = {10, 10}});
    std::vector<std::unique_ptr<Circle>> bodies;
    Circle& body = Add(bodies, {}, {1, 0});
    space.AddEntity(body);
    space.SimulateStep();
    // A third is cut off at 28 digits, so three such moves fall one last digit short of 1, and so
    // does the velocity multiplied back.
    EXPECT_EQ(body.Position.X.ToString(), "0.9999999999999999999999999999");
    EXPECT_EQ(body.Velocity.X.ToString(), "0.9999999999999999999999999999");

    // Zero is raised to one substep, and the changed count also renews the stored friction factor.
    // Dividing by 1 loses no digit.
    space.Settings.SubSteppingSpeed = 0;
    body.Position = {};
    body.Velocity = {1, 0};
    space.SimulateStep();
    EXPECT_EQ(body.Position, Vector2(1, 0));
}

TEST(AirSoccerSpaceTest, SlowBodiesStopAndFrozenOnesNeverMove) {
    SimulationSpaceAirSoccer space({.Friction = 1, .SubSteppingSpeed = 1, .SpaceSize = {2, 2}});
    std::vector<std::unique_ptr<Circle>> bodies;
    Circle& slow = Add(bodies, {}, {0.0001_dec, 0.00017_dec});  // Squared length just below 0.00000004.
    Circle& post = Add(bodies, {3, 0}, {1, 0});
    post.IsFrozen = true;
    space.AddEntity(slow);
    space.AddEntity(post);
    space.SimulateStep();
    // Friction is 1 here, so only the threshold can have stopped the body: 0.00000001 +
    // 0.0000000289 = 0.0000000389.
    EXPECT_EQ(slow.Velocity, Vector2());
    EXPECT_EQ(slow.Position, Vector2());
    EXPECT_EQ(post.Position, Vector2(3, 0));
    EXPECT_EQ(post.Velocity, Vector2());
}

TEST(AirSoccerSpaceTest, ABodyPassesThroughATriggerGoalFreelyAndBothHearOfIt) {
    SimulationSpaceAirSoccer space({.Friction = 1, .SubSteppingSpeed = 2, .SpaceSize = {10, 10}});
    Rectangle goal;
    goal.Position = {2, 0};
    goal.Width = 1;
    goal.Height = 2;
    goal.IsFrozen = goal.IsTrigger = true;
    std::vector<std::unique_ptr<Circle>> bodies;
    Circle& disc = Add(bodies, {0, 0}, {3, 0});
    std::vector<std::string> events;
    goal.OnCollisionEnter.Add([&](Entity&) { events.push_back("goal"); });
    disc.OnCollisionEnter.Add([&](Entity&) { events.push_back("disc"); });
    space.AddEntity(goal);
    space.AddEntity(disc);
    space.SimulateStep();
    // Found in the first substep, heard at the start of the second; both substeps move the disc freely by 1.5.
    EXPECT_EQ(events, (std::vector<std::string>{"goal", "disc"}));
    EXPECT_EQ(disc.Position, Vector2(3, 0));
    EXPECT_EQ(disc.Velocity, Vector2(3, 0));

    // Both bodies must forget the contact, since each keeps its own record of it.
    space.ResetAllCollisionStates();
    EXPECT_TRUE(goal.enteredCollisions.empty() && disc.enteredCollisions.empty());
}

}  // namespace
}  // namespace pelmix::simphys
