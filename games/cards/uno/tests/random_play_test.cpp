/*
 * Plays 500 random games through UnoDriver, one per seed, and stops at the first with problems.
 */
#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/cards/uno/driver/driver.h"

namespace pelmix::uno {
namespace {

TEST(UnoRandomPlay, EndsFromEverySeedAndKeepsItsSecrets) {
    constexpr int Seeds = 500;
    int decided = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        UnoDriver driver;
        const PlayResult result = PlayRandomGame(driver, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    // A game may end without winners, but more than 250 must have them.
    EXPECT_GT(decided, Seeds / 2);
}

}  // namespace
}  // namespace pelmix::uno
