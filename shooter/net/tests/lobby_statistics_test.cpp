/*
 * Checks row by row how a round trip becomes a bar and a colour, and how a byte count becomes
 * text.
 */
#include "shooter/net/lobby_statistics.h"

#include <gtest/gtest.h>

namespace pelmix::shooter {
namespace {

// The bar loses 0.01 for each whole 10 ms and stops at 0: 224 ms gives 1 - 22/100 = 0.78. Green
// ends at 150, red begins at 225.
TEST(LobbyStatistics, ThePingBarFillsAndColoursByTheRoundTrip) {
    const struct {
        int Ms;
        float Fill;
        PingColor Color;
    } cases[] = {
        {0, 1, {0, 1, 0, 1}},
        {9, 1, {0, 1, 0, 1}},
        {150, 0.85f, {0, 1, 0, 1}},
        {151, 0.85f, {1, 0.9216f, 0.0157f, 1}},
        {224, 0.78f, {1, 0.9216f, 0.0157f, 1}},
        {225, 0.78f, {1, 0, 0, 1}},
        {990, 0.01f, {1, 0, 0, 1}},
        {2000, 0, {1, 0, 0, 1}},
    };
    for (const auto& [ms, fill, color] : cases) {
        EXPECT_NEAR(zv_RealtimeStatistics::PingFillOf(ms), fill, 1e-5) << ms;
        EXPECT_EQ(zv_RealtimeStatistics::PingColorOf(ms), color) << ms;
    }
}

// 1023 with no places would show four digits, so it becomes 1023/1024 KB, rounded to 1. The
// negative size shows one decimal though two were asked for.
TEST(LobbyStatistics, SizesTakeTheirUnitAndMoveUpWhenTheyRoundToAThousand) {
    const struct {
        int64_t Value;
        int Places;
        std::string Shown;
    } cases[] = {
        {0, 2, "0.00 bytes"}, {1536, 2, "1.50 KB"},  {1'048'575, 2, "1.00 MB"},    {999, 0, "999 bytes"},
        {1023, 0, "1 KB"},    {-1536, 2, "-1.5 KB"}, {5'000'000'000, 1, "4.7 GB"},
    };
    for (const auto& [value, places, shown] : cases) {
        EXPECT_EQ(zv_RealtimeNetworkStats::SizeSuffix(value, places), shown) << value;
    }
}

}  // namespace
}  // namespace pelmix::shooter
