/*
 * Checks the rules as plain functions on a game record, with no room, clock or network. A seeded
 * random source makes a deal repeat exactly, and tests that need certain cards overwrite the
 * hands, the phase and the trump before they call a rule. Rules answer false to a move they
 * refuse, and several tests then check that the game stayed as it was. Seat 0 is Player1, "a", and
 * seat 1 is Player2, "b".
 */
#include "games/cards/hokm2/rules.h"

#include <gmock/gmock.h>

#include "games/cards/hokm2/views.h"
#include "platform/async/random.h"

namespace pelmix::hokm2 {
namespace {

using testing::SizeIs;

Card C(const char* khal, int index, int id = -1) {
    return {.Khal = khal, .Index = index, .ID = id};
}

// Which seat is hakem comes out of the deal, so a test that cares must read Hakem or set it.
Hokm2_Game Dealt(bool noTrumps = false, uint64_t seed = 3) {
    Random random(seed);
    return NewGame("room", "a", "b", {.Target = 7, .NoTrumps = noTrumps}, random);
}

TEST(Hokm2Deck, FiftyCardsWithoutTheTwoOfPAndTheFiveOfG) {
    const Cards deck = MakeDeck();
    EXPECT_THAT(deck, SizeIs(CardsInDeck));
    for (const Card& card : deck)
        EXPECT_FALSE((card.Khal == "P" && card.Index == 2) || (card.Khal == "G" && card.Index == 5));

    // Of the 50 cards, five go to each hand and 40 remain. Dealt ids count from 0 within a hand,
    // so the last of five is 4.
    const Hokm2_Game game = Dealt();
    EXPECT_THAT(game.Player1_Cards, SizeIs(5));
    EXPECT_THAT(game.All_Cards, SizeIs(40));
    EXPECT_EQ(game.Player2_Cards.back().ID, 4);
    EXPECT_GE(HandOf(game, SeatOf(game, game.Hakem).value()).front().Index, 11);
}

TEST(Hokm2Tricks, WhoTakesWhat) {
    struct Case {
        Card one, two;
        const char* hokm;
        int taker;
    };
    // Taker 0 is the first card, 1 the second. A second card of another suit that is not trump
    // loses whatever its rank: G14 does not take P3. Under S and N the lower card wins, so P3
    // takes P14; under AS and AN the 14 holds against the 3.
    for (const auto& [one, two, hokm, taker] : std::vector<Case>{
             {C("D", 3), C("P", 14), "D", 0},
             {C("P", 3), C("P", 9), "D", 1},
             {C("P", 3), C("G", 14), "D", 0},
             {C("P", 14), C("P", 3), "S", 1},
             {C("P", 14), C("P", 3), "AS", 0},
             {C("P", 2 + 1), C("P", 9), "N", 0},
             {C("P", 14), C("P", 3), "N", 1},
             {C("P", 14), C("P", 3), "AN", 0},
             {C("P", 9), C("K", 2), "S", 0},
         }) {
        EXPECT_EQ(TrickTaker(one, two, hokm, one.Khal), taker)
            << one.Khal << one.Index << " " << two.Khal << two.Index << " " << hokm;
    }
}

TEST(Hokm2Trump, OnlyTheOfferedCodesAreTaken) {
    struct Case {
        bool noTrumps;
        const char* code;
        bool taken;
    };
    // S is refused when the room plays without the extra codes, while X and the empty code are
    // refused even with them.
    for (const auto& [noTrumps, code, taken] : std::vector<Case>{
             {false, "K", true}, {false, "S", false}, {true, "AN", true}, {true, "X", false}, {true, "", false}}) {
        Hokm2_Game game = Dealt(noTrumps);
        EXPECT_EQ(NameTrump(game, code), taken) << code;
        EXPECT_EQ(game.State, taken ? Discard : ChooseTrump);
    }
    Net_primaryRoom room;
    // A room with no usable number of points falls back to a target of 7.
    for (int numdast : {0, -3}) {
        room.numdast = numdast;
        EXPECT_EQ(Settings::Of(room).Target, 7);
    }
}

TEST(Hokm2Discard, OnlyTwoDistinctHeldCardsFromAFullHand) {
    Hokm2_Game game = Dealt();
    ASSERT_TRUE(NameTrump(game, "D"));
    const Cards hand = game.Player1_Cards;
    EXPECT_FALSE(DiscardTwo(game, 0, {hand[0]}));
    // Naming one card twice must not count as two, and a card from the other hand is refused even
    // beside a held one.
    EXPECT_FALSE(DiscardTwo(game, 0, {hand[0], hand[0]}));
    EXPECT_FALSE(DiscardTwo(game, 0, {hand[0], game.Player2_Cards[0]}));
    EXPECT_THAT(game.Player1_Cards, SizeIs(5));
    EXPECT_TRUE(DiscardTwo(game, 0, {hand[0], hand[1]}));
    // These cards are held, but the hand is down to three, so a seat cannot discard a second time.
    EXPECT_FALSE(DiscardTwo(game, 0, {hand[2], hand[3]}));
    EXPECT_THAT(game.Player1_Cards, SizeIs(3));
    EXPECT_FALSE(BothDiscarded(game));
}

TEST(Hokm2Draw, TheHiddenCardIsShownOnlyAfterTheDecision) {
    Hokm2_Game game = Dealt();
    Random random(5);
    ASSERT_TRUE(NameTrump(game, "D"));
    // The offer comes only after both seats have discarded, as in a real hand.
    for (Seat seat : {0, 1}) ASSERT_TRUE(DiscardTwo(game, seat, {HandOf(game, seat)[0], HandOf(game, seat)[1]}));
    OfferCards(game, random);
    // A player's view holds one of the two cards offered to him until it is asked for with reveal,
    // which also gives the view the phase Reveal. Spectators get neither card.
    EXPECT_THAT(PlayerView(game, 0).cards1, SizeIs(1));
    EXPECT_THAT(PlayerView(game, 0).cards2, SizeIs(0));
    EXPECT_THAT(PlayerView(game, 0, /*reveal=*/true).cards1, SizeIs(2));
    EXPECT_EQ(PlayerView(game, 0, true).State, Reveal);
    EXPECT_THAT(SpectatorView(game).cards1, SizeIs(0));

    // Copied first, so the check does not depend on what taking leaves in the offer.
    const Card hidden = game.cards2[1];
    // Decision 1 takes the first card, 2 the second. Drawn cards get new ids, from 104 for seat 0
    // and 204 for seat 1, apart from the dealt 0 to 4.
    TakeOffered(game, 0, 1);
    TakeOffered(game, 1, 2);
    EXPECT_EQ(game.Player1_Cards.back().ID, 104);
    EXPECT_EQ(game.Player2_Cards.back().ID, 204);
    EXPECT_EQ(game.Player2_Cards.back().Index, hidden.Index);
}

TEST(Hokm2Play, TheServersCopyIsPlayedAndSuitIsFollowed) {
    Hokm2_Game game = Dealt();
    game.State = Play;
    game.Hokm = "D";
    game.Nobat = "a";
    // Both hands use ids 0 and 1, so an id means a card only together with its seat.
    game.Player1_Cards = {C("P", 9, 0), C("K", 4, 1)};
    game.Player2_Cards = {C("P", 3, 0), C("G", 13, 1)};
    EXPECT_FALSE(PlayCard(game, 0, 7));
    EXPECT_TRUE(PlayCard(game, 0, 0));
    EXPECT_EQ(game.Khal, "P");
    // P was led and seat 1 holds P3, so G13 is refused. P3 then loses to P9: "a" gets the trick
    // and the next lead, and the played cards stay in the record.
    EXPECT_FALSE(PlayCard(game, 1, 1));
    EXPECT_TRUE(PlayCard(game, 1, 0));
    EXPECT_EQ(game.Player1_dast, 1);
    EXPECT_EQ(game.Nobat, "a");
    EXPECT_EQ(game.Player2_Use_card.Index, 3);
}

TEST(Hokm2Play, TheSeventhTrickScoresTheHand) {
    struct Case {
        int rivalTricks;
        const char* hakem;
        int points;
    };
    // Seven tricks win the hand: one point if the rival took a trick, two if he took none and the
    // winner is hakem, three if he took none and was hakem himself. D9 is trump and beats P3 for
    // the seventh.
    for (const auto& [rivalTricks, hakem, points] : std::vector<Case>{{3, "b", 1}, {0, "a", 2}, {0, "b", 3}}) {
        Hokm2_Game game = Dealt();
        game.State = Play;
        game.Hokm = "D";
        game.Hakem = hakem;
        game.Nobat = "a";
        game.Player1_dast = 6;
        game.Player2_dast = rivalTricks;
        game.Player1_Cards = {C("D", 9, 0)};
        game.Player2_Cards = {C("P", 3, 0)};
        ASSERT_TRUE(PlayCard(game, 0, 0));
        ASSERT_TRUE(PlayCard(game, 1, 0));
        EXPECT_EQ(game.State, HandOver);
        EXPECT_EQ(game.Player1_Rounds, points);
        Random random(1);
        NextHand(game, random);
        // The winner of the hand is hakem of the next, whoever held it before, and the trump is
        // cleared.
        EXPECT_EQ(game.Hakem, "a");
        EXPECT_EQ(game.Hokm, "");
    }
}

}  // namespace
}  // namespace pelmix::hokm2
