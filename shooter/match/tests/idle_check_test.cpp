#include "shooter/match/idle_check.h"

#include <gtest/gtest.h>

namespace pelmix::shooter {
namespace {

// A player who does nothing for the limit is kicked once, warned in its last ten seconds; a move, a look or a shot,
// or a moment out of play, starts the count again.
TEST(IdleCheck, AStillPlayerIsWarnedThenKickedOnce) {
    zv_AFK check(60);
    const zv_AFK::Frame still{.Position = {1, 0, 2}, .Rounds = 30};
    EXPECT_FALSE(check.Update(0.5, still, true));
    for (int frame = 0; frame < 98; ++frame) EXPECT_FALSE(check.Update(0.5, still, true));
    EXPECT_DOUBLE_EQ(check.IdleSeconds(), 49);
    EXPECT_EQ(check.WarningText(), "");
    EXPECT_FALSE(check.Update(1.5, still, true));
    EXPECT_EQ(check.WarningText(), "You are AFK, you will be kicked in: 10");
    struct Step {
        zv_AFK::Frame Frame;
        bool Playing;
    };
    for (const Step& step : {Step{{.Position = {1, 0, 2.1f}, .Rounds = 30}, true},
                             Step{{.Position = {1, 0, 2}, .Look = {0, 0.1f, 0, 0.99f}, .Rounds = 30}, true},
                             Step{{.Position = {1, 0, 2}, .Rounds = 29}, true}, Step{still, false}}) {
        zv_AFK again = check;
        EXPECT_FALSE(again.Update(0.5, step.Frame, step.Playing));
        EXPECT_EQ(again.IdleSeconds(), 0);
        EXPECT_EQ(again.WarningText(), "");
    }
    EXPECT_FALSE(check.Update(9.4, still, true));
    EXPECT_EQ(check.WarningText(), "You are AFK, you will be kicked in: 1");
    EXPECT_TRUE(check.Update(0.2, still, true));
    EXPECT_FALSE(check.Update(5, still, true));
}

// Killed while away, he lies dead uncounted and comes back elsewhere with a full gun: his stillness goes on from there,
// and he is still taken out once his time alive reaches the limit. A move after his return starts it again.
TEST(IdleCheck, ADeathHoldsTheCountAndTheReturnIsNoMove) {
    zv_AFK check(60);
    const zv_AFK::Frame before{.Position = {1, 0, 2}, .Rounds = 12};
    const zv_AFK::Frame back{.Position = {-8, 0, 30}, .Look = {0, 0.7f, 0, 0.71f}, .Rounds = 30};
    for (int second = 0; second <= 40; ++second) EXPECT_FALSE(check.Update(1, before, true));
    for (int frame = 0; frame < 100; ++frame) check.Hold();
    // He lands and draws his gun over the first frames back.
    EXPECT_FALSE(check.Update(0.5, {.Position = {-8, 0.3f, 30}, .Look = back.Look}, true));
    EXPECT_FALSE(check.Update(0.5, back, true));
    EXPECT_EQ(check.IdleSeconds(), 40);
    zv_AFK moved = check;
    EXPECT_FALSE(moved.Update(0.1, {.Position = {-8, 0, 30.2f}, .Look = back.Look, .Rounds = 30}, true));
    EXPECT_EQ(moved.IdleSeconds(), 0);
    EXPECT_FALSE(check.Update(19.5, back, true));
    EXPECT_TRUE(check.Update(0.5, back, true));
}

}  // namespace
}  // namespace pelmix::shooter
