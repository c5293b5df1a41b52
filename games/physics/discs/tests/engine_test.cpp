/*
 * Pins the exact decimal results of the vectors, the contact tests, the contact events and the
 * responses, without a space around them. Contacts mostly come from the same functions a space
 * uses and are then handed to ResolveCollision or ForceResolveCollision by hand, so each stage can
 * be checked alone. A velocity counts as the displacement of the interval under test, and a
 * contact's Time is the share of it travelled before the bodies meet. Normals point from the
 * second body towards the first.
 */
#include <gtest/gtest.h>

#include "games/physics/discs/entities.h"
#include "platform/log/log_capture.h"

namespace pelmix::simphys {
namespace {

using namespace decimal_literals;

TEST(VectorTest, EachComponentIsOneDecimalOperation) {
    EXPECT_EQ(Vector2(3, 4).Length(), Decimal(5));
    EXPECT_EQ(Extensions::Sqrt(Decimal(), Decimal()), Decimal());
    // With epsilon 0 the iteration runs until it settles, so perfect squares must come out exact.
    EXPECT_EQ(Extensions::Sqrt(1, Decimal()), Decimal(1));
    EXPECT_EQ(Extensions::Sqrt(4, Decimal()), Decimal(2));
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
    EXPECT_EQ(Distance(Vector2(2.5_dec, 1), Vector2(2.5_dec, 1)), Decimal());
    // Shares outside 0..1 are clamped to the ends; 0.5 gives 1 + (3 - 1) * 0.5 = 2 and 2 + (6 - 2)
    // * 0.5 = 4.
    EXPECT_EQ(Lerp({1, 2}, {3, 6}, -1.0f), Vector2(1, 2));
    EXPECT_EQ(Lerp({1, 2}, {3, 6}, 2.0f), Vector2(3, 6));
    EXPECT_EQ(Lerp({1, 2}, {3, 6}, 0.5f), Vector2(2, 4));
    // The difference is exactly epsilon, and the comparison is strict.
    EXPECT_FALSE(NearlyEqual(1, 1 + Entity::Epsilon, Entity::Epsilon));
    // The float's 7 digits, not its binary value.
    EXPECT_EQ((Vector2(1, 1) * 0.1f).ToString(), "Vector2(0.1, 0.1)");
    EXPECT_EQ(ToSimPhysVector({0.1f, -1.8f}), Vector2(0.1_dec, -1.8_dec));
    EXPECT_EQ(ToKilnVector(Vector2(0.25_dec, -2)), (FloatVector2{0.25f, -2.0f}));
    EXPECT_EQ(2 / Vector2(4, 8), Vector2(0.5_dec, 0.25_dec));
}

TEST(VectorTest, DivisionByZeroAndNegativeRootsAreLoggedAndThrown) {
    LogCapture log;
    EXPECT_THROW(Vector2(1, 1) / Decimal(), DecimalDivideByZero);
    // One zero component is enough to fail, even though the other could be divided.
    EXPECT_THROW(1 / Vector2(1, 0), DecimalDivideByZero);
    EXPECT_EQ(log.Count("Cannot divide by zero."), 2);
    EXPECT_THROW(Extensions::Sqrt(-1, Decimal()), DecimalOverflow);
    EXPECT_TRUE(log.Contains("Cannot calculate square root from a negative number"));
}

// Mass 1 and Bounciness 1 make equal, fully elastic bodies; a test that needs other values sets
// them after this call, which would overwrite them.
void Place(Circle& circle, Vector2 at, Decimal radius, Vector2 velocity = {}) {
    circle.Position = at;
    circle.Radius = radius;
    circle.Velocity = velocity;
    circle.Mass = 1;
    circle.Bounciness = 1;
}

// Velocity is left as it was, so a moving box gets its velocity separately.
void Place(Rectangle& box, Vector2 at, Decimal width, Decimal height) {
    box.Position = at;
    box.Width = width;
    box.Height = height;
    box.Mass = 1;
    box.Bounciness = 1;
}

TEST(ContactTest, CircleAgainstCircle) {
    // Exactly touching, and on one centre.
    Circle a, b;
    Place(a, {0, 0}, 1);
    Place(b, {2, 0}, 1);
    // The distance 2 equals the sum of the radii, and that already counts as a contact, with depth
    // 0.
    auto touching = CircleAgainstCircle(a, b);
    ASSERT_TRUE(touching);
    EXPECT_EQ(touching->Time, Decimal());
    EXPECT_EQ(touching->PenetrationDepth, Decimal());
    EXPECT_EQ(touching->Normal, Vector2(-1, 0));
    b.Position = {};
    auto same = CircleAgainstCircle(a, b);
    ASSERT_TRUE(same);
    // Coinciding centres give no direction, so a fixed normal along +X stands in, and the depth is
    // the whole sum of the radii.
    EXPECT_EQ(same->Normal, Vector2(1, 0));
    EXPECT_EQ(same->PenetrationDepth, Decimal(2));

    // Apart and at rest relative to each other, however fast.
    b.Position = {3, 0};
    a.Velocity = b.Velocity = {5, 5};
    EXPECT_FALSE(CircleAgainstCircle(a, b));

    // B comes at resting A: 4 apart, 2 to close over a displacement of 4.
    a.Velocity = {};
    b.Position = {4, 0};
    b.Velocity = {-4, 0};
    auto coming = CircleAgainstCircle(a, b);
    ASSERT_TRUE(coming);
    EXPECT_EQ(coming->Time, 0.5_dec);
    EXPECT_EQ(coming->Normal, Vector2(-1, 0));
    // Too short a displacement to meet.
    b.Velocity = {-1, 0};
    EXPECT_FALSE(CircleAgainstCircle(a, b));
}

TEST(ContactTest, CircleAgainstBox) {
    Rectangle box;
    // The box spans -1 to 1 on both axes; grown by the circle's radius 0.5, it reaches 1.5.
    Place(box, {0, 0}, 2, 2);
    // Beside the box, within reach on one axis only, at rest: nothing; inside the grown box: at once.
    Circle c;
    Place(c, {1.5_dec, 1.8_dec}, 0.5_dec);
    EXPECT_FALSE(CircleAgainstBox(c, box));
    c.Position = {1.4_dec, 0};
    auto now = CircleAgainstBox(c, box);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->Time, Decimal());
    EXPECT_EQ(now->Normal, Vector2(1, 0));
    // The centre is at 1.4 and the grown face at 1.5.
    EXPECT_EQ(now->PenetrationDepth, 0.1_dec);

    // Moving towards +X into the box's left face, ending with its centre inside: the axis normal.
    c.Position = {-3, 0};
    c.Velocity = {3, 0};
    auto face = CircleAgainstBox(c, box);
    ASSERT_TRUE(face);
    // The centre meets the grown face at -1.5, after 1.5 of its displacement of 3.
    EXPECT_EQ(face->Time, 0.5_dec);
    EXPECT_EQ(face->Normal, Vector2(-1, 0));
    EXPECT_EQ(face->PenetrationDepth, Decimal());

    // A centre inside the box itself keeps the normal of the axes it moved along.
    c.Position = {-0.5_dec, 0};
    c.Velocity = {1, 0};
    auto inside = CircleAgainstBox(c, box);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->Normal, Vector2(-1, 0));
    EXPECT_EQ(inside->PenetrationDepth, 0.5_dec);

    // The grown box's square corner: within reach on both axes, farther than the radius from the corner itself.
    c.Position = {-1.45_dec, 1.45_dec};
    c.Velocity = {};
    auto corner = CircleAgainstBox(c, box);
    ASSERT_TRUE(corner);
    // The offset from the corner (-1, 1) is (-0.45, 0.45), about 0.64 long and beyond the radius
    // 0.5, so the depth is held at 0 instead of going negative.
    EXPECT_EQ(corner->PenetrationDepth, Decimal());
    EXPECT_EQ(corner->Normal, (Vector2(-0.45_dec, 0.45_dec).Normalized()));
}

TEST(ContactTest, BoxAgainstBox) {
    Rectangle a, b;
    Place(a, {0, 0}, 2, 2);
    Place(b, {1.5_dec, 0.2_dec}, 2, 2);
    auto overlap = BoxAgainstBox(a, b);
    ASSERT_TRUE(overlap);
    // The half widths add up to 2, so the overlap is 0.5 on X and 1.8 on Y; the smaller one gives
    // the axis and the depth.
    EXPECT_EQ(overlap->Normal, Vector2(-1, 0));
    EXPECT_EQ(overlap->PenetrationDepth, 0.5_dec);

    // Sliding along X while apart in Y never meets; closing along X does.
    b.Position = {4, 3};
    a.Velocity = {3, 0};
    EXPECT_FALSE(BoxAgainstBox(a, b));
    b.Position = {4, 0};
    auto closing = BoxAgainstBox(a, b);
    ASSERT_TRUE(closing);
    // The gap on X is 4 - 2 = 2, closed by a displacement of 3. The expected value is divided in
    // decimals too, so both sides round alike.
    EXPECT_EQ(closing->Time, 2 / Decimal(3));
    EXPECT_EQ(closing->Normal, Vector2(-1, 0));
}

TEST(ContactTest, OnlyTheEarlierBodyOfAPairSeesTheContactEnd) {
    Circle x, y;
    Place(x, {0, 0}, 1);
    Place(y, {1, 0}, 1);
    std::vector<std::string> events;
    x.OnCollisionEnter.Add([&](Entity&) { events.push_back("x enter"); });
    x.OnCollisionStep.Add([&](Entity&) { events.push_back("x step"); });
    x.OnCollisionExit.Add([&](Entity&) { events.push_back("x exit"); });
    y.OnCollisionEnter.Add([&](Entity&) { events.push_back("y enter"); });
    y.OnCollisionStep.Add([&](Entity&) { events.push_back("y step"); });
    y.OnCollisionExit.Add([&](Entity&) { events.push_back("y exit"); });
    const auto substep = [&] {
        x.Step();
        y.Step();
        // Only x runs the test, as the earlier body does in a space; y is never asked.
        x.Intersects(y);
    };
    substep();  // The contact is noted; its events fire at the next step.
    substep();
    y.Position = {5, 0};
    // Step still reports the contact noted one substep before, and only then does the test find
    // the pair apart.
    substep();
    y.Position = {1, 0};
    substep();
    substep();
    // The fourth substep raises x's exit alone. For y the contact never ended, so when the bodies
    // meet again the fifth raises an enter for x but a step for y.
    EXPECT_EQ(events,
              (std::vector<std::string>{"x enter", "y enter", "x step", "y step", "x exit", "x enter", "y step"}));

    x.ResetCollisionState();
    EXPECT_TRUE(x.enteredCollisions.empty() && x.currentStepCollisions.empty());
}

TEST(ContactEventTest, HandlersRunInOrderAndAreRemovedByKey) {
    ContactEvent event;
    std::string calls;
    const int first = event.Add([&](Entity&) { calls += "a"; });
    event.Add([&](Entity&) { calls += "b"; });
    Circle other;
    event.Raise(other);
    event.Remove(first);
    // Removing a key that is already gone does nothing, and the second handler keeps its place.
    event.Remove(first);
    event.Raise(other);
    EXPECT_EQ(calls, "abb");
}

TEST(ResponseTest, CirclesExchangeTheirVelocitiesHeadOn) {
    Circle a, b;
    Place(a, {0, 0}, 1, {1, 0});
    Place(b, {2.5_dec, 0}, 1);
    // The gap is 0.5 and a moves by 1, so they meet at Time 0.5. Equal masses then swap
    // velocities: a stops at 0.5 and b travels the other half from 2.5 to 3.
    const auto contact = a.Intersects(b);
    ASSERT_TRUE(contact);
    a.ResolveCollision(b, *contact);
    EXPECT_EQ(a.Velocity, Vector2());
    EXPECT_EQ(b.Velocity, Vector2(1, 0));
    // To the contact at half the displacement, then the rest with the new velocities.
    EXPECT_EQ(a.Position, Vector2(0.5_dec, 0));
    EXPECT_EQ(b.Position, Vector2(3, 0));
}

TEST(ResponseTest, AFrozenBodyTurnsTheNormalComponentAndStays) {
    Circle moving, post;
    Place(moving, {0, 0}, 1, {1, 1});
    Place(post, {2, 0}, 1);
    moving.Bounciness = 0.5_dec;
    post.IsFrozen = true;
    const auto contact = moving.Intersects(post);
    ASSERT_TRUE(contact);
    moving.ResolveCollision(post, *contact);
    // Only the part along the normal turns, scaled by Bounciness: X goes from 1 to -0.5, while Y
    // slides on unchanged.
    EXPECT_EQ(moving.Velocity, Vector2(-0.5_dec, 1));
    EXPECT_EQ(post.Position, Vector2(2, 0));
    EXPECT_EQ(post.Velocity, Vector2());
}

TEST(ResponseTest, ASeparatingPairMovesOnAsCirclesButStaysAsBoxes) {
    Circle a, b;
    Place(a, {0, 0}, 1, {-1, 0});
    Place(b, {1.5_dec, 0}, 1, {1, 0});
    // The contact is built by hand, because this case is about the response to bodies that already
    // move apart. Each circle still makes its whole move; the boxes below keep their places.
    a.ResolveCollision(b, {.Normal = {-1, 0}});
    EXPECT_EQ(a.Position, Vector2(-1, 0));
    EXPECT_EQ(b.Position, Vector2(2.5_dec, 0));
    EXPECT_EQ(a.Velocity, Vector2(-1, 0));

    Rectangle p, q;
    Place(p, {0, 0}, 1, 1);
    Place(q, {2, 0}, 1, 1);
    p.Velocity = {-1, 0};
    p.ResolveCollision(q, {.Normal = {-1, 0}, .Time = 0.5_dec});
    EXPECT_EQ(p.Position, Vector2(0, 0));
    EXPECT_EQ(q.Position, Vector2(2, 0));
}

TEST(ResponseTest, ASmallOverlapIsLeftToThePushOut) {
    Circle a, b;
    Place(a, {0, 0}, 1);
    Place(b, {1.99_dec, 0}, 1);
    b.Mass = 0.25_dec;  // Four times as easy to push.
    const auto contact = a.Intersects(b);
    ASSERT_TRUE(contact);
    EXPECT_EQ(contact->PenetrationDepth, 0.01_dec);
    a.ResolveCollision(b, *contact);
    EXPECT_EQ(a.Position, Vector2());
    a.ForceResolveCollision(b, *contact);
    // The depth 0.01 is shared by inverse mass, 1 to 4: a goes back by 0.002 and b forward by
    // 0.008.
    EXPECT_EQ(a.Position, Vector2(-0.002_dec, 0));
    EXPECT_EQ(b.Position, Vector2(1.998_dec, 0));
}

TEST(ResponseTest, BothMassesZeroFailsTheImpulseButNotThePushOut) {
    Circle a, b;
    Place(a, {0, 0}, 1, {1, 0});
    Place(b, {1.5_dec, 0}, 1);
    a.Mass = b.Mass = 0;
    const auto contact = a.Intersects(b);
    ASSERT_TRUE(contact);
    // The push-out runs first, with the same masses and contact that make the impulse throw.
    EXPECT_NO_THROW(a.ForceResolveCollision(b, *contact));
    EXPECT_THROW(a.ResolveCollision(b, *contact), DecimalDivideByZero);
    // A trigger gets no response at all.
    b.IsTrigger = true;
    EXPECT_NO_THROW(a.ResolveCollision(b, *contact));
}

TEST(ResponseTest, WallsPlaceABodyOnThemAndTurnItInward) {
    Circle c;
    Place(c, {-2, 0}, 1, {-2, 3});
    c.Bounciness = 0.5_dec;
    // The circle's edge is at -2 - 1 = -3, level with the wall, and only a body beyond it is
    // corrected.
    c.ResolveBorderCollision(-3, 3, -3, 3);  // Exactly on the wall: left alone.
    EXPECT_EQ(c.Position, Vector2(-2, 0));
    EXPECT_EQ(c.Velocity, Vector2(-2, 3));
    c.Position = {-2.5_dec, 2.5_dec};
    c.ResolveBorderCollision(-3, 3, -3, 3);
    // The edges at -3.5 and 3.5 are over two walls at once. Each axis is placed and turned on its
    // own, so the velocity (-2, 3) becomes (1, -1.5) at half bounciness.
    EXPECT_EQ(c.Position, Vector2(-2, 2));
    EXPECT_EQ(c.Velocity, Vector2(1, -1.5_dec));

    Rectangle box;
    Place(box, {3, 1.5_dec}, 2, 4);
    box.Velocity = {1, 1};
    box.ResolveBorderCollision(-3, 3, -3, 3);
    // Half extents 1 and 2 put the edges at 4 and 3.5, so the centre is set back to 3 - 1 = 2 and
    // 3 - 2 = 1.
    EXPECT_EQ(box.Position, Vector2(2, 1));
    EXPECT_EQ(box.Velocity, Vector2(-1, -1));
}

}  // namespace
}  // namespace pelmix::simphys
