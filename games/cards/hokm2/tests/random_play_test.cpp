#include "testing/games/random_play.h"

#include <gmock/gmock.h>

#include "games/cards/hokm2/driver/driver.h"

namespace pelmix::hokm2 {
namespace {

TEST(Hokm2RandomPlay, EndsFromEverySeedAndKeepsItsSecrets) {
    constexpr int Seeds = 500;
    int decided = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        Hokm2Driver driver;
        const PlayResult result = PlayRandomGame(driver, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
    }
    EXPECT_GT(decided, 0);
    EXPECT_LT(decided, Seeds);
}

TEST(Hokm2RandomPlay, TheHarnessNoticesWhatItLooksFor) {
    struct TakesOwnCardsForSecrets : Hokm2Driver {
        std::string FindLeak(const DrivenGame& game, const std::string&, const AnyRecord& data) override {
            return Hokm2Driver::FindLeak(game, "somebody else", data);
        }
    } leaking;
    struct TakesLegalMovesForIllegal : Hokm2Driver {
        AnyRecord IllegalMove(const DrivenGame& game, const std::string& member) override {
            return LegalMove(game, member);
        }
    } cheating;

    using testing::Contains, testing::HasSubstr;
    EXPECT_THAT(PlayRandomGame(leaking, 1).Problems, Contains(HasSubstr("was sent a secret")));
    EXPECT_THAT(PlayRandomGame(cheating, 1).Problems, Contains(HasSubstr("changed the game")));
}

}  // namespace
}  // namespace pelmix::hokm2
