/*
 * Plays 500 whole games of random moves, a fresh driver for each seed, and stops at the first seed
 * whose game reports a problem.
 */
#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/bluffing/rorezared/driver/driver.h"

namespace pelmix::rorezared {
namespace {

TEST(RoreZaredRandomPlay, EndsFromEverySeedAndKeepsItsSecrets) {
    constexpr int Seeds = 500;
    int decided = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        RoreZaredDriver driver;
        const PlayResult result = PlayRandomGame(driver, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    // At least 251 of the 500 games must have had winners.
    EXPECT_GT(decided, Seeds / 2);
}

}  // namespace
}  // namespace pelmix::rorezared
