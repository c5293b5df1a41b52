#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/cards/shelem/driver/driver.h"

namespace pelmix::shelem {
namespace {

TEST(ShelemRandomPlay, EndsFromEverySeedAndKeepsItsSecrets) {
    constexpr int Seeds = 500;
    int decided = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        ShelemDriver driver;
        const PlayResult result = PlayRandomGame(driver, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    EXPECT_GT(decided, 0);
    EXPECT_LT(decided, Seeds);
}

TEST(ShelemRandomPlay, TheHarnessNoticesWhatItLooksFor) {
    struct TakesOwnCardsForSecrets : ShelemDriver {
        std::string FindLeak(const DrivenGame& game, const std::string&, const AnyRecord& data) override {
            return ShelemDriver::FindLeak(game, "somebody else", data);
        }
    } leaking;
    struct TakesLegalMovesForIllegal : ShelemDriver {
        AnyRecord IllegalMove(const DrivenGame& game, const std::string& member) override {
            return LegalMove(game, member);
        }
    } cheating;

    using testing::Contains, testing::HasSubstr;
    EXPECT_THAT(PlayRandomGame(leaking, 1).Problems, Contains(HasSubstr("was sent a secret")));
    EXPECT_THAT(PlayRandomGame(cheating, 1).Problems, Contains(HasSubstr("changed the game")));
}

}  // namespace
}  // namespace pelmix::shelem
