/*
 * Plays 500 random games, one for each seed with a fresh driver, and requires that none reports a
 * problem and that more than 250 end with winners.
 */
#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/puzzle/codebreaker/driver/driver.h"

namespace pelmix::codebreaker {
namespace {

TEST(CodeBreakerRandomPlay, EndsFromEverySeed) {
    constexpr int Seeds = 500;
    int decided = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        CodeBreakerDriver driver;
        const PlayResult result = PlayRandomGame(driver, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    EXPECT_GT(decided, Seeds / 2);
}

}  // namespace
}  // namespace pelmix::codebreaker
