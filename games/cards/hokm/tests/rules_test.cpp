/*
 * Checks the rules and the robot as plain functions on a `hokmdavar`, with no room, clock or
 * network. Cards and tricks are written as strings, which `Named` splits, and `Table` supplies a
 * game with four players in a chosen phase. Rule calls change the game in place, so the order of
 * the lines in a test is the order of play: cards are played, then `ResolveTrick` scores them and
 * passes the lead. Tables of cases hold the expected results beside their inputs.
 */
#include "games/cards/hokm/rules.h"

#include <gmock/gmock.h>

#include "games/cards/hokm/robot.h"
#include "platform/async/random.h"
#include "platform/text/strings.h"

namespace pelmix::hokm {
namespace {

// An empty string is handled apart so that it means no cards. Names are split at spaces, so one
// that itself contains a space has to be added to a list directly.
Cards Named(std::string_view cards) {
    return cards.empty() ? Cards() : Split(cards, " ");
}

// Player a is both the hakem and on turn at seat 0. The teams are a with c and b with d, and the
// other fields keep their defaults until a test sets them.
hokmdavar Table(Phase phase) {
    return {.hokmmarhale = phase, .hokmnobat = "a", .hokmhakem = "a", .PlayerGame = {"a", "b", "c", "d"}};
}

// Cards outside the led suit lose unless they are trumps: under naras del13 beats three twos of
// other suits. The keys differ in rank order: saras puts the ace lowest, so del9 beats del14;
// naras turns the order round, so del3 beats del5 and del14; asnaras lets the ace beat del2 in
// that turned order.
TEST(HokmRules, TheTrickGoesToTheStrongestCardUnderEachKey) {
    const struct {
        const char *Trump, *Trick, *Winner;
    } cases[] = {
        {"pik", "del5 del14 khesht13 del9", "del14"}, {"pik", "del5 del14 pik2 del9", "pik2"},
        {"pik", "del5 pik10 pik9 del14", "pik10"},    {"assaras", "del5 del14 pik2 del13", "del14"},
        {"saras", "del5 del14 pik13 del9", "del9"},   {"naras", "del5 del14 pik2 del3", "del3"},
        {"asnaras", "del2 del14 pik2 del3", "del14"}, {"naras", "del13 pik2 pik3 khesht2", "del13"},
    };
    for (const auto& [trump, trick, winner] : cases) {
        EXPECT_EQ(Named(trick)[WinningPosition(Named(trick), trump)], winner) << trump << ": " << trick;
    }
}

// The turn to be hakem goes by seat and not by who took the trick. In the second case c takes it
// and a stays hakem, as his side won; in the last d takes it, yet b follows a. The three points
// there are for a 7 to 0 against the hakem's side.
TEST(HokmRules, AHandScoresOneAndAKotTwoOrThree) {
    const struct {
        int First, Second;  // Tricks before the last one; seat 0 is the hakem.
        const char* Trick;
        int FirstPoints, SecondPoints;
        const char* NextHakem;
    } cases[] = {
        {6, 3, "del9 del2 del3 del4", 1, 0, "a"},
        {6, 0, "del2 del3 del9 del4", 2, 0, "a"},
        {1, 6, "del2 del9 del3 del4", 0, 1, "b"},
        {0, 6, "del2 del3 del4 del9", 0, 3, "b"},
    };
    for (const auto& expected : cases) {
        hokmdavar game = Table(Phase::Play);
        game.numdast = 3;
        game.hokmvaraq = "pik";
        game.numtem1 = expected.First;
        game.numtem2 = expected.Second;
        game.bargrozamin = Named(expected.Trick);
        // Play order equals seat order here, so the position of del9 in the trick tells who wins
        // it: third place is c, at seat 2.
        game.tartibplayer = game.PlayerGame;
        // Asked before the trick is resolved, while the count still stands at six and the cards on
        // the table make the seventh.
        EXPECT_TRUE(TrickEndsHand(game));

        ResolveTrick(game);
        EXPECT_EQ(game.numkoltem1, expected.FirstPoints);
        EXPECT_EQ(game.numkoltem2, expected.SecondPoints);
        EXPECT_EQ(game.hokmhakem, expected.NextHakem);
        // The game is played to three points, so of these cases just the one worth three ends it.
        // In the others a new deal follows and someone is on turn.
        const bool decided = expected.SecondPoints == 3;
        EXPECT_EQ(game.hokmmarhale, decided ? Phase::Over : Phase::Deal);
        EXPECT_EQ(game.hokmnobat.IsNull(), decided);
    }
}

// With vasat the trump comes from the hand at seat 2, opposite the hakem: its first card, khesht3,
// decides, although del is longer there. A no-trump key needs the room's switch, and b is refused
// because he is not the hakem.
TEST(HokmRules, OnlyAKeyThatTheRoomAllowsBecomesTrump) {
    const struct {
        bool NoTrumpAllowed;
        const char *Player, *Key, *Trump;
    } cases[] = {
        {false, "a", "pik", "pik"},    {false, "a", "vasat", "khesht"},
        {true, "a", "naras", "naras"}, {false, "a", "naras", ""},
        {true, "a", "e", ""},          {true, "a", "", ""},
        {true, "a", "del1", ""},       {true, "b", "pik", ""},
    };
    for (const auto& [allowed, player, key, trump] : cases) {
        hokmdavar game = Table(Phase::ChooseTrump);
        game.SN = allowed;
        game.playervaraqlist[2] = Named("khesht3 del14 del13");
        // An empty expected trump stands for a refusal: its first character is the terminating
        // zero, so the call must return false and leave the trump empty.
        EXPECT_EQ(ChooseTrump(game, player, key), *trump != 0) << key;
        EXPECT_EQ(game.hokmvaraq, trump) << key;
    }
}

TEST(HokmRules, DealsEveryCardOnceAndMakesPlayersFollowSuit) {
    hokmdavar game = Table(Phase::Deal);
    Random random(7);
    DealFirstCards(game, random);
    EXPECT_THAT(game.playervaraqlist, testing::Each(testing::SizeIs(5)));
    DealRest(game, random);
    Cards all;
    for (const Cards& hand : game.playervaraqlist) all.insert(all.end(), hand.begin(), hand.end());
    EXPECT_THAT(all, testing::UnorderedElementsAreArray(FullDeck()));

    // Replaces the dealt hands by small ones in which b can follow del and c cannot.
    game.playervaraqlist = {Named("del2 pik2"), Named("pik3 del3"), Named("pik4"), Named("del5")};
    // The first refusal is for playing out of turn, the second for a card that a does not hold.
    // Neither may change the game, since a still leads afterwards.
    EXPECT_FALSE(PlayCard(game, "b", "del3"));
    EXPECT_FALSE(PlayCard(game, "a", "del3"));
    EXPECT_TRUE(PlayCard(game, "a", "del2"));
    // He holds del3, so he must follow the led del.
    EXPECT_FALSE(PlayCard(game, "b", "pik3"));
    // The && chain keeps the order of play, and stops at a refusal. No trump was named, so c's
    // pik4 cannot win and the trick falls to d's del5.
    EXPECT_TRUE(PlayCard(game, "b", "del3") && PlayCard(game, "c", "pik4") && PlayCard(game, "d", "del5"));
    EXPECT_FALSE(PlayCard(game, "a", "pik2")) << "the trick still lies on the table";
    EXPECT_TRUE(game.hokmnobat.IsNull()) << "nobody is shown on turn before the trick is taken";
    ResolveTrick(game);
    EXPECT_EQ(game.hokmnobat, "d");
}

// A move is legal exactly when it is one of the legal cards, for every name a player may send: each card of the
// deck, a joker, names that only read as cards, and none.
TEST(HokmRules, AMoveIsLegalWhenItIsAmongTheLegalCards) {
    Cards names = FullDeck();
    names.insert(names.end(), {"pik15", "del02", "del", "10", "del 10", "", "del1", "pik144"});
    const std::pair<std::string_view, std::string_view> tables[] = {
        {"del2 pik2 khaj14 geshniz10", ""},
        {"del2 pik2 khaj14 geshniz10", "pik5"},
        {"del2 pik2 khaj14 geshniz10", "del3"},
        {"khaj14 geshniz10", "pik5 del2"},
        {"pik15 del2", "pik5"},
        {"", ""},
        {"del2 del02", "del5"},
    };
    for (const auto& [hand, onTable] : tables) {
        const Cards legal = GetLegalMoves(Named(hand), Named(onTable));
        for (const std::string& card : names) {
            // The two functions are compared with each other and not with a written answer, so a
            // change to the rule in one has to be made in the other.
            EXPECT_EQ(IsLegalMove(Named(hand), Named(onTable), card), std::ranges::find(legal, card) != legal.end())
                << card << " from " << hand << " on " << onTable;
        }
    }
}

// The robot leads pik12 from three cards of a suit although it holds del14. Second to play after
// del7 it wins with del9 and keeps del14. Under naras it still plays del10 over del9, though del2
// would win by that key's order.
TEST(HokmRobot, ChoosesItsCard) {
    const struct {
        const char *Why, *Trump, *Trick, *Hand, *Card;
    } cases[] = {
        {"leads from a long suit", "geshniz", "", "pik12 pik5 pik3 del14 del2 khesht9", "pik12"},
        {"else its highest plain card", "geshniz", "", "pik12 del13 khesht13 geshniz14", "del13"},
        {"else its lowest trump", "pik", "", "pik12 pik5", "pik5"},
        {"wins cheaply", "pik", "del7", "del14 del9 del2 pik3", "del9"},
        {"ducks when it cannot win", "pik", "del13", "del9 del2 pik3", "del2"},
        {"trumps when void", "pik", "del13", "khesht2 pik9 pik3", "pik3"},
        {"overtakes its partner", "pik", "del13 del2", "del14 del3", "del14"},
        {"follows low under a trump", "pik", "del5 pik2", "del14 del3", "del3"},
        {"overtrumps cheaply", "pik", "del5 pik8 del6", "pik14 pik9 pik2", "pik9"},
        {"throws its lowest under a higher trump", "pik", "del5 pik8", "pik7 khesht3", "khesht3"},
        {"ignores the no-trump ranking", "naras", "del5 del9", "del2 del10", "del10"},
    };
    for (const auto& [why, trump, trick, hand, card] : cases) {
        EXPECT_EQ(RobotCard(Named(hand), Named(trick), trump), card) << why;
    }
}

// Length comes first: three del beat pik14 and pik13. At two cards apiece the stronger pair wins,
// pik14 with pik2 over del3 with del5. In the last hand both pairs add up to nine, and del, with
// the higher top card, is named.
TEST(HokmRobot, NamesItsLongestThenStrongestSuit) {
    EXPECT_EQ(RobotTrump(Named("pik14 del3 del2 del5 pik13")), "del");
    EXPECT_EQ(RobotTrump(Named("del3 pik14 pik2 del5 geshniz13")), "pik");
    EXPECT_EQ(RobotTrump(Named("del3 pik4 pik5 del6 geshniz13")), "del");
}

}  // namespace
}  // namespace pelmix::hokm
