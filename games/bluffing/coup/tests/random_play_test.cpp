/*
 * Plays 500 seeded random games, each with a fresh driver, requires that none reports a problem,
 * and wants at least 126 of them to end with winners.
 */
#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/bluffing/coup/driver/driver.h"

namespace pelmix::coup {
namespace {

TEST(CoupRandomPlay, EndsFromEverySeedAndKeepsItsSecrets) {
    constexpr int Seeds = 500;
    int decided = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        CoupDriver driver;
        const PlayResult result = PlayRandomGame(driver, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    EXPECT_GT(decided, Seeds / 4);
}

}  // namespace
}  // namespace pelmix::coup
