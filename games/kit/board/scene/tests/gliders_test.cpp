/*
 * Checks how sprites glide in place, size and angle, and how long dice tumble, against a virtual
 * clock. Advancing `loop` drives the frame ticker, which moves the gliders and the dice alike.
 * Results are read through `At` and through the rows that a view would bind to.
 */
#include "games/kit/board/scene/gliders.h"

#include <gmock/gmock.h>

#include "games/kit/board/scene/dice_roller.h"
#include "platform/async/virtual_loop.h"

namespace pelmix::board {
namespace {

struct GlidersTest : testing::Test {
    VirtualLoop loop;
    FrameTicker frames{loop, loop};
    Gliders gliders{frames, Glide{Glide::ConstantSpeed, 2}};
};

TEST_F(GlidersTest, EachSpriteKeepsItsOwnPaceAndArrivesOnce) {
    gliders.Place({.Id = "pawn", .Kind = "blue", .At = {0, 0}});
    gliders.Place({.Id = "ball", .Kind = "ball", .At = {0, 1}});
    gliders.SetPace("ball", {Glide::ConstantSpeed, 6});
    EXPECT_FALSE(gliders.IsMoving()) << "nothing ticks while all rest";

    int hits = 0;
    gliders.Send("pawn", {3, 0});
    gliders.Send("ball", {3, 1}, [&] { ++hits; });
    loop.Advance(250ms);
    // A quarter of a second at two units a second is 0.5. The tolerance, 20 ms of travel, allows
    // for a last frame that falls short of the clock.
    EXPECT_NEAR(gliders.At("pawn")->X, 0.5, 0.04);
    EXPECT_EQ(hits, 0);
    // Three units at six a second.
    loop.Advance(300ms);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(gliders.At("ball"), (Point{3, 1}));
    loop.Advance(2s);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(gliders.At("pawn"), (Point{3, 0}));
    EXPECT_FALSE(gliders.IsMoving());

    // Sent on before it arrives, it turns toward the new place without finishing the old way.
    gliders.Send("pawn", {3, 4});
    // This brings the pawn to about (3, 1). In the next 100 ms it covers 0.2 units straight toward
    // the origin, so both coordinates must fall.
    loop.Advance(500ms);
    gliders.Send("pawn", {0, 0});
    loop.Advance(100ms);
    EXPECT_LT(gliders.At("pawn")->X, 3);
    EXPECT_LT(gliders.At("pawn")->Y, 1);
}

TEST_F(GlidersTest, SizesAndAnglesGlideAtTheirPaceTheShortWayRound) {
    gliders.Place({.Id = "pawn", .At = {1, 1}, .Angle = 170});
    gliders.Resize("pawn", 0.6);
    gliders.Turn("pawn", -170);
    loop.Advance(100ms);
    // The roles are numbers to the model, so the name is looked up backwards; row 0 is the only
    // sprite.
    const auto row = [&](const char* role) {
        return gliders.Items()->data(gliders.Items()->index(0), gliders.Items()->roleNames().key(role));
    };
    EXPECT_NEAR(row("zoom").toDouble(), 0.9, 0.02);
    EXPECT_GT(row("angle").toDouble(), 170) << "it turns through 180, not back through 0";
    loop.Advance(1s);
    EXPECT_NEAR(row("zoom").toDouble(), 0.6, 1e-9);
    // The end is 170 + 20 = 190 and not -170: the angle is left unwrapped, so that a view never
    // sees it jump by a full turn.
    EXPECT_NEAR(row("angle").toDouble(), 190, 1e-9);
    EXPECT_EQ(row("atX").toDouble(), 1);
    EXPECT_FALSE(gliders.IsMoving());
}

TEST_F(GlidersTest, DiceTumbleUntilTheirFacesAreKnown) {
    Random random(5);
    DiceRoller dice(frames, random);
    dice.Tumble(1);
    // Longer than the one second given: without faces the tumble has no end.
    loop.Advance(3s);
    EXPECT_TRUE(dice.Rolling());
    dice.Roll({4}, 1);
    // The second counts from `Roll`, not from `Tumble`: still rolling at 0.9 s, at rest by 1.1 s.
    loop.Advance(900ms);
    EXPECT_TRUE(dice.Rolling());
    loop.Advance(200ms);
    EXPECT_FALSE(dice.Rolling());
    EXPECT_THAT(dice.Faces(), testing::ElementsAre(4));
    dice.Show({6, 6, 6, 6});
    EXPECT_FALSE(dice.Rolling());
    EXPECT_EQ(dice.Dice().size(), 4);
}

}  // namespace
}  // namespace pelmix::board
