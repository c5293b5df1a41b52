// The random-play harness on a small game of its own: it plays it cleanly, and it finds each fault that it looks for.
#include <gmock/gmock.h>

#include "games/kit/testing/stub_game.h"
#include "testing/games/random_play.h"

namespace pelmix::stub {
namespace {

using testing::Contains, testing::HasSubstr, testing::IsEmpty;

TEST(Harness, PlaysAGameToItsEndAndReplaysItFromItsSeed) {
    // PlayRandomGameTwice is given one driver for each run, so the second run can't pick up state
    // that the first left in its driver.
    int decided = 0;
    int redeals = 0;
    for (uint64_t seed = 0; seed < 40; ++seed) {
        StubDriver first;
        StubDriver second;
        const PlayResult result = PlayRandomGameTwice(first, second, seed);
        ASSERT_THAT(result.Problems, IsEmpty()) << "seed " << seed;
        decided += result.HadWinners;
        redeals += result.Redeals;
    }
    // These bounds keep the loop from passing on games that prove nothing: at least 21 of the 40
    // must have had winners, and at least one hand must have been redealt.
    EXPECT_GT(decided, 20);
    EXPECT_GT(redeals, 0);
}

TEST(Harness, FindsEveryFaultThatItLooksFor) {
    // Offers a legal move where the harness asks for an illegal one, so the game accepts what was
    // expected to be refused.
    struct TakesLegalMovesForIllegal : StubDriver {
        AnyRecord IllegalMove(const DrivenGame& game, const std::string& member) override {
            return LegalMove(game, member);
        }
    };
    // Knows no secret of the game: the redeal finds the leak without it.
    struct Blind : StubDriver {
        using StubDriver::StubDriver;
        std::string FindLeak(const DrivenGame&, const std::string&, const AnyRecord&) override { return ""; }
    };
    // Two steady people get 10 ms for the whole game, while a single turn may last `TurnTime`,
    // which is 10 s.
    struct Impatient : StubDriver {
        TableSetup Setup(Random&) override {
            return {.Seats = std::vector(2, Occupant::SteadyPerson), .TimeLimit = 10ms};
        }
    };
    // Draws the usual setup first, so it uses up `chance` just as StubDriver does, and then adds
    // one robot: the two tables differ by that seat alone.
    struct OtherTable : StubDriver {
        TableSetup Setup(Random& chance) override {
            TableSetup setup = StubDriver::Setup(chance);
            setup.Seats.push_back(Occupant::Robot);
            return setup;
        }
    };
    // Tries seeds 0 to 9 and stops at the first that reports anything, since a fault need not show
    // in every random game. The driver is taken by its own type, so its overrides stay in force.
    const auto problemsOf = [](auto driver) {
        std::vector<std::string> problems;
        for (uint64_t seed = 0; seed < 10 && problems.empty(); ++seed) problems = PlayRandomGame(driver, seed).Problems;
        return problems;
    };

    EXPECT_THAT(problemsOf(StubDriver({.ShowsNextHand = true})), Contains(HasSubstr("was sent a secret")));
    EXPECT_THAT(problemsOf(StubDriver({.RestartsOnRefusal = true})), Contains(HasSubstr("restarted a timer")));
    // Blind's own FindLeak reports nothing, so this message has to come from comparing views
    // across a redeal.
    EXPECT_THAT(problemsOf(Blind({.ShowsSpectatorsHands = true})),
                Contains(HasSubstr("a spectator's view depends on what is hidden from him")));
    EXPECT_THAT(problemsOf(TakesLegalMovesForIllegal()), Contains(HasSubstr("changed the game")));
    EXPECT_THAT(problemsOf(Impatient()), Contains(HasSubstr("does not end")));

    // Not every seed brings the fault to light, so up to 100 are tried. The wording is checked
    // only for the seed that ends the search, and the flag fails the test if none did.
    bool redealtForAPlayer = false;
    for (uint64_t seed = 0; seed < 100 && !redealtForAPlayer; ++seed) {
        Blind first({.ShowsNextHand = true});
        Blind second({.ShowsNextHand = true});
        const std::vector<std::string> problems = CheckRedealForAPlayer(first, second, seed);
        redealtForAPlayer = !problems.empty();
        if (redealtForAPlayer) EXPECT_THAT(problems, Contains(HasSubstr("'s view depends on what is hidden from him")));
    }
    EXPECT_TRUE(redealtForAPlayer);
    // The counterpart to the search above: with no fault switched on, the same check must stay
    // silent, or its finding there would mean nothing.
    for (uint64_t seed = 0; seed < 20; ++seed) {
        StubDriver first;
        StubDriver second;
        EXPECT_THAT(CheckRedealForAPlayer(first, second, seed), IsEmpty()) << "seed " << seed;
    }

    // Both runs share seed 1 and differ only in the extra robot, so the comparison of sent records
    // must notice it.
    StubDriver first;
    OtherTable second;
    EXPECT_THAT(PlayRandomGameTwice(first, second, 1).Problems,
                Contains(HasSubstr("the same seed sent other records the second time")));
}

}  // namespace
}  // namespace pelmix::stub
