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

}  // namespace
}  // namespace pelmix
