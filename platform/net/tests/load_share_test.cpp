#include "platform/net/load_share.h"

#include <gtest/gtest.h>

namespace pelmix {
namespace {

using Load = LoadShare::Load;

// With the default thresholds: a loop under 50% has room for more. The share is of the busy loop's datagrams, half the
// difference in load, and so all of half to a loop that sleeps.
TEST(LoadShare, ABusyLoopHandsToTheIdlestWithRoomElseToTheFirstThatSleeps) {
    struct Case {
        const char* Name;
        std::vector<Load> Loads;
        std::size_t Self;
        std::optional<std::size_t> To;
        double Share;
    };
    const Case cases[] = {
        {"the idlest that serves sockets", {{0.9, 16}, {0.4, 3}, {0.2, 2}, {0, 0}}, 0, 2, (0.9 - 0.2) / 1.8},
        {"not one that is full, but one that sleeps", {{0.9, 16}, {0.5, 3}, {0, 0}, {0, 0}}, 0, 2, 0.5},
        {"from a later loop to an earlier one", {{0.1, 2}, {0.9, 8}, {0.3, 2}}, 1, 0, (0.9 - 0.1) / 1.8},
        {"nowhere when all are full", {{0.9, 16}, {0.6, 3}, {0.8, 1}}, 0, std::nullopt, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        const auto part = LoadShare::HandOverTo(test.Loads, test.Self, {});
        ASSERT_EQ(part.has_value(), test.To.has_value());
        if (!part) continue;
        EXPECT_EQ(part->To, *test.To);
        EXPECT_DOUBLE_EQ(part->Share, test.Share);
    }
}

TEST(LoadShare, AnIdleLoopGivesAllBackOnlyToAnEarlierOneWithRoomForBoth) {
    struct Case {
        const char* Name;
        std::vector<Load> Loads;
        std::size_t Self;
        std::optional<std::size_t> To;
    };
    const Case cases[] = {
        {"the first earlier one with room, not the idlest", {{0.3, 8}, {0.1, 2}, {0.1, 3}}, 2, 0},
        {"past one that would be too busy together", {{0.45, 8}, {0.2, 2}, {0.1, 3}}, 2, 1},
        {"not to one that sleeps", {{0, 0}, {0.1, 3}}, 1, std::nullopt},
        {"never to a later one", {{0.1, 3}, {0.1, 8}}, 0, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(LoadShare::GiveBackTo(test.Loads, test.Self, {}), test.To);
    }
}

// A thread alone gathers for as long as its usual number of datagrams takes to come in, between the shortest gather
// and the longest: a thin traffic is served in as few wake-ups as a thick one.
TEST(LoadShare, AThreadGathersLongerAsItsTrafficThins) {
    using namespace std::chrono_literals;
    const NetSettings adapting{.GatherTime = 1ms, .GatherDatagrams = 12, .LongestGatherTime = 4ms};
    struct Case {
        const char* Name;
        NetSettings Settings;
        double PerSecond;
        std::chrono::microseconds Gather;
    };
    const Case cases[] = {
        {"thick traffic, the shortest", adapting, 24'000, 1ms},
        {"as long as its datagrams take", adapting, 6'000, 2ms},
        {"a trickle, the longest", adapting, 100, 4ms},
        {"nothing measured yet, the longest", adapting, 0, 4ms},
        {"without a number of datagrams, always the shortest", {.GatherTime = 1ms, .LongestGatherTime = 4ms}, 100, 1ms},
        {"without a longest gather, always the shortest", {.GatherTime = 1ms, .GatherDatagrams = 12}, 100, 1ms},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(LoadShare::GatherTime(test.Settings, test.PerSecond), test.Gather);
    }
}

}  // namespace
}  // namespace pelmix
