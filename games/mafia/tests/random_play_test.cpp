// Mafia in the harness that plays every game at random: the built-in scenarios, and mixes that deal every role.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "games/mafia/driver/driver.h"
#include "platform/json/json.h"

namespace pelmix::mafia {
namespace {

// Both tests gather phases and rated games over many calls of `Play` and judge the sums at the
// end. Googletest builds a new fixture for each test, so neither test sees the other's counts.
class MafiaRandomPlay : public testing::Test {
protected:
    // A failed ASSERT only leaves this method, so the callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test at the first seed with problems.
    void Play(const Net_primaryRoom& room, uint64_t seed) {
        MafiaDriver driver(room, PhasesSeen);
        const PlayResult result = PlayRandomGame(driver, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty())
            << "seed " << seed << ", " << WriteJson(room.MafiaSenario, Dialect::Plain);
        RatedGames += result.HadWinners;
    }

    std::set<Times> PhasesSeen;
    int RatedGames = 0;
};

TEST_F(MafiaRandomPlay, EveryBuiltInScenarioEnds) {
    constexpr int SeedsEach = 6;
    Random chance(1);
    // Counts up once a game, so no two games share a seed and the final value is the number of
    // games played.
    uint64_t seed = 0;
    for (const BuiltInSenario& senario : GetBuiltInSenarios()) {
        for (int game = 0; game < SeedsEach; ++game)
            ASSERT_NO_FATAL_FAILURE(Play(RoomFor(senario.RollList, senario.Kind, chance), ++seed));
    }
    // The division is whole: after 60 games the bound is 12, so 13 of them must have had winners.
    EXPECT_GT(RatedGames, static_cast<int>(seed) / 5);
    EXPECT_THAT(PhasesSeen,
                testing::IsSupersetOf({Times::Vasiat, Times::ShakeHands, Times::VottingForRemovePlayer_Investigator,
                                       Times::Namaiandeh_2_Speak, Times::AdjectiveFiringTime,
                                       Times::WaitingForHerbalistDecision, Times::TargetSpecking}));
}

TEST_F(MafiaRandomPlay, MixesThatDealEveryRoleEnd) {
    constexpr int TimesEachRoleIsDealt = 5;
    constexpr std::size_t SpecialRolesInAGame = 7;
    constexpr std::size_t FewestSeats = 11;
    constexpr Senario Kinds[] = {Senario::None, Senario::None, Senario::Godfather, Senario::Namaiandeh, Senario::Capo};
    Random chance(2);
    uint64_t seed = 0;
    for (int round = 0; round < TimesEachRoleIsDealt; ++round) {
        std::vector<Rolls> deck;
        for (int value = 1; value < RollCount; ++value) deck.push_back(static_cast<Rolls>(value));
        // Every mix below starts with its own Godfather, so one left in the deck would be dealt
        // twice in some game.
        std::erase_if(deck, [](Rolls role) { return role == Rolls::God || role == Rolls::Godfather; });
        chance.Shuffle(deck);
        while (!deck.empty()) {
            std::vector roles{Rolls::Godfather};
            // Taking from the back empties the deck over several games, so each role left in it is
            // dealt once a round. The last game gets what remains: 17 cards make games of 7, 7 and
            // 3.
            for (std::size_t i = 0; i < SpecialRolesInAGame && !deck.empty(); ++i, deck.pop_back())
                roles.push_back(deck.back());
            // Captures `roles` by reference, so the padding loop sees a new count after each push.
            // With 5 Mafia and 3 Citizen roles the lead is -2; three ordinary citizens fill 11
            // seats but lead by only 1, so a twelfth is added.
            const auto lead = [&] {
                return std::ranges::count(roles, Group::Citizen, GetRollGroup) -
                       std::ranges::count(roles, Group::Mafia, GetRollGroup);
            };
            while (roles.size() < FewestSeats || lead() < 2) roles.push_back(Rolls::OrdinaryCitizen);
            ASSERT_NO_FATAL_FAILURE(Play(RoomFor(roles, chance.Pick(Kinds), chance), ++seed));
        }
    }
    EXPECT_THAT(PhasesSeen,
                testing::IsSupersetOf({Times::Architect_DuelVoting, Times::Triple_Voting, Times::Hannibal_OfferResponse,
                                       Times::JigsawKillingTarget, Times::CowboySpecking, Times::MafiaSpecking}));
}

}  // namespace
}  // namespace pelmix::mafia
