/*
 * Plays one random game through the driver for each seed and stops at the first seed whose result
 * lists a problem.
 */
#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/cards/hokm/driver/driver.h"

namespace pelmix::hokm {
namespace {

TEST(HokmRandomPlay, EndsFromEverySeedAndKeepsItsSecrets) {
    constexpr int Seeds = 500;
    int decided = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        HokmDriver driver;
        const PlayResult result = PlayRandomGame(driver, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    // Both kinds of ending must occur: more than 250 of the 500 games have winners, and at least
    // one has none.
    EXPECT_GT(decided, Seeds / 2);
    EXPECT_LT(decided, Seeds);
}

}  // namespace
}  // namespace pelmix::hokm
