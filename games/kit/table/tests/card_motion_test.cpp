/*
 * Drives card flights on a virtual clock and checks where the cards are, both in the motion and in
 * the view drawn from it. Time moves only when a test calls `Advance`, so a card can be caught
 * halfway or just landed without real waiting. The spots follow the Motion view's layout, which is
 * why the fixture opens one even for tests that look mainly at the motion.
 */
#include "games/kit/table/card_motion.h"

#include <gtest/gtest.h>

#include <QQuickItem>

#include "platform/async/virtual_loop.h"
#include "platform/ui/testing/test_view.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;

struct CardMotionTest : testing::Test {
    CardPlace At(const std::string& key) { return motion.Where(key).value(); }
    CardPlace Spot(const std::string& name) { return motion.Spot(name).value(); }
    // Where the view draws a card's centre.
    QPointF Drawn(const QString& key) {
        QQuickItem& card = view.ui.WaitFor("flying:" + key);
        return card.mapToItem(card.parentItem(), QPointF(card.width() / 2, card.height() / 2));
    }

    // The order of these members matters: each is built on one above it and must be destroyed
    // before it.
    VirtualLoop loop;
    FrameTicker frames{loop, loop};
    CardMotion motion{frames};
    TestView view{"Motion", &motion};
};

TEST_F(CardMotionTest, APlayedCardFliesOnTheClockAndThenLiesStill) {
    EXPECT_FALSE(motion.IsMoving());
    motion.Fly("played", {.Card = "h10", .From = "south", .To = "trick", .Seconds = 0.3});
    EXPECT_TRUE(motion.IsMoving());
    const CardPlace from = Spot("south"), to = Spot("trick");
    // This is half of the 0.3 s flight; the 200 ms further down take it past the end.
    loop.Advance(150ms);
    const CardPlace halfway = At("played");
    EXPECT_LT(halfway.Y, from.Y);
    EXPECT_GT(halfway.Y, to.Y);
    EXPECT_GT(halfway.Width, to.Width) << "it shrinks from the hand's size to the trick's";
    EXPECT_GT(halfway.Rotation, 0);
    loop.Advance(200ms);
    EXPECT_EQ(At("played").Y, to.Y);
    EXPECT_EQ(At("played").Rotation, 8);
    EXPECT_FALSE(motion.IsMoving()) << "nothing ticks once it has landed";
    EXPECT_NEAR(Drawn("played").x(), to.X, 0.5);
    EXPECT_NEAR(Drawn("played").y(), to.Y, 0.5);
    view.ui.SavePicture("card-motion-trick");

    // A window of another size moves the place, and the card that lies there with it.
    view.ui.Resize(360, 640);
    // `to` was read before the resize, so the spot is asked for again.
    EXPECT_EQ(At("played").X, Spot("trick").X);
    EXPECT_FALSE(motion.IsMoving());
}

TEST_F(CardMotionTest, ADealGoesOutCardByCardAndEachVanishesWhereItLands) {
    motion.Deal("deck", {"south", "north"}, 6, {.Seconds = 0.2});
    // The first flight ends at 200 ms. The last card still waits at 220 ms and is gone by 520 ms,
    // so with a flight of 0.2 s it has to set off by 320 ms.
    loop.Advance(220ms);
    EXPECT_FALSE(motion.Has("deal:0")) << "the first has landed";
    EXPECT_TRUE(motion.Has("deal:5"));
    EXPECT_EQ(At("deal:5").Y, Spot("deck").Y) << "the last still waits in the deck";
    view.ui.SavePicture("card-motion-deal");
    loop.Advance(300ms);
    EXPECT_EQ(motion.Cards()->rowCount(), 0);
    EXPECT_FALSE(motion.IsMoving());
}

TEST_F(CardMotionTest, ATrickIsSweptToItsTakerAndAFlightCanBeTurnedHalfway) {
    motion.Put("a", "s1", "trick");
    motion.Put("b", "h5", "south");
    EXPECT_FALSE(motion.IsMoving()) << "a card put down does not fly";
    motion.Fly("c", {.Card = "c2", .From = "deck", .To = "south", .Seconds = 0.4});
    loop.Advance(100ms);
    // No time passes between this reading and the second `Fly`, so the two positions must match
    // exactly.
    const CardPlace turned = At("c");
    motion.Fly("c", {.Card = "c2", .From = "deck", .To = "trick", .Seconds = 0.4});
    EXPECT_EQ(At("c").X, turned.X) << "it sets off from where it is, not from the deck";
    EXPECT_EQ(At("c").Y, turned.Y);

    motion.Put("stale", "d9", "north");
    motion.KeepOnly({"a", "b", "c"});
    EXPECT_FALSE(motion.Has("stale")) << "a card that the table no longer shows goes";
    EXPECT_TRUE(motion.Has("c")) << "one on its way stays";

    // Counted from here, `a` waits 100 ms and flies for 300 ms, so it is gone at the 450 ms check.
    // `c` was turned just now and lands at 400 ms; its own 300 ms sweep then ends within the 750
    // ms that the test runs on. `b` lies at south, not in the trick, and is swept as well.
    motion.Sweep("north", 0.1, 0.3);
    loop.Advance(50ms);
    EXPECT_EQ(At("a").Y, Spot("trick").Y) << "the sweep waits for its delay";
    EXPECT_GT(At("c").X, turned.X) << "one on its way lands first";
    loop.Advance(200ms);
    EXPECT_LT(At("a").Y, Spot("trick").Y);
    loop.Advance(100ms);
    EXPECT_LT(view.ui.Property("flying:a", "opacity").toDouble(), 1) << "it fades near the end of its way";
    view.ui.SavePicture("card-motion-sweep");
    loop.Advance(100ms);
    EXPECT_FALSE(motion.Has("a"));
    EXPECT_TRUE(motion.Has("c")) << "the one that landed late leaves late";
    loop.Advance(300ms);
    EXPECT_EQ(motion.Cards()->rowCount(), 0);
    EXPECT_FALSE(motion.IsMoving());
}

}  // namespace
}  // namespace pelmix
