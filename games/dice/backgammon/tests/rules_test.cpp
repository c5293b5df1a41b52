/*
 * Pins the backgammon rules and the robot's choices on small boards built by hand. The tests pass
 * a Turn, holding both sides' checkers and the dice, to the checks, or change it with ApplyMove
 * and look at what is left in it. Own and Other are indexed by checker with the point as the
 * value, so a checker argument is an index and not a point. Scoring works on a whole Match
 * instead, which is set up first and then overwritten.
 */
#include "games/dice/backgammon/rules.h"

#include <gmock/gmock.h>

#include "games/dice/backgammon/robot.h"

namespace pelmix::backgammon {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// White to move with these checkers (the rest borne off) against Black's (the rest borne off too).
Turn WhiteTurn(std::vector<int> own, std::vector<int> other, std::vector<int> dice) {
    Turn turn{.White = true, .Dice = std::move(dice)};
    // Filling comes before copying, because a list covers just the first indices: {0, 10} places
    // checkers 0 and 1 and leaves the others borne off.
    turn.Own.fill(BorneOff);
    turn.Other.fill(BorneOff);
    std::ranges::copy(own, turn.Own.begin());
    std::ranges::copy(other, turn.Other.begin());
    return turn;
}

TEST(BackgammonRules, MoveCheck) {
    struct Case {
        const char* name;
        std::vector<int> own, other;
        int checker, die;
        std::optional<int> landing;
        bool hit = false;
    };
    // White adds the die, so checker 1 on 10 with a 3 reaches 13, and from the bar a 3 enters on
    // 2. In the home board 22 + 2 = 24 bears off exactly. A 6 from 22 overshoots and is refused
    // while a checker waits on 20, yet the same 6 takes the one on 20 off.
    const Case cases[] = {
        {"a step", {0, 10}, {5, 23}, 1, 3, 13},
        {"onto two opponents", {0, 10}, {13, 13}, 1, 3, std::nullopt},
        {"a hit", {0, 10}, {13, 23}, 1, 3, 13, true},
        {"off the bar", {Bar, 10}, {23}, 0, 3, 2},
        {"another checker while one is on the bar", {Bar, 10}, {23}, 1, 3, std::nullopt},
        {"the bar onto a closed point", {Bar, 10}, {2, 2}, 0, 3, std::nullopt},
        {"the bar onto a blot", {Bar, 10}, {2, 22}, 0, 3, 2, true},
        {"bearing off exactly", {20, 22}, {}, 1, 2, BorneOff},
        {"bearing off past a checker farther back", {20, 22}, {}, 1, 6, std::nullopt},
        {"bearing off the farthest with a larger die", {20, 22}, {}, 0, 6, BorneOff},
        {"bearing off with a checker outside home", {10, 22}, {}, 1, 2, std::nullopt},
        {"bearing off with a checker on the bar", {Bar, 22}, {}, 1, 2, std::nullopt},
        {"a borne-off checker", {20}, {}, 1, 2, std::nullopt},
        {"an index out of range", {20}, {}, 15, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Landing> landing = CheckMove(WhiteTurn(c.own, c.other, {c.die}), c.checker, c.die);
        // An assertion, so that past the check for an empty landing both optionals are known to
        // hold a value.
        ASSERT_EQ(landing.has_value(), c.landing.has_value()) << c.name;
        if (!landing) continue;
        EXPECT_EQ(landing->Destination, *c.landing) << c.name;
        EXPECT_EQ(landing->Hit, c.hit) << c.name;
    }
}

TEST(BackgammonRules, BlackMovesDownAndEntersHigh) {
    Turn turn{.White = false, .Own = BlackSetup, .Other = WhiteSetup, .Dice = {3, 1}};
    // Black subtracts the die: 23 - 3 = 20 here, and from the bar 24 - 3 = 21.
    EXPECT_EQ(CheckMove(turn, 0, 3)->Destination, 20);
    turn.Own[0] = Bar;
    EXPECT_EQ(CheckMove(turn, 0, 3)->Destination, 21);
    EXPECT_FALSE(CheckMove(turn, 0, 6));  // White holds 18.
    EXPECT_FALSE(CheckMove(turn, 1, 1));
}

TEST(BackgammonRules, BothDiceMustBePlayedWhenSomeOrderAllows) {
    // No 1 can be played now. The checker on 0 with the 6 lands on 6, from where the 1 is blocked too; the one on 10
    // lands on 16 and leaves 17 open for the 1.
    Turn turn = WhiteTurn({0, 10}, {7, 7, 1, 1, 11, 11}, {6, 1});
    EXPECT_TRUE(CanUseBothDicesWithAnyOrder(turn));
    // The landing on 6 is open in itself; it is refused because starting from 10 would use both
    // dice.
    EXPECT_FALSE(IsLegal(turn, 0, 6));
    EXPECT_TRUE(IsLegal(turn, 1, 6));
    EXPECT_EQ(turn.Own[0], 0);  // The trials left nothing behind.
    EXPECT_EQ(turn.Other[0], 7);
}

TEST(BackgammonRules, TheLargerDieWhenOnlyOneCanBePlayed) {
    // One checker on 10: a 6 then a 1 is blocked on 17 and a 1 then a 6 on 17 too, so only one die is played.
    Turn six = WhiteTurn({10}, {11, 11, 17, 17}, {6, 1});
    EXPECT_FALSE(CanUseBothDicesWithAnyOrder(six));
    // 10 to 16 is open while 10 to 11 is held, and from 16 the 1 would meet the held 17.
    EXPECT_THAT(AllowedDices(six), ElementsAre(6));
    EXPECT_FALSE(IsLegal(six, 0, 1));
    // Here the 1 has to come first: 16 is held against the 6, while 11 is open. From 11 the 6
    // would reach 17, which is open too.
    Turn one = WhiteTurn({10}, {16, 16, 12, 12}, {6, 1});
    EXPECT_THAT(AllowedDices(one), ElementsAre(1));
    Turn none = WhiteTurn({10}, {16, 16, 11, 11}, {6, 1});
    EXPECT_THAT(AllowedDices(none), IsEmpty());
    EXPECT_FALSE(CanMoveCheckers(none));
}

TEST(BackgammonRules, ADoubleOnlyNeedsEachMoveLegal) {
    Turn turn = WhiteTurn({0, 10}, {6, 6}, {3, 3, 3, 3});
    EXPECT_THAT(AllowedDices(turn), ElementsAre(3));
    EXPECT_TRUE(IsLegal(turn, 0, 3));
    // A false result means that nothing was hit. A hit yields the index of the opposing checker,
    // which may be 0.
    ASSERT_FALSE(ApplyMove(turn, 0, 3));
    EXPECT_FALSE(IsLegal(turn, 0, 3));  // 6 is held.
    EXPECT_TRUE(IsLegal(turn, 1, 3));
    EXPECT_THAT(turn.Dice, ElementsAre(3, 3, 3));
}

TEST(BackgammonRules, AHomeHitMayGoOnOnlyByHittingAgain) {
    Turn turn = WhiteTurn({16, 5}, {19, 21, 0}, {3, 2});
    // 16 + 3 = 19 lies in White's home, so the hit is noted in AttackedInBase. That binds the
    // checker now on 19, while the one on 5 stays free to play the 2.
    EXPECT_EQ(ApplyMove(turn, 0, 3), 0);  // Black's checker on 19 goes to the bar.
    EXPECT_EQ(turn.Other[0], Bar);
    EXPECT_THAT(turn.AttackedInBase, ElementsAre(19));
    EXPECT_TRUE(CheckMove(turn, 0, 2));  // Hits again on 21.
    turn.Other[1] = BorneOff;
    EXPECT_FALSE(CheckMove(turn, 0, 2));  // 21 is empty now.
    EXPECT_TRUE(CheckMove(turn, 1, 2));
    // A hit outside the home board restricts nothing.
    Turn outside = WhiteTurn({8, 5}, {11, 0}, {3, 2});
    ApplyMove(outside, 0, 3);
    EXPECT_THAT(outside.AttackedInBase, IsEmpty());
}

TEST(BackgammonRules, TheRestrictionLiftsWhenItLeavesNoMove) {
    Turn turn = WhiteTurn({19}, {22, 22}, {2});
    turn.AttackedInBase = {19};
    // The order matters: CheckMove still sees the restriction, and CanMoveCheckers then clears the
    // list in the turn it is given, because 19 to 21 is playable without it.
    EXPECT_FALSE(CheckMove(turn, 0, 2));
    EXPECT_TRUE(CanMoveCheckers(turn));
    EXPECT_THAT(turn.AttackedInBase, IsEmpty());
    // With 21 held, lifting the restriction would gain nothing, so the list stays.
    Turn blocked = WhiteTurn({19}, {21, 21}, {2});
    blocked.AttackedInBase = {19};
    EXPECT_FALSE(CanMoveCheckers(blocked));
    EXPECT_THAT(blocked.AttackedInBase, ElementsAre(19));
}

TEST(BackgammonRules, SixClosedEntryPointsBlockTheTurn) {
    Positions own;
    own.fill(BorneOff);
    own[0] = Bar;
    Positions other;
    other.fill(BorneOff);
    // Halving the index puts two checkers on each point from 0 to 5, where dice 1 to 6 enter.
    for (int i = 0; i < 12; ++i) other[i] = i / 2;
    EXPECT_FALSE(CanPotentiallyMove(own, other, true));
    // Point 5 keeps a single checker, so a 6 could enter by hitting it. No dice are passed: the
    // question is whether some roll would help.
    other[11] = 22;
    EXPECT_TRUE(CanPotentiallyMove(own, other, true));
}

TEST(BackgammonRules, AWonRoundScoresOneTwoOrThreeAndTheLoserOpensTheNext) {
    struct Case {
        const char* name;
        std::vector<int> black;  // Black's checkers that are not borne off.
        int points;
    } const cases[] = {
        {"some borne off", std::vector<int>(14, 3), 1},
        {"a gammon", std::vector<int>(15, 3), 2},
        {"a backgammon, from the bar",
         [] {
             std::vector<int> b(15, 3);
             b[0] = Bar;
             return b;
         }(),
         3},
        {"a backgammon, in the winner's home",
         [] {
             std::vector<int> b(15, 3);
             b[0] = 20;
             return b;
         }(),
         3},
    };
    // Black's list decides the points. With 14 entries the last checker stays borne off, which
    // makes it 1. With all 15 in play it is 2, or 3 if one is on the bar or on 20, inside White's
    // home.
    for (const Case& c : cases) {
        Match match;
        // The set-up writes the starting boards, so clearing them has to follow it. One numdast
        // sets the goal to 3 points.
        SetUpMatch(match, "w", "b", /*numdast=*/1);
        match.Clients[0].checkers.fill(BorneOff);
        match.Clients[1].checkers.fill(BorneOff);
        std::ranges::copy(c.black, match.Clients[1].checkers.begin());
        match.ClientTurn = 0;
        ASSERT_EQ(ScoreRound(match), 0) << c.name;
        EXPECT_EQ(match.Clients[0].score, c.points) << c.name;
        EXPECT_EQ(MatchWon(match, 0), c.points >= 3) << c.name;
        if (MatchWon(match, 0)) continue;
        EXPECT_TRUE(match.BetweenRounds) << c.name;
        EXPECT_EQ(match.ClientTurn, 1) << c.name;
        EXPECT_EQ(match.Clients[0].checkers, WhiteSetup) << c.name;
    }
    Match unfinished;
    SetUpMatch(unfinished, "w", "b", 0);
    EXPECT_EQ(ScoreRound(unfinished), std::nullopt);
    EXPECT_EQ(unfinished.Clients[0].score, 0);
}

TEST(BackgammonRobot, EntersFromTheBarAndPrefersKeepingBothDice) {
    Random chance(7);
    Turn bar = WhiteTurn({Bar, 10, 10}, {23}, {4, 2});
    // The checker on the bar has to enter before those on 10 may move, whichever die is picked.
    const std::optional<RobotMove> entry = ChooseMove(bar, chance);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Checker, 0);
    Turn turn = WhiteTurn({0, 10}, {7, 7, 1, 1, 11, 11}, {6, 1});
    // The robot is given a source of chance, so the choice is repeated; on this board the 6 from
    // 10 is the one legal first move.
    for (int i = 0; i < 10; ++i) {
        const std::optional<RobotMove> move = ChooseMove(turn, chance);
        ASSERT_TRUE(move);
        EXPECT_EQ(move->Checker, 1);
        EXPECT_EQ(move->Die, 6);
    }
}

TEST(BackgammonRobot, SavingABlotBeatsLeavingOne) {
    const Turn turn = WhiteTurn({20, 22, 22}, {}, {2});
    // Bearing off the lone checker on 20 saves it; moving a lone checker onto empty ground does not.
    EXPECT_EQ(EvaluateMove(turn, 0, BorneOff, false), 150 + 30);
    const Turn lone = WhiteTurn({5}, {14}, {3});
    // Just the sign is fixed here, which leaves the size of the penalty free.
    EXPECT_LT(EvaluateMove(lone, 0, 8, false), 0);
}

}  // namespace
}  // namespace pelmix::backgammon
