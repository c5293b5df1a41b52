/*
 * Checks the spelling of cards, the building and dealing of decks, the rules of tricks, seats and
 * sorting. Most hands are written as letter names: `Letters` reads such a line into a hand and
 * `Named` writes a hand back for comparison. The trick and sorting tests therefore rest on the
 * letter names that the first test checks. Dealing is repeatable because its random source is made
 * from a seed.
 */
#include <gmock/gmock.h>

#include "games/kit/cards/deck.h"
#include "games/kit/cards/tricks.h"
#include "platform/text/strings.h"

namespace pelmix::cards {
namespace {

using enum CardSuit;

// Names that do not read are left out without a word, so a slip in a test's string shortens the
// hand.
Hand Letters(std::string_view names) {
    return ReadNames(Split(names, " "), [](std::string_view name) { return ReadLetterName(name); });
}

std::string Named(const Hand& hand) {
    std::string names;
    for (const Card card : hand) names += (names.empty() ? "" : " ") + LetterName(card);
    return names;
}

TEST(CardNames, EachGamesSpellingReadsBackAsItIsWritten) {
    const struct {
        std::string_view Name;
        std::optional<Card> Card;
    } words[] = {
        {"del10", Card{Hearts, 10}},
        {"geshniz14", Card{Clubs, Ace}},
        {"khesht2", Card{Diamonds, 2}},
        {"pik1", {}},
        {"pik15", {}},
        {"del", {}},
        {"del10x", {}},
        {"del-3", {}},
        {"", {}},
        {"spade5", {}},
    };
    // The rows with a card are also written back and must give the same text; the rows without one
    // only have to be refused. Ranks 1 and 15 lie just outside the range.
    for (const auto& [name, card] : words) {
        EXPECT_EQ(ReadWordName(name), card) << name;
        if (card) EXPECT_EQ(WordName(*card), name);
    }

    const struct {
        std::string_view Name;
        std::optional<Card> Card;
    } letters[] = {
        {"h1", Card{Hearts, Ace}},
        {"c13", Card{Clubs, King}},
        {"s15", Card{Spades, SmallJoker}},
        {"h16", Card{Hearts, BigJoker}},
        {"d10", Card{Diamonds, 10}},
        {"x7", Card{None, 7}},
        {"", Card{}},
        {"h", {}},
        {"hq", {}},
        {"h1 ", {}},
    };
    for (const auto& [name, card] : letters) {
        EXPECT_EQ(ReadLetterName(name), card) << name;
        // Cards without a suit are not written back, as their name is lost: "x7" would come out as
        // "7" and the empty name as "0".
        if (card && card->Suit != None) EXPECT_EQ(LetterName(*card), name);
    }
    EXPECT_TRUE(ReadLetterName("h16")->IsJoker());
    EXPECT_EQ(ReadLetterName("s15")->PlaysIn(), None);

    EXPECT_EQ(FromKhal("P", 14), (Card{Spades, Ace}));
    EXPECT_EQ(FromKhal("K", 2), (Card{Diamonds, 2}));
    // One step beyond either end of the index, then a small letter and an empty code: codes match
    // by exact case.
    for (const auto& [khal, index] : {std::pair("G", 1), {"G", 15}, {"p", 5}, {"", 5}})
        EXPECT_EQ(FromKhal(khal, index), std::nullopt) << khal << index;
    for (const CardSuit suit : AllSuits) EXPECT_EQ(ReadKhal(KhalOf(suit)), suit);

    EXPECT_EQ(PersianNames({{Hearts, Ace}, {Spades, 10}, {Clubs, Queen}, {Diamonds, 2}, {Spades, BigJoker}}),
              "آس دل، ۱۰ پیک، بی‌بی گشنیز، ۲ خشت، جوکر");
}

TEST(Decks, HoldEveryCardOnceInTheGamesOrder) {
    const Hand plain = MakeDeck();
    ASSERT_EQ(plain.size(), 52u);
    EXPECT_EQ(plain.front(), (Card{Hearts, 2}));
    // Thirteen cards to a suit, 2 up to the ace, so index 12 closes the hearts.
    EXPECT_EQ(plain[12], (Card{Hearts, Ace}));
    EXPECT_EQ(plain.back(), (Card{Clubs, Ace}));

    const Hand shelem = MakeDeck({.Suits = {Spades, Hearts, Diamonds, Clubs}, .AceFirst = true, .Jokers = true});
    ASSERT_EQ(shelem.size(), 54u);
    EXPECT_EQ(Named({shelem.begin(), shelem.begin() + 2}), "s1 s2");
    EXPECT_EQ(Named({shelem.end() - 3, shelem.end()}), "c13 s15 h16");
    Hand sorted = shelem;
    // Sorting brings equal cards side by side, so one look at neighbours finds any card that is
    // there twice.
    std::ranges::sort(sorted);
    EXPECT_EQ(std::ranges::adjacent_find(sorted), sorted.end());
}

TEST(Dealing, ASeedDealsTheSameHandsAndEveryCardOnce) {
    const auto deal = [](uint64_t seed) {
        Hand undealt = MakeDeck();
        std::array<Hand, 4> hands;
        Random random(seed);
        // One round and three more cards for the first hand leave 52 - 4 - 3 = 45: eleven full
        // rounds and one card over, which goes to the first hand again. It ends with 1 + 3 + 11 +
        // 1 = 16, the others with 12.
        DealRound(undealt, hands, random);
        DealTo(undealt, hands[0], 3, random);
        while (!undealt.empty()) DealRound(undealt, hands, random);
        return hands;
    };
    const auto hands = deal(5);
    EXPECT_EQ(hands, deal(5));
    EXPECT_NE(hands, deal(6));
    EXPECT_THAT(hands, testing::ElementsAre(testing::SizeIs(16), testing::SizeIs(12), testing::SizeIs(12),
                                            testing::SizeIs(12)));
    Hand all;
    for (const Hand& hand : hands) all.insert(all.end(), hand.begin(), hand.end());
    EXPECT_THAT(all, testing::UnorderedElementsAreArray(MakeDeck()));
}

TEST(Tricks, PlayersFollowTheLedSuitWhenTheyCan) {
    // Without a card of the led suit the whole hand is legal. A joker that leads sets no suit, so
    // on "h16 s5" the s3 is not forced although a spade lies there.
    const struct {
        const char *Hand, *Trick, *Legal;
    } cases[] = {
        {"h2 s3 h9", "h5", "h2 h9"},  {"s3 c4", "h5", "s3 c4"},       {"s3 c4", "", "s3 c4"},
        {"s3 h16 s9", "s5", "s3 s9"}, {"s3 h16", "h16 s5", "s3 h16"},
    };
    for (const auto& [hand, trick, legal] : cases)
        EXPECT_EQ(Named(LegalFollows(Letters(hand), LedSuit(Letters(trick)))), legal) << hand << " on " << trick;
}

TEST(Tricks, TheStrongestCardTakesTheTrick) {
    // An empty `Led` leaves the suit to be taken from the trick itself. Off-suit cards that are no
    // trump cannot win, even as the lowest: in "h5 h1 s2 h3" the h3 wins, not the s2. Jokers beat
    // the trumps, the big one beats the small, and they win even when they are led and a suit is
    // named.
    const struct {
        const char* Trick;
        CardSuit Trump;
        Ranking Ranking;
        std::optional<CardSuit> Led;
        const char* Winner;
    } cases[] = {
        {"h5 h1 d13 h9", Spades, {}, {}, "h1"},
        {"h5 h1 s2 h9", Spades, {}, {}, "s2"},
        {"h5 s10 s9 h1", Spades, {}, {}, "s10"},
        {"h5 d13 c13 s13", None, {}, {}, "h5"},
        {"h5 h1 s13 h9", None, {.AceIsOne = true}, {}, "h9"},
        {"h5 h1 s2 h3", None, {.LowestWins = true}, {}, "h3"},
        {"h2 h1 s2 h3", None, {.LowestWins = true, .AceIsOne = true}, {}, "h1"},
        {"h5 s15 h1 h16", Spades, {}, {}, "h16"},
        {"h5 s15 s1", Spades, {}, {}, "s15"},
        {"s15 d4 c13 s2", Clubs, {}, Clubs, "s15"},
        {"h16 d4 c2 s13", Clubs, {}, Clubs, "h16"},
        {"d4", Clubs, {}, {}, "d4"},
    };
    for (const auto& [trick, trump, ranking, led, winner] : cases) {
        const Hand cards = Letters(trick);
        // The winner comes back as a position in the trick, not as a card.
        EXPECT_EQ(LetterName(cards[TrickWinner(cards, trump, ranking, led)]), winner) << trick;
    }
}

TEST(Seats, TurnsGoRoundAndPartnersSitOpposite) {
    EXPECT_EQ(NextSeat(3), 0);
    EXPECT_EQ(PreviousSeat(0), 3);
    // With two players the round closes after seat 1; the calls without a count go round four.
    EXPECT_EQ(NextSeat(1, 2), 0);
    EXPECT_EQ(PartnerSeat(3), 1);
    EXPECT_EQ(TeamOf(2), Team::First);
    EXPECT_EQ(OtherTeam(TeamOf(3)), Team::First);
}

TEST(Sorting, GroupsBySuitInTheGivenOrderAndRisesInRank) {
    Hand hand = Letters("h16 s1 c2 h10 s5 h2 s15 d4");
    // Diamonds are left out of the order on purpose: d4 has to follow the listed suits. The jokers
    // come after even that, whatever suit their names carry, and the ace sorts above the 5 because
    // its rank is 14.
    const CardSuit order[] = {Clubs, Hearts, Spades};
    SortHand(hand, order);
    EXPECT_EQ(Named(hand), "c2 h2 h10 s5 s1 d4 s15 h16");
}

}  // namespace
}  // namespace pelmix::cards
