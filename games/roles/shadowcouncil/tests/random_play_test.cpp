/*
 * Plays whole random games, one for each seed, and fails on the first seed whose play reports a
 * problem.
 */
#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/roles/shadowcouncil/driver/driver.h"

namespace pelmix::shadowcouncil {
namespace {

TEST(ShadowCouncilRandomPlay, EndsFromEverySeedAndKeepsItsSecrets) {
    constexpr int Seeds = 200;
    int decided = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        ShadowCouncilDriver driver;
        const PlayResult result = PlayRandomGame(driver, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    // More than 100 of the 200 games must have winners.
    EXPECT_GT(decided, Seeds / 2);
}

}  // namespace
}  // namespace pelmix::shadowcouncil
