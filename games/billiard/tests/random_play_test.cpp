#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/billiard/driver/driver.h"

namespace pelmix::billiard {
namespace {

void PlaySeeds(int first, int count) {
    int decided = 0;
    for (int seed = first; seed < first + count; ++seed) {
        BilliardDriver driver;
        const PlayResult result = PlayRandomGame(driver, seed);
        EXPECT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    EXPECT_GT(decided, 0);
}

// Three hundred seeds in three parts, so that the shards run them side by side.
TEST(BilliardRandomPlay, EndsFromEverySeedFirstPart) {
    PlaySeeds(0, 100);
}
TEST(BilliardRandomPlay, EndsFromEverySeedSecondPart) {
    PlaySeeds(100, 100);
}
TEST(BilliardRandomPlay, EndsFromEverySeedThirdPart) {
    PlaySeeds(200, 100);
}

}  // namespace
}  // namespace pelmix::billiard
