#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/board/carrom/driver/driver.h"

namespace pelmix::carrom {
namespace {

// The catalogue plays many more; these find a fault of the driver or the server quickly.
TEST(CarromRandomPlay, EndsFromEverySeedAndReplaysExactly) {
    constexpr int Seeds = 40;
    int decided = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        CarromDriver first, second;
        const PlayResult result =
            seed % 10 == 0 ? PlayRandomGameTwice(first, second, seed) : PlayRandomGame(first, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    EXPECT_GT(decided, Seeds / 2);
}

}  // namespace
}  // namespace pelmix::carrom
