/*
 * Plays 500 whole games of random moves, one for each seed, and stops at the first that reports a
 * problem, naming its seed so that it can be replayed.
 */
#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/dice/ludu/driver/driver.h"

namespace pelmix::ludu {
namespace {

TEST(LuduRandomPlay, EndsFromEverySeed) {
    constexpr int Seeds = 500;
    int decided = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        LuduDriver driver;
        const PlayResult result = PlayRandomGame(driver, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    EXPECT_GT(decided, 0);
}

}  // namespace
}  // namespace pelmix::ludu
