/*
 * Plays whole dots games with random moves from 500 fixed seeds and expects none to report a
 * problem.
 */
#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/board/dots/driver/driver.h"

namespace pelmix::dots {
namespace {

TEST(DotsRandomPlay, EndsFromEverySeed) {
    constexpr int Seeds = 500;
    int decided = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        DotsDriver driver;
        const PlayResult result = PlayRandomGame(driver, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    // More than 250, so at least 251 of the games need winners.
    EXPECT_GT(decided, Seeds / 2);
}

}  // namespace
}  // namespace pelmix::dots
