/*
 * Plays whole games from 200 fixed seeds, expecting no reported problem in any and winners in more
 * than half; a failure names its seed for a replay.
 */
#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/roles/iw/driver/driver.h"

namespace pelmix::iw {
namespace {

TEST(IWRandomPlay, EndsFromEverySeedAndKeepsItsSecrets) {
    constexpr int Seeds = 200;
    int decided = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        IWDriver driver;
        const PlayResult result = PlayRandomGame(driver, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    EXPECT_GT(decided, Seeds / 2);
}

}  // namespace
}  // namespace pelmix::iw
