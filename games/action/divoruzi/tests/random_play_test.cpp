/*
 * Plays 300 seeded random games, each on two drivers, and requires that no run reports a problem
 * and that more than 75 of them end with winners.
 */
#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/action/divoruzi/driver/driver.h"

namespace pelmix::divoruzi {
namespace {

TEST(DivOruziRandomPlay, EndsFromEverySeedAndReplays) {
    constexpr int Seeds = 300;
    int decided = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        DivOruziDriver first;
        DivOruziDriver second;
        const PlayResult result = PlayRandomGameTwice(first, second, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    EXPECT_GT(decided, Seeds / 4);
}

}  // namespace
}  // namespace pelmix::divoruzi
