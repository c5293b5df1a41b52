/*
 * Plays 500 random games, one for each seed and each with a fresh driver, stops at the first that
 * reports problems, then requires at least one with winners.
 */
#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/board/chess/driver/driver.h"

namespace pelmix::chess {
namespace {

TEST(ChessRandomPlay, EndsFromEverySeed) {
    constexpr int Seeds = 500;
    int decided = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        ChessDriver driver;
        const PlayResult result = PlayRandomGame(driver, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    EXPECT_GT(decided, 0);
}

}  // namespace
}  // namespace pelmix::chess
