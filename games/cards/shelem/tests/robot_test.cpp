/*
 * Pins the robot's decisions by setting up small game states by hand and comparing its answer with
 * the expected one. Playing goes through ChooseCard, which also updates the RoundMemory handed to
 * it, so the same memory has to be passed on from one move to the next. Bidding is checked in
 * layers: the valuation of a hand, the strength turned into a bid, and the decision against the
 * bids at the table. The hakem's discard comes last, with the order of the cards as part of the
 * answer.
 */
#include "games/cards/shelem/robot_play.h"

#include <gmock/gmock.h>

#include "games/cards/shelem/robot.h"

namespace pelmix::shelem {
namespace {

// A misspelt name makes value() throw, so a test stops there instead of running on with a shorter
// hand. The cards keep the order given.
Hand HandOf(const std::vector<const char*>& names) {
    Hand hand;
    for (const char* name : names) hand.push_back(ReadCard(name).value());
    return hand;
}

// Position 0 is to play; the trick was led by position 3, the next in turn after him, and so on.
ShelemGameState Trick(CardSuit hokm, const std::vector<const char*>& trick, const std::vector<const char*>& hand) {
    ShelemGameState game = NewGame("room", {}, {"p0", "p1", "p2", "p3"});
    game.GameState = Playing;
    game.Hokm = hokm;
    game.Hakem = 1;
    game.Target = 120;
    // Not zero, because zero hands played with an empty table makes ChooseCard start its memory
    // afresh.
    game.HandsPlayed = 2;
    const int players[] = {1, 2, 3};
    // Places the trick so that its last card is p3's. Three cards give first = 1 and go to p1, p2
    // and p3; a single card gives first = 3 and goes to p3 alone. An empty trick skips the loop,
    // and more than three cards would index before the array.
    const int first = 3 - static_cast<int>(trick.size()) + 1;
    for (std::size_t i = 0; i < trick.size(); ++i)
        game.PlayedCards.push_back({ReadCard(trick[i]).value(), "p" + std::to_string(players[first - 1 + i])});
    game.Clients[0].Cards = HandOf(hand);
    game.Clients[0].TurnState = MustPlay;
    return game;
}

// The robot plays last in each case, so the winner so far is known. In the first, the partner's
// ace s1 holds the trick and the ten adds its points to it. In the second, d6 wins a trick without
// card points, so the trump h2 is kept and the lone spade goes. In the third, d10 is worth ten and
// the smallest trump is enough to take it. In the last, c13 is the only club and therefore forced.
TEST(ShelemRobot, FollowsByItsPlaceInTheTrick) {
    struct Case {
        const char* what;
        CardSuit hokm;
        std::vector<const char*> trick;  // In playing order; the last card is the player's right-hand rival's.
        std::vector<const char*> hand;
        const char* played;
    };
    using enum CardSuit;
    for (const auto& [what, hokm, trick, hand, played] : std::vector<Case>{
             {"feeds the partner a ten", Hearts, {"s13", "s1", "s2"}, {"s10", "s3", "c4"}, "s10"},
             {"throws off a cheap trick", Hearts, {"d3", "d4", "d6"}, {"h2", "c7", "c8", "s9"}, "s9"},
             {"ruffs a trick of points", Hearts, {"d3", "d6", "d10"}, {"h2", "h9", "c7", "s9"}, "h2"},
             {"follows suit", Hearts, {"c3", "c4", "c6"}, {"c13", "h2", "s9"}, "c13"},
         }) {
        // Fresh for each case, so that nothing seen in one trick sways the next.
        RoundMemory memory;
        const ShelemGameState game = Trick(hokm, trick, hand);
        EXPECT_EQ(NameOf(ChooseCard(game, 0, memory).Chosen), played) << what;
    }
}

// With no hokm set yet, the robot has to pick the suit along with the card. Four clubs against one
// spade make it clubs, and since a joker has no suit of its own, the choice is returned in Hokm
// beside the card.
TEST(ShelemRobot, AHakemWithAJokerOpensWithItAndNamesItsSuit) {
    ShelemGameState game = Trick(CardSuit::None, {}, {"h16", "c1", "c13", "c12", "c4", "s2"});
    game.Jokers = game.AllowJokerLead = true;
    game.Hakem = 0;
    RoundMemory memory;
    const RobotPlay play = ChooseCard(game, 0, memory);
    EXPECT_EQ(NameOf(play.Chosen), "h16");
    EXPECT_EQ(play.Hokm, CardSuit::Clubs);
    // Without the joker in hand, the lead itself has to come from the chosen suit, and its ace is
    // picked.
    game.Jokers = game.AllowJokerLead = false;
    game.Clients[0].Cards = HandOf({"c1", "c13", "c12", "c4", "s2"});
    EXPECT_EQ(NameOf(ChooseCard(game, 0, memory).Chosen), "c1");
}

// Diamonds were led by p1. The club of p3 shows a void, and so does the joker of p2, because a
// joker may not be played while the led suit is held.
TEST(ShelemRobot, RemembersTheVoidsThatATrickShows) {
    RoundMemory memory;
    ShelemGameState game = Trick(CardSuit::Hearts, {"d3", "s15", "c2"}, {"d5", "s2"});
    game.Jokers = true;
    // Only the effect on the memory counts here; the chosen card is ignored.
    ChooseCard(game, 0, memory);
    EXPECT_THAT(memory.Voids[2], testing::ElementsAre(CardSuit::Diamonds));
    EXPECT_THAT(memory.Voids[3], testing::ElementsAre(CardSuit::Diamonds));
    // No hands played and nothing on the table mean a new deal. Voids of the old one would be
    // false now, so they must be dropped.
    game.HandsPlayed = 0;
    game.PlayedCards.clear();
    ChooseCard(game, 0, memory);
    EXPECT_TRUE(memory.Voids[2].empty());
}

TEST(ShelemRobot, ValuesAHandByItsBestSuit) {
    const Hand hand = HandOf({"s1", "s13", "s12", "s10", "s5", "s3", "h1", "h10", "d13", "d4", "c7", "c2"});
    EXPECT_EQ(ChooseBestHokm(hand), CardSuit::Spades);
    // Four tricks, 41 points, 3.1 of chances: 136.6.
    const HandStrength strength = DeepEvaluateHand(hand, false);
    // The sum of 136.6 is rounded to a whole number, and the bid made from 137 is 140.
    EXPECT_EQ(strength.Strength, 137);
    EXPECT_EQ(strength.PreferredHokm, CardSuit::Spades);
    EXPECT_EQ(StrengthToBid(strength.Strength, false), 140);

    // Equal scores go to the earlier suit; jokers take no part in the choice.
    EXPECT_EQ(ChooseBestHokm(HandOf({"h16", "c2", "d2"})), CardSuit::Diamonds) << "the higher card breaks the tie";
    // Clubs come first in this hand, so the order of the suits decides and not that of the cards.
    EXPECT_EQ(ChooseBestHokm(HandOf({"c3", "h3"})), CardSuit::Hearts);
}

// Zero means that the hand is not worth a bid. The pairs 49 and 50, 94 and 95, and 54 and 55 sit
// on either side of a step. Without jokers even a strength of 400 stops at 160, short of the 165
// of a shelem; with jokers the bids start at 120.
TEST(ShelemRobot, TurnsStrengthIntoABid) {
    struct Case {
        int strength;
        bool jokers;
        int bid;
    };
    for (const auto& [strength, jokers, bid] : std::vector<Case>{{49, false, 0},
                                                                 {50, false, 100},
                                                                 {94, false, 110},
                                                                 {95, false, 120},
                                                                 {154, false, 150},
                                                                 {400, false, 160},
                                                                 {54, true, 0},
                                                                 {55, true, 120},
                                                                 {129, true, 145},
                                                                 {169, true, 170},
                                                                 {190, true, 195}})
        EXPECT_EQ(StrengthToBid(strength, jokers), bid) << strength << (jokers ? " with jokers" : "");
}

TEST(ShelemRobot, OpensWithItsValuationThenRaisesByFiveOrPasses) {
    // Worth 140 without jokers.
    const Hand strong = HandOf({"s1", "s13", "s12", "s10", "s5", "s3", "h1", "h10", "d13", "d4", "c7", "c2"});
    const Hand weak = HandOf({"s2", "s3", "h4", "h6", "d7", "d8", "c9", "c2", "h3", "d3", "c3", "s4"});
    struct Case {
        const char* what;
        // Points at one of the two hands above, which outlive the table.
        const Hand* hand;
        // The highest bid so far, or -1 when there is none.
        int target;
        std::vector<int> passed;  // Positions; the robot sits at 0, its partner at 2.
        int bid;
    };
    // The margin is the hand's worth of 140 less the standing bid: 125 leaves fifteen and is
    // raised to 130, while 130 leaves ten and is raised only once the other three have passed. In
    // the partner's case both rivals are out and position 2 is still in, so even a margin of forty
    // does not tempt the robot.
    for (const auto& [what, hand, target, passed, bid] : std::vector<Case>{
             {"opens with its full valuation", &strong, -1, {}, 140},
             {"a weak hand passes even when nobody has bid", &weak, -1, {}, Pass},
             {"raises by five with fifteen to spare", &strong, 125, {}, 130},
             {"not without", &strong, 130, {}, Pass},
             {"ten to spare do when all others have passed", &strong, 130, {1, 2, 3}, 135},
             {"leaves the contract to its partner", &strong, 100, {1, 3}, Pass},
             {"never goes beyond shelem", &strong, 165, {}, Pass},
         }) {
        ShelemGameState game = NewGame("room", {}, {"p0", "p1", "p2", "p3"});
        game.Clients[0].Cards = *hand;
        game.Target = target;
        for (int position : passed) game.Clients[position].Passed = true;
        EXPECT_EQ(DecideTarget(game, 0), bid) << what;
    }
}

// What is laid away counts for the hakem's team, which is why loose tens and fives are worth
// banking. In the second case h2 and h3 use two of the four places, so three diamonds cannot all
// go; d10 and d5 do and the queen stays. The last hand has eighteen cards and six places: three
// lone aces go first, then the three lowest trumps.
TEST(ShelemRobot, DiscardsShortSideSuitsAndLoosePointsAndKeepsTrumps) {
    struct Case {
        const char* what;
        bool jokers;
        std::vector<const char*> hand;
        std::vector<const char*> discard;
    };
    for (const auto& [what, jokers, hand, discard] : std::vector<Case>{
             {"a short side suit goes whole, an ace guards its suit",
              false,
              {"s1", "s13", "s12", "s11", "s9", "s8", "s7", "h1", "h2", "d3", "d4", "c12", "c10", "c5", "c13", "c6"},
              {"d3", "d4", "h2", "c6"}},
             {"a suit too long for the places left keeps its queen, but banks its ten and five",
              false,
              {"s1", "s13", "s12", "s11", "s9", "s8", "s7", "s6", "h2", "h3", "d12", "d10", "d5", "c1", "c13", "c12"},
              {"h2", "h3", "d10", "d5"}},
             {"a king guards its ten, not its five",
              false,
              {"s1", "s13", "s12", "s11", "s9", "s8", "s7", "s6", "h2", "h3", "d13", "d10", "d5", "c1", "c13", "c12"},
              {"h2", "h3", "d5", "c12"}},
             {"trumps only when nothing else is left, jokers never before them",
              true,
              {"s1", "s13", "s12", "s11", "s10", "s9", "s8", "s7", "s6", "s5", "s4", "s3", "s2", "h1", "d1", "c1",
               "s15", "h16"},
              {"h1", "d1", "c1", "s2", "s3", "s4"}},
         }) {
        // The jokers setting has to match the hand, as it decides between four discards from
        // sixteen cards and six from eighteen.
        ShelemGameState game = NewGame("room", {.Jokers = jokers}, {"p0", "p1", "p2", "p3"});
        game.Clients[0].Cards = HandOf(hand);
        // Strings are compared by content and in order, where plain char pointers would be
        // compared by address.
        std::vector<std::string> expected(discard.begin(), discard.end());
        EXPECT_EQ(NamesOf(SelectCardsToDispose(game, 0)), expected) << what;
    }
}

}  // namespace
}  // namespace pelmix::shelem
