/*
 * Checks the rules of the game step by step: the value of cards, the settings, bidding, the
 * hakem's discard, playing and scoring. The rule functions work on a ShelemGameState that they
 * change in place, so most tests set the few fields a step reads, call it, and look at both the
 * answer and the state left behind. A longer sequence has to keep the order of the game: bids or
 * passes come before ChooseHakem, and ChooseHakem before Discard. Where chance plays a part, a
 * seeded Random makes each run repeatable.
 */
#include "games/cards/shelem/rules.h"

#include <gmock/gmock.h>

#include "platform/async/random.h"

namespace pelmix::shelem {
namespace {

Hand HandOf(const std::vector<const char*>& names) {
    Hand hand;
    for (const char* name : names) hand.push_back(ReadCard(name).value());
    return hand;
}

// A new game before any deal: the hands are empty and no hokm is set, so each test fills in what
// it needs.
ShelemGameState Game(bool jokers = false) {
    return NewGame("room", {.Jokers = jokers}, {"p0", "p1", "p2", "p3"});
}

// The ace is written as 1 but ranks 14, above the king. A joker has a suit letter in its name, yet
// plays in no suit.
TEST(ShelemCards, NamesValuesAndPoints) {
    const Card ace = ReadCard("c1").value();
    EXPECT_EQ(ace.Rank, 14);
    EXPECT_EQ(Pts(ace), 10);
    const Card big = ReadCard("h16").value();
    EXPECT_TRUE(big.IsJoker());
    EXPECT_EQ(big.PlaysIn(), CardSuit::None);
    EXPECT_FALSE(ReadCard("hx").has_value());
    // The ace and the ten give 10 each and the five gives 5; the other 5 are for the four cards as
    // one trick.
    EXPECT_EQ(CardsScore(HandOf({"s1", "s10", "s5", "h2"})), 30);
    // The jokers add 35 together. Six cards still hold only one full trick, so the sum is 25 + 35
    // + 5.
    EXPECT_EQ(CardsScore(HandOf({"s1", "s10", "s5", "h2", "s15", "h16"})), 65);
    // Four suits of 25 points make 100, and thirteen tricks of 5 make 65. With jokers, 54 cards
    // still make thirteen full tricks, so only their 35 points are added.
    EXPECT_EQ(CardsScore(AllGameCards(false)), 165);
    EXPECT_EQ(CardsScore(AllGameCards(true)), 200);
    EXPECT_EQ(NamesOf(AllGameCards(true)).front(), "s1");
    EXPECT_EQ(NamesOf(AllGameCards(true)).back(), "h16");
}

// The big joker beats the small one, and either letter is no suit: s15 does not follow spades, and
// it beats even the ace of trumps. A trump beats the ace of the led suit, while a card that is
// neither trump nor of the led suit loses to the lowest one that follows.
TEST(ShelemCards, WhatBeatsWhat) {
    const auto beats = [](const char* a, const char* b, CardSuit led, CardSuit hokm) {
        return Beats(ReadCard(a).value(), ReadCard(b).value(), led, hokm);
    };
    using enum CardSuit;
    EXPECT_TRUE(beats("h16", "s15", Spades, Hearts));
    EXPECT_FALSE(beats("s15", "h16", Spades, Hearts));
    EXPECT_TRUE(beats("s15", "h1", Hearts, Hearts));
    EXPECT_TRUE(beats("d2", "s1", Spades, Diamonds));
    EXPECT_FALSE(beats("c13", "s2", Spades, Diamonds));
    EXPECT_TRUE(beats("s3", "s2", Spades, Diamonds));
}

// The flags decide which scores are on offer and which one stands in for a score that is not.
// Without flags 1165 falls back to 665; with both set 1600 falls back to 800.
TEST(ShelemSettings, OnlyTheOfferedScoresArePlayed) {
    struct Case {
        std::vector<bool> flags;
        int numdast;
        int played;
    };
    for (const auto& [flags, numdast, played] : std::vector<Case>{
             {{}, 335, 335}, {{}, 1000, 1000}, {{}, 1165, 665}, {{true}, 1200, 1200}, {{true, true}, 1600, 800}}) {
        Net_primaryRoom room;
        room.numdast = numdast;
        room.BoolianList = flags;
        EXPECT_EQ(Settings::Of(room).WinScore, played) << numdast;
    }
}

// Each answer is that of the player in turn; the turn moves downwards.
std::vector<int> BidRound(ShelemGameState& game, int first, const std::vector<int>& values) {
    std::vector<int> announced;
    game.ClientTurn = first;
    for (int value : values) {
        // The turn state is set by hand here, since the loop below moves the turn without it.
        game.Clients[game.ClientTurn].TurnState = MustBid;
        announced.push_back(Bid(game, value).Announced);
        // Moves at least one seat and then on past those who have passed. Once all four have
        // passed there is no seat left to find, and without the count the loop would never end.
        do game.ClientTurn = NextInTurn(game.ClientTurn);
        while (game.Clients[game.ClientTurn].Passed && CountPassed(game) < SeatCount);
    }
    return announced;
}

// An invalid answer is turned into a pass and leaves the target alone. A second 100 does not top
// the first. 103 is off the steps of five, 170 is above the 165 of the deck, and 95 is under the
// lowest bid. With jokers 115 is too low and 120 will do. A target of -1 means that nobody has
// bid.
TEST(ShelemBidding, WhatIsNoValidBidPasses) {
    struct Case {
        bool jokers;
        std::vector<int> values;
        std::vector<int> announced;
        int target;
    };
    for (const auto& [jokers, values, announced, target] : std::vector<Case>{
             {false, {100, 100}, {100, -1}, 100},
             {false, {103, 170, 95, -3}, {-1, -1, -1, -1}, -1},
             {true, {115, 120}, {-1, 120}, 120},
         }) {
        ShelemGameState game = Game(jokers);
        EXPECT_EQ(BidRound(game, 0, values), announced);
        EXPECT_EQ(game.Target, target);
    }
}

TEST(ShelemBidding, AShelemOpensTheDoublePhaseUpwardsAndADoubleTakesTheHand) {
    ShelemGameState game = Game();
    game.Clients[1].Passed = true;
    game.ClientTurn = 2;
    game.Clients[2].TurnState = MustBid;
    // With seats 0 and 3 still in, the bid of 165 is not settled at once: the answer announces
    // Double and the others are asked first.
    const Answer shelem = Bid(game, 165);
    EXPECT_TRUE(shelem.OpensDoublePhase);
    EXPECT_EQ(shelem.Announced, Double);
    EXPECT_EQ(NextDoubleSeat(game), 3);
    game.ClientTurn = 3;
    // In this phase any answer but Double is a pass, even a number that would have been a bid.
    EXPECT_EQ(AnswerShelem(game, 100).Announced, Pass);
    // Asking goes upwards, from 3 round to 0, against the downward turn of the bidding.
    EXPECT_EQ(NextDoubleSeat(game), 0);
    game.ClientTurn = 0;
    EXPECT_EQ(AnswerShelem(game, Double).Announced, Double);
    EXPECT_FALSE(game.InDoublePhase);

    // Four cards stand in for the widow. The doubler becomes hakem, the widow goes straight to his
    // team's won cards, and play starts without a discard.
    game.AvailableCards = HandOf({"s1", "s2", "s3", "s4"});
    ChooseHakem(game);
    EXPECT_EQ(game.Hakem, 0);
    EXPECT_EQ(game.GameState, Playing);
    EXPECT_THAT(game.Team1WonCards, testing::SizeIs(4));
}

TEST(ShelemBidding, AShelemAgainstNobodyNeedsNoDoublePhase) {
    ShelemGameState game = Game();
    // Nobody is left who could double, so the shelem stands as soon as it is bid.
    for (int seat : {0, 3, 1}) game.Clients[seat].Passed = true;
    game.ClientTurn = 2;
    EXPECT_EQ(Bid(game, 165).Announced, 165);
    EXPECT_FALSE(game.InDoublePhase);
    EXPECT_TRUE(game.DeclaredShelem);
}

TEST(ShelemDiscard, TakesOnlyTheWidowsCountAndFillsUpFromTheHand) {
    ShelemGameState game = Game();
    Random random(1);
    Deal(game, random);
    // No bid was made, so the only seat that has not passed becomes hakem and takes the widow: 12
    // + 4 = 16 cards.
    for (int seat : {1, 2, 3}) game.Clients[seat].Passed = true;
    ChooseHakem(game);
    ASSERT_THAT(game.Clients[0].Cards, testing::SizeIs(16));
    const std::vector<std::string> held = NamesOf(game.Clients[0].Cards);
    // Three names are fewer than the widow's four, so the discard is refused and the hand stays as
    // it was.
    EXPECT_FALSE(Discard(game, {held[0], held[1], held[2]}, random));
    // Four names pass the count, but the repeated one and the unknown one drop out. Two real cards
    // remain, and two more are taken from the hand to make up four.
    EXPECT_TRUE(Discard(game, {held[0], held[0], "x9", held[1]}, random));
    EXPECT_THAT(game.Clients[0].Cards, testing::SizeIs(12));
    EXPECT_THAT(game.Team1WonCards, testing::SizeIs(4));
    // The hand is down to twelve, and a second discard must not shrink it further.
    EXPECT_FALSE(Discard(game, {held[2], held[3], held[4], held[5]}, random));
}

// The longest suit and the jokers are spared, and the lowest ranks of the rest go first, whatever
// their suit. Spades are longest in the first hand, so both twos go, then h3 and h4. In the second
// hand h2 is the only other plain card, so the three lowest spades must follow; the ace s1 stays,
// as it ranks highest.
TEST(ShelemDiscard, TheAutomaticOneKeepsTheLongestSuit) {
    const ShelemGameState game = Game();
    const Hand hand =
        HandOf({"s1", "s2", "s3", "s4", "s5", "h9", "h3", "h4", "h5", "d2", "d6", "d7", "d8", "c4", "c2", "c9"});
    EXPECT_THAT(AutomaticDiscard(game, hand), testing::ElementsAre("d2", "c2", "h3", "h4"));
    const Hand oneSuit =
        HandOf({"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10", "s11", "s12", "s13", "h16", "h2", "s15"});
    EXPECT_THAT(AutomaticDiscard(game, oneSuit), testing::ElementsAre("h2", "s2", "s3", "s4"));
}

// Before there is a hokm, a joker may lead only if the setting allows it or the hand holds nothing
// but jokers. Later on it may not be played while the led suit is held. When trumps are led it
// counts as one, so d2 is refused to a player who still has h16.
TEST(ShelemPlay, FollowingAndJokers) {
    struct Case {
        const char* led;  // Empty when leading.
        CardSuit hokm;
        bool jokerLead;
        std::vector<const char*> hand;
        const char* card;
        bool allowed;
    };
    using enum CardSuit;
    for (const auto& [led, hokm, jokerLead, hand, card, allowed] : std::vector<Case>{
             {"", None, false, {"h16", "s2"}, "h16", false},
             {"", None, false, {"h16", "s15"}, "h16", true},
             {"", None, true, {"h16", "s2"}, "h16", true},
             {"", Hearts, false, {"h16", "s2"}, "h16", true},
             {"s3", Hearts, false, {"s2", "h2"}, "h2", false},
             {"s3", Hearts, false, {"h16", "s2"}, "h16", false},
             {"s3", Hearts, false, {"h16", "d2"}, "h16", true},
             {"h3", Hearts, false, {"h16", "d2"}, "d2", false},
             {"h3", Hearts, false, {"h16", "d2"}, "h16", true},
         }) {
        ShelemGameState game = Game(true);
        game.Hokm = hokm;
        game.AllowJokerLead = jokerLead;
        // An empty name leaves the table empty, which is what makes the player the leader.
        if (*led) game.PlayedCards.push_back({ReadCard(led).value(), "p1"});
        EXPECT_EQ(CanPlay(game, HandOf(hand), ReadCard(card).value()), allowed) << led << " " << card;
    }
}

TEST(ShelemPlay, AJokerOpeningTheHandMustNameTheHokm) {
    ShelemGameState game = Game(true);
    game.AllowJokerLead = true;
    game.GameState = Playing;
    game.Clients[0].Cards = HandOf({"h16", "s2"});
    game.Clients[0].TurnState = MustPlay;
    // Neither a missing suit nor None names a hokm, so both are refused. A card that is not in the
    // hand is ignored instead. None of the three uses up the turn, or the last call could not
    // succeed.
    EXPECT_EQ(PlayCard(game, "h16").Outcome, PlayOutcome::Refused);
    EXPECT_EQ(PlayCard(game, "h16,None").Outcome, PlayOutcome::Refused);
    EXPECT_EQ(PlayCard(game, "c5").Outcome, PlayOutcome::Ignored);
    const CardPlay played = PlayCard(game, "h16,Club");
    EXPECT_EQ(played.Outcome, PlayOutcome::Played);
    EXPECT_TRUE(played.SetsHokm);
    EXPECT_EQ(game.Hokm, CardSuit::Clubs);
    // The joker has no suit to follow, so the suit it named is the one the others must play.
    EXPECT_EQ(LedSuit(game), CardSuit::Clubs);
}

TEST(ShelemPlay, AnIdleOpeningIsNeverRefused) {
    // A joker that opens the hand names the longest suit of the hand it leaves.
    for (const std::vector<const char*>& hand :
         {std::vector{"h16", "s15"}, std::vector{"h16", "d2", "d3", "c4"}, std::vector{"s15", "c2"}}) {
        // The idle move may differ from seed to seed, so several are tried, each on a new game
        // because playing changes it.
        for (std::uint64_t seed = 0; seed < 8; ++seed) {
            ShelemGameState game = Game(true);
            game.AllowJokerLead = true;
            game.GameState = Playing;
            game.Clients[0].Cards = HandOf(hand);
            game.Clients[0].TurnState = MustPlay;
            Random random(seed);
            const std::string move = IdlePlay(game, random);
            EXPECT_EQ(PlayCard(game, move).Outcome, PlayOutcome::Played) << move;
            // Without h16 the hand has two diamonds and one club. The suit is part of the move,
            // written after a comma just as PlayCard reads it.
            if (move.starts_with("h16,") && hand.size() == 4) EXPECT_EQ(move, "h16,Diamond");
            // Leading a plain card sets the hokm too, so no opening leaves it unset, not even from
            // a hand of two jokers.
            EXPECT_NE(game.Hokm, CardSuit::None) << move;
        }
    }
}

struct HandCase {
    bool jokers;
    bool shelem, doubled;
    int target;
    std::vector<const char*> otherCards;
    int hakemGain, otherGain;
};

// A hakem who reaches the target gains the points taken, 130 and not 120; one who misses it loses
// the target. The others keep their own points, doubled when they outscore him: 85 against 80
// gives 170, but 65 against 100 stays 65. Taking everything doubles the target, 120 to 240 and 200
// to 400. The failed shelem that was doubled costs 4 * 165 = 660, and its four cards without
// points still give the others 5 for the trick.
TEST(ShelemScoring, TheHandsGains) {
    // Team 2 holds the hakem; the other team's cards are given, the hakem's team has the rest of the deck.
    for (const auto& [jokers, shelem, doubled, target, otherCards, hakemGain, otherGain] : std::vector<HandCase>{
             // 130 and 35 card points.
             {false, false, false, 120, {"s1", "h1", "s5", "s2", "s3", "s4", "s6", "s7"}, 130, 35},
             // 80 and 85.
             {false,
              false,
              false,
              140,
              {"s1", "h1", "d1", "c1", "s10", "h10", "s5", "s2", "s3", "s4", "s6", "s7", "s8", "s9", "h2", "h3"},
              -140,
              170},
             // 100 and 65.
             {false,
              false,
              false,
              140,
              {"s1", "h1", "d1", "c1", "s10", "s2", "s3", "s4", "s6", "s7", "s8", "s9"},
              -140,
              65},
             {false, false, false, 120, {}, 240, 0},
             {true, true, false, 200, {}, 400, 0},
             {false, true, true, 165, {"s2", "s3", "s4", "s6"}, -660, 5},
         }) {
        ShelemGameState game = Game(jokers);
        game.Hakem = 1;
        game.Target = target;
        game.DeclaredShelem = shelem;
        game.DeclaredDouble = doubled;
        game.Team1WonCards = HandOf(otherCards);
        // Giving team 2 the rest keeps the two piles at exactly one full deck, so the points of
        // both sides add up to 165 or 200.
        for (Card card : AllGameCards(jokers))
            if (std::ranges::find(game.Team1WonCards, card) == game.Team1WonCards.end())
                game.Team2WonCards.push_back(card);
        ScoreHand(game);
        EXPECT_EQ(game.Team2Score, hakemGain) << target;
        EXPECT_EQ(game.Team1Score, otherGain) << target;
        // The scoreboard counts teams from zero, so index 1 is team 2, the side of the hakem p1.
        EXPECT_EQ(game.ScoreboardData.targets[1].data, std::vector{target});
        EXPECT_EQ(game.ScoreboardData.hakems, std::vector<std::string>{"p1"});
    }
}

// A lead is enough as well as a score: 300 against -400 is 700 apart and ends the game, though
// neither side has reached the winning score. 660 to 0 falls short on both counts.
TEST(ShelemScoring, TheGameEndsOnTheScoreOrTheDifference) {
    struct Case {
        int team1, team2;
        bool over;
    };
    for (const auto& [team1, team2, over] : std::vector<Case>{{700, -10, true}, {300, -400, true}, {660, 0, false}}) {
        ShelemGameState game = Game();
        game.Team1Score = team1;
        game.Team2Score = team2;
        EXPECT_EQ(IsGameOver(game), over) << team1 << " " << team2;
    }
    ShelemGameState tied = Game();
    // With the scores level, the recorded hakem decides. p3 sits in the team with index 1,
    // together with p1.
    tied.ScoreboardData.hakems = {"p3"};
    EXPECT_EQ(WinningTeam(tied), 1);
    EXPECT_THAT(PlayersOf(tied, 1), testing::ElementsAre("p1", "p3"));
}

}  // namespace
}  // namespace pelmix::shelem
