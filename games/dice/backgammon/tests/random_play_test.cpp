/*
 * Plays 500 random games through the driver, one for each seed, stopping at the first that reports
 * problems, and then requires that more than 125 had winners.
 */
#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/dice/backgammon/driver/driver.h"

namespace pelmix::backgammon {
namespace {

TEST(BackgammonRandomPlay, EndsFromEverySeed) {
    constexpr int Seeds = 500;
    int decided = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        BackgammonDriver driver;
        const PlayResult result = PlayRandomGame(driver, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    EXPECT_GT(decided, Seeds / 4);
}

}  // namespace
}  // namespace pelmix::backgammon
