/*
 * Plays 500 seeded random games through the photo driver and expects no problem from any. Over
 * half must have winners, so a run of mostly undecided games fails.
 */
#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/memory/photo/driver/driver.h"

namespace pelmix::photo {
namespace {

TEST(PhotoRandomPlay, EndsFromEverySeedAndKeepsFaceDownPicturesSecret) {
    constexpr int Seeds = 500;
    int decided = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        PhotoDriver driver;
        const PlayResult result = PlayRandomGame(driver, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    EXPECT_GT(decided, Seeds / 2);
}

}  // namespace
}  // namespace pelmix::photo
