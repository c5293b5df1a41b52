/*
 * Plays one random game for each of 200 seeds through the driver and requires that none reports a
 * problem and that enough of them have a winner.
 */
#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/casual/dedevov/driver/driver.h"

namespace pelmix::dedevov {
namespace {

TEST(DedevovRandomPlay, EndsFromEverySeed) {
    constexpr int Seeds = 200;
    int decided = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        DedevovDriver driver;
        const PlayResult result = PlayRandomGame(driver, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    // At least 51 games must be won; the others may run out of calls.
    EXPECT_GT(decided, Seeds / 4);
}

}  // namespace
}  // namespace pelmix::dedevov
