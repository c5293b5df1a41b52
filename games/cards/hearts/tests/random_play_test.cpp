/*
 * Plays 500 seeded random games, each with a fresh HeartsDriver, stops at the first seed whose
 * result lists problems, and needs at least one game to have had winners.
 */
#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/cards/hearts/driver/driver.h"

namespace pelmix::hearts {
namespace {

TEST(HeartsRandomPlay, EndsFromEverySeedAndKeepsItsSecrets) {
    constexpr int Seeds = 500;
    int decided = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        HeartsDriver driver;
        const PlayResult result = PlayRandomGame(driver, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    EXPECT_GT(decided, 0);
}

}  // namespace
}  // namespace pelmix::hearts
