/*
 * Plays five hundred seeded random games to their end, stops at the first seed that reports a
 * problem, and expects winners in more than a quarter of them.
 */
#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/cards/pasur/driver/driver.h"

namespace pelmix::pasur {
namespace {

TEST(PasurRandomPlay, EndsFromEverySeedAndKeepsItsSecrets) {
    constexpr int Seeds = 500;
    int decided = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        PasurDriver driver;
        const PlayResult result = PlayRandomGame(driver, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    EXPECT_GT(decided, Seeds / 4);
}

}  // namespace
}  // namespace pelmix::pasur
