#include "games/kit/curve/curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace pelmix::games::kit {
namespace {

TEST(KeyframedCurve, PassesThroughItsKeysAndHoldsBeyondThem) {
    const KeyframedCurve curve({{0, 1, 0, 0}, {0.5, 3, 0, 0}, {1, 2, 0, 0}});
    EXPECT_DOUBLE_EQ(curve(0), 1);
    EXPECT_DOUBLE_EQ(curve(0.5), 3);
    EXPECT_DOUBLE_EQ(curve(1), 2);
    EXPECT_DOUBLE_EQ(curve(-4), 1);
    EXPECT_DOUBLE_EQ(curve(7), 2);
    // Flat tangents: the middle of a segment is the mean of its ends.
    EXPECT_DOUBLE_EQ(curve(0.25), 2);
}

TEST(KeyframedCurve, FollowsItsTangents) {
    // A straight line written as keys with its slope.
    const KeyframedCurve line({{0, 0, 2, 2}, {3, 6, 2, 2}});
    for (double t : {0.1, 0.7, 1.5, 2.9}) EXPECT_NEAR(line(t), 2 * t, 1e-12) << t;
    // Leaving a key with a slope rises above a flat arrival.
    const KeyframedCurve rise({{0, 0, 0, 4}, {1, 0, 0, 0}});
    EXPECT_GT(rise(0.2), 0);
}

TEST(KeyframedCurve, SortsKeysAndIgnoresBrokenOnes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const KeyframedCurve curve({{1, 5, 0, 0}, {nan, 9, 0, 0}, {0, 1, 0, 0}, {1, 4, 0, 0}});
    ASSERT_EQ(curve.Keys().size(), 2u);
    EXPECT_DOUBLE_EQ(curve(1), 4);
    EXPECT_DOUBLE_EQ(curve(nan), 1);
    EXPECT_DOUBLE_EQ(KeyframedCurve{}(0.3), 0);
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_DOUBLE_EQ(KeyframedCurve({{0, 1, 0, inf}, {1, 2, 0, 0}})(0.5), 1);
}

}  // namespace
}  // namespace pelmix::games::kit
