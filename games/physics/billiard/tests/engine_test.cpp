/*
 * Pins the engine's vectors, contact search, collision response, stepping and casts to exact
 * decimal results. The contact and response tests work on loose bodies, calling Intersects or
 * handing ResolveCollision a contact written as normal, time and depth. The space tests let
 * SimulateStep drive the same machinery. Velocity is divided by substepCount for each substep, and
 * a contact's time is a fraction of that substep.
 */
#include <gtest/gtest.h>

#include "games/physics/billiard/space.h"

namespace pelmix::billiard::simphys {
namespace {

using namespace decimal_literals;

TEST(VectorTest, EachComponentIsOneDecimalOperation) {
    EXPECT_EQ(Vector2(3, 4).Length(), Decimal(5));
    // The root is expected to 28 decimals, so a detour through double would fail here.
    EXPECT_EQ(Vector2(1, 1).Length().ToString(), "1.4142135623730950488016887242");
    EXPECT_EQ(Distance(Vector2(2.5_dec, 1), Vector2(2.5_dec, 1)), Decimal());
    // A zero vector has no direction and stays zero instead of dividing by its length.
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
    EXPECT_EQ(Normalize(Vector2(0, 7)), Vector2(0, 1));
    EXPECT_EQ(Reflect(Vector2(1, -1), Vector2(0, 1)), Vector2(1, 1));
    // The normal is used as given, not normalized: the dot product is -2, so y becomes -1 + 2 × 2
    // × 2 = 7. Callers need a unit normal for a true reflection.
    EXPECT_EQ(Reflect(Vector2(1, -1), Vector2(0, 2)), Vector2(1, 7));
    // The tolerance is exclusive: a difference of exactly 0.000000001 is already too large.
    EXPECT_FALSE(NearlyEqual(1, 1.000000001_dec, Epsilon));
    EXPECT_TRUE(NearlyEqual(1, 1.0000000009_dec, Epsilon));
    // The float 0.1f must arrive as decimal 0.1, without the digits of its binary expansion.
    EXPECT_EQ((Vector2(1, 1) * 0.1f).ToString(), "Vector2(0.1, 0.1)");
    EXPECT_EQ(ToSimPhysVector({0.1f, 0.2f}), Vector2(0.1_dec, 0.2_dec));
    EXPECT_EQ(ToKilnVector(Vector2(0.1_dec, -2)).Y, -2.0f);
    EXPECT_EQ(2 / Vector2(4, 8), Vector2(0.5_dec, 0.25_dec));
    EXPECT_EQ(Vector2(6, 3) * 2, Vector2(12, 6));
    EXPECT_THROW(Vector2(1, 1) / Decimal(), DecimalDivideByZero);
    // One zero component is enough to throw, even though the other could be divided.
    EXPECT_THROW(1 / Vector2(1, 0), DecimalDivideByZero);
}

// Two circles with the default radius of 0.5 and a frozen box reaching 100 from the origin on each
// side. No space holds them, so substepCount is set by hand; at 12, a velocity of 12 moves a body
// 1 per substep.
struct Bodies {
    Circle A, B;
    Rectangle Box;
    Bodies() {
        A.substepCount = B.substepCount = Box.substepCount = 12;
        Box.IsFrozen = true;
        Box.Width = 200;
        Box.Height = 200;
    }
};

TEST(ContactTest, CirclesTouchingNowOrWithinTheSubstep) {
    Bodies bodies;
    // The distance equals the two radii, 0.5 + 0.5, which counts as touching with no depth. The
    // normal points from the other body towards the one asked.
    bodies.B.Position = {1, 0};
    auto touching = bodies.A.Intersects(bodies.B);
    ASSERT_TRUE(touching);
    EXPECT_EQ(touching->Time, Decimal());
    EXPECT_EQ(touching->PenetrationDepth, Decimal());
    EXPECT_EQ(touching->Normal, Vector2(-1, 0));
    // Both note the contact for their steps.
    EXPECT_EQ(bodies.A.currentStepCollisions, std::vector<Entity*>{&bodies.B});
    EXPECT_EQ(bodies.B.currentStepCollisions, std::vector<Entity*>{&bodies.A});

    // Equal centres give no direction, so the normal falls back to +x and the depth is the full
    // sum of the radii.
    bodies.B.Position = {};
    auto same = bodies.A.Intersects(bodies.B);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->Normal, Vector2(1, 0));
    EXPECT_EQ(same->PenetrationDepth, Decimal(1));

    // 2 apart, closing at 12 per unit: 1 per substep, so the gap of 1 closes at the end.
    bodies.B.Position = {2, 0};
    bodies.A.Velocity = {12, 0};
    auto ahead = bodies.A.Intersects(bodies.B);
    ASSERT_TRUE(ahead);
    // A contact at the very end of the substep still counts.
    EXPECT_EQ(ahead->Time, Decimal(1));
    bodies.A.Velocity = {-12, 0};
    EXPECT_FALSE(bodies.A.Intersects(bodies.B));
}

TEST(ContactTest, CircleAgainstABoxFaceAndCorner) {
    Bodies bodies;
    // The circle's edge is at 100.5 and the face at 100; a gap of 0.5 at 1 per substep closes at
    // time 0.5.
    bodies.A.Position = {101, 0};
    bodies.A.Velocity = {-12, 0};
    auto face = bodies.A.Intersects(bodies.Box);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->Time, 0.5_dec);
    EXPECT_EQ(face->Normal, Vector2(1, 0));
    bodies.A.Velocity = {12, 0};
    EXPECT_FALSE(bodies.A.Intersects(bodies.Box));
    // Parallel to the face and out of its reach.
    bodies.A.Position = {102, 0};
    bodies.A.Velocity = {0, 12};
    EXPECT_FALSE(bodies.A.Intersects(bodies.Box));
    // Towards the corner (100, 100) along the diagonal: the normal points from the corner to the centre.
    bodies.A.Position = {101, 101};
    bodies.A.Velocity = {-12, -12};
    auto corner = bodies.A.Intersects(bodies.Box);
    ASSERT_TRUE(corner);
    EXPECT_GT(corner->Time, Decimal());
    // Both components come from the same offset of 1 from the corner, so they must match exactly.
    EXPECT_EQ(corner->Normal.X, corner->Normal.Y);
    EXPECT_GT(corner->Normal.X, Decimal());
}

TEST(ContactTest, AnEndIsSeenOnceByTheFirstBodyOnly) {
    Bodies bodies;
    int exitsA = 0, exitsB = 0;
    bodies.A.OnCollisionExit.push_back([&](Entity&) { ++exitsA; });
    bodies.B.OnCollisionExit.push_back([&](Entity&) { ++exitsB; });
    // Both bodies start as if already in contact. The first call finds them 10 apart, raises A's
    // exit and drops B from A's list, which is why the second call is silent. B's list is
    // untouched, since B was not the one asked.
    bodies.A.enteredCollisions = {&bodies.B};
    bodies.B.enteredCollisions = {&bodies.A};
    bodies.B.Position = {10, 0};
    EXPECT_FALSE(bodies.A.Intersects(bodies.B));
    EXPECT_FALSE(bodies.A.Intersects(bodies.B));
    EXPECT_EQ(exitsA, 1);
    EXPECT_EQ(exitsB, 0);
    EXPECT_EQ(bodies.B.enteredCollisions.size(), 1u);
}

TEST(ResponseTest, CushionsRestituteAndDampBallsMeetHeadOn) {
    Bodies bodies;
    bodies.A.Bounciness = 0.95_dec;
    bodies.Box.Bounciness = 0.92_dec;
    bodies.A.Velocity = {-100, 30};
    bodies.A.ResolveCollision(bodies.Box, {{1, 0}, 0, 0});
    // Bounciness 0.92 turns -100 into 92, and damping by 0.75 then gives 69 along the normal and
    // 22.5 along the cushion.
    EXPECT_EQ(bodies.A.Velocity, Vector2(69, 22.5_dec));
    EXPECT_EQ(bodies.Box.Position, Vector2());
    EXPECT_TRUE(bodies.A.hasCollidedThisStep);

    Bodies balls;
    balls.A.Bounciness = balls.B.Bounciness = 0.95_dec;
    balls.A.Velocity = {100, 0};
    balls.A.ResolveCollision(balls.B, {{-1, 0}, 0, 0});
    // With equal masses and bounciness 0.95, A keeps 100 × 0.05 / 2 = 2.5 and B takes 97.5, so the
    // sum stays 100.
    EXPECT_EQ(balls.A.Velocity, Vector2(2.5_dec, 0));
    EXPECT_EQ(balls.B.Velocity, Vector2(97.5_dec, 0));

    // Already separating: left as it was.
    Bodies apart;
    apart.A.Velocity = {5, 0};
    // The contact time of 0.5 must not advance the ball either, as the position check shows.
    apart.A.ResolveCollision(apart.B, {{1, 0}, 0.5_dec, 0});
    EXPECT_EQ(apart.A.Position, Vector2());
    EXPECT_FALSE(apart.A.hasCollidedThisStep);

    // Overlapping a cushion by 0.51 with no motion along the normal: damping, then 0.4 and 0.51 of push.
    Bodies pressed;
    pressed.A.Velocity = {0, 40};
    pressed.A.ResolveCollision(pressed.Box, {{1, 0}, 0, 0.51_dec});
    EXPECT_EQ(pressed.A.Velocity, Vector2(0, 30));
    // The y of 2.5 is one substep of travel at the damped speed, 30 / 12.
    EXPECT_EQ(pressed.A.Position, Vector2(0.4_dec, 2.5_dec));
    // Forcing the contact pushes by the full depth, 0.4 + 0.51 = 0.91, and adds no travel, so y
    // keeps its value.
    pressed.A.ForceResolveCollision(pressed.Box, {{1, 0}, 0, 0.51_dec});
    EXPECT_EQ(pressed.A.Position, Vector2(0.91_dec, 2.5_dec));

    // Triggers change nothing.
    Bodies trigger;
    // One trigger in the pair is enough to leave the other body alone, in both kinds of
    // resolution.
    trigger.B.IsTrigger = true;
    trigger.A.Velocity = {100, 0};
    trigger.A.ResolveCollision(trigger.B, {{-1, 0}, 0, 0.3_dec});
    trigger.A.ForceResolveCollision(trigger.B, {{-1, 0}, 0, 0.3_dec});
    EXPECT_EQ(trigger.A.Velocity, Vector2(100, 0));
    EXPECT_EQ(trigger.A.Position, Vector2());
}

TEST(SpaceTest, ALoneBallMovesByItsVelocityOverTwelveEachSubstep) {
    // A space without bodies must survive a step.
    SimulationSpace empty({.Friction = 0.965f, .SubStepsCount = 6, .SimulationDivisions = 2});
    empty.SimulateStep();

    SimulationSpace space({.Friction = 0.965f, .SubStepsCount = 6, .SimulationDivisions = 2});
    Circle ball;
    ball.Velocity = {100, 0};
    space.AddEntity(ball);
    // Adding a body again is ignored; a second entry would move the ball twice per substep. The
    // space sets substepCount to 6 × 2 = 12.
    space.AddEntity(ball);
    EXPECT_EQ(space.Entities().size(), 1u);
    EXPECT_EQ(ball.substepCount, 12);
    // The twelfth root of 0.965, cut to 13 decimals, so twelve substeps together apply the
    // friction once.
    const Decimal f = SimulationSpace::SubstepFriction(0.965f, 12);
    EXPECT_EQ(f.ToString(), "0.9970354691021");
    Decimal x, v = 100;
    // One step makes six moves of v / 12, with friction after each move. Reversing the two, or
    // folding them into one product, would change the last digits.
    for (int i = 0; i < 6; ++i) {
        x = x + v / 12;
        if (i == 0) EXPECT_EQ(x.ToString(), "8.333333333333333333333333333");
        v = v * f;
    }
    space.SimulateStep();
    EXPECT_EQ(ball.Position.X, x);
    EXPECT_EQ(ball.Velocity.X, v);

    Circle slow;
    // A ball slower than 1 is not moved at all, while a speed of exactly 1 still counts as motion.
    slow.Velocity = {0.99_dec, 0};
    SimulationSpace other({});
    other.AddEntity(slow);
    other.SimulateStep();
    EXPECT_EQ(slow.Position, Vector2());
    slow.Velocity = {1, 0};
    other.SimulateStep();
    EXPECT_EQ(slow.Position, Vector2(1, 0));
}

TEST(SpaceTest, EventsBeginThenContinueOnBothBodies) {
    SimulationSpace space({.Friction = 1.0f, .SubStepsCount = 2, .SimulationDivisions = 1});
    Circle a, b;
    b.Position = {0.9_dec, 0};
    std::vector<std::string> events;
    a.OnCollisionEnter.push_back([&](Entity&) { events.push_back("enter a"); });
    b.OnCollisionEnter.push_back([&](Entity&) { events.push_back("enter b"); });
    a.OnCollisionStep.push_back([&](Entity&) { events.push_back("step a"); });
    b.OnCollisionStep.push_back([&](Entity&) { events.push_back("step b"); });
    // The circles overlap by 0.1, and being frozen they stay so: the first of the two substeps
    // begins the contact and the second continues it.
    a.IsFrozen = b.IsFrozen = true;
    a.IsTrigger = true;
    space.AddEntity(a);
    space.AddEntity(b);
    space.SimulateStep();
    EXPECT_EQ(events, (std::vector<std::string>{"enter a", "enter b", "step a", "step b"}));
}

TEST(CastTest, NearestHitBeforeTheLimit) {
    SimulationSpace space({});
    Circle target;
    target.Position = {100, 0};
    target.Radius = 22.6_dec;
    Rectangle wall;
    wall.Position = {300, 0};
    wall.Width = 100;
    wall.Height = 100;
    space.AddEntity(target);
    space.AddEntity(wall);
    std::optional<CircleCastHit> hit;
    ASSERT_TRUE(space.CircleCast({}, 22.6_dec, {1, 0}, 1000, hit));
    EXPECT_EQ(hit->HitEntity, &target);
    // The centres are 100 apart, less two radii of 22.6, leaving 54.8; the touching point is at
    // 100 - 22.6 = 77.4.
    EXPECT_EQ(hit->Distance, 54.8_dec);
    EXPECT_EQ(hit->CirclePositionAtHit, Vector2(54.8_dec, 0));
    EXPECT_EQ(hit->Normal, Vector2(-1, 0));
    EXPECT_EQ(hit->Point, Vector2(77.4_dec, 0));
    // The limit is exclusive, so a hit at exactly 54.8 is refused, and the earlier result is
    // emptied.
    EXPECT_FALSE(space.CircleCast({}, 22.6_dec, {1, 0}, 54.8_dec, hit));
    EXPECT_FALSE(hit);

    // Passing over the ball, a circle whose edge is 10 from the wall's face.
    const auto notTheBall = [&](const Entity& body) { return &body == &target; };
    ASSERT_TRUE(space.CircleCast({217.4_dec, 0}, 22.6_dec, {1, 0}, 1000, hit, notTheBall));
    EXPECT_EQ(hit->HitEntity, &wall);
    // The circle's edge starts at 217.4 + 22.6 = 240 and the wall's face is at 300 - 50 = 250.
    EXPECT_EQ(hit->Distance, Decimal(10));
    EXPECT_EQ(hit->Normal, Vector2(-1, 0));

    std::optional<RaycastHit> ray;
    // From inside a circle the ray reports the far side, 100 + 22.6. From inside a rectangle, as
    // the last check shows, it reports nothing.
    ASSERT_TRUE(space.Raycast({100, 0}, {1, 0}, 1000, ray));
    EXPECT_EQ(ray->HitEntity, &target);
    EXPECT_EQ(ray->Point, Vector2(122.6_dec, 0));
    EXPECT_FALSE(space.Raycast({300, 0}, {1, 0}, 1000, ray, notTheBall));
}

}  // namespace
}  // namespace pelmix::billiard::simphys
