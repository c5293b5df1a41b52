#include "games/cards/shelem/robot_play.h"

#include <gmock/gmock.h>

#include "games/cards/shelem/robot.h"

namespace pelmix::shelem {
namespace {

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
    game.HandsPlayed = 2;
    const int players[] = {1, 2, 3};
    const int first = 3 - static_cast<int>(trick.size()) + 1;
    for (std::size_t i = 0; i < trick.size(); ++i)
        game.PlayedCards.push_back({ReadCard(trick[i]).value(), "p" + std::to_string(players[first - 1 + i])});
    game.Clients[0].Cards = HandOf(hand);
    game.Clients[0].TurnState = MustPlay;
    return game;
}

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
        RoundMemory memory;
        const ShelemGameState game = Trick(hokm, trick, hand);
        EXPECT_EQ(NameOf(ChooseCard(game, 0, memory).Chosen), played) << what;
    }
}

TEST(ShelemRobot, AHakemWithAJokerOpensWithItAndNamesItsSuit) {
    ShelemGameState game = Trick(CardSuit::None, {}, {"h16", "c1", "c13", "c12", "c4", "s2"});
    game.Jokers = game.AllowJokerLead = true;
    game.Hakem = 0;
    RoundMemory memory;
    const RobotPlay play = ChooseCard(game, 0, memory);
    EXPECT_EQ(NameOf(play.Chosen), "h16");
    EXPECT_EQ(play.Hokm, CardSuit::Clubs);
    game.Jokers = game.AllowJokerLead = false;
    game.Clients[0].Cards = HandOf({"c1", "c13", "c12", "c4", "s2"});
    EXPECT_EQ(NameOf(ChooseCard(game, 0, memory).Chosen), "c1");
}

TEST(ShelemRobot, RemembersTheVoidsThatATrickShows) {
    RoundMemory memory;
    ShelemGameState game = Trick(CardSuit::Hearts, {"d3", "s15", "c2"}, {"d5", "s2"});
    game.Jokers = true;
    ChooseCard(game, 0, memory);
    EXPECT_THAT(memory.Voids[2], testing::ElementsAre(CardSuit::Diamonds));
    EXPECT_THAT(memory.Voids[3], testing::ElementsAre(CardSuit::Diamonds));
    game.HandsPlayed = 0;
    game.PlayedCards.clear();
    ChooseCard(game, 0, memory);
    EXPECT_TRUE(memory.Voids[2].empty());
}

TEST(ShelemRobot, BidsWhatItsHandIsWorthAndNeverShelem) {
    ShelemGameState game = NewGame("room", {}, {"p0", "p1", "p2", "p3"});
    game.Clients[0].Cards = HandOf({"s1", "s13", "s12", "s11", "s10", "s9", "h1", "d1", "c1", "h13", "d13", "c2"});
    EXPECT_EQ(RobotBid(game, 0), 100);
    game.Target = 160;
    EXPECT_EQ(RobotBid(game, 0), Pass);
    game.Clients[0].Cards = HandOf({"s2", "s3", "h4", "h6", "d7", "d8", "c9", "c2", "h3", "d3", "c3", "s4"});
    game.Target = -1;
    EXPECT_EQ(RobotBid(game, 0), Pass);
}

}  // namespace
}  // namespace pelmix::shelem
