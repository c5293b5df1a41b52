/*
 * Checks the rules directly, with no server or window: the deal, the picks taken, the judging, the
 * winner and the robot. Apart from the deal, the tests start from SmallTable, whose six cards lie
 * in known places. Shown packs the cards and the turn's two names into one string, so a refused or
 * judged pick can be checked by a single comparison.
 */
#include "games/memory/photo/rules.h"

#include <gmock/gmock.h>

#include "games/memory/photo/descriptor.h"
#include "platform/async/random.h"

namespace pelmix::photo {
namespace {

using testing::SizeIs;

// Six cards: pictures 1, 2, 3 at 0-2 and again at 3-5; the pair of 3 is found already.
PairsGame SmallTable() {
    PairsGame game;
    game.State.GamerList = {"a", "b"};
    game.State.Nobat = "a";
    game.State.Numdast = 6;
    // Six cards at 3 seconds each, as NewGame would set it.
    game.State.TimerP1 = game.State.TimerP2 = 18;
    // Gives pictures 1, 2, 3, 1, 2, 3, so a card's partner lies three places away.
    for (int i = 0; i < 6; ++i) game.State.PhotoHide.push_back({.Name = PictureName(i % 3 + 1), .index = i});
    game.State.PhotoHide[2].Show = game.State.PhotoHide[5].Show = 1;
    return game;
}

// The defaults make a first pick by "a"; naming a second picture turns it into a second pick.
Net_PlayPhotoGame PickOf(int index, std::string first, std::string second = "", std::string player = "a") {
    return {.RoomId = "r", .index = index, .Select1 = first, .Select2 = second, .Player = player};
}

// One sign for each card, plus for up, then the names. With card 0 just picked on the small table
// it reads "+-+--+1 (1)|".
std::string Shown(const PairsGame& game) {
    std::string text;
    for (const PhotoHide& card : game.State.PhotoHide) text += card.Show ? '+' : '-';
    return text + game.State.Select1 + "|" + game.State.Select2;
}

TEST(PhotoRules, ADealHoldsTwoOfEachPictureAndTheClocksRunThreeSecondsACard) {
    // Of these sizes only 20 is kept as a smaller table; 25 and 0 both give 30.
    for (const auto& [numdast, cards] : {std::pair{20, 20}, {30, 30}, {25, 30}, {0, 30}}) {
        EXPECT_EQ(Settings::Of({.numdast = numdast}).Cards, cards) << numdast;
    }
    Random random(7);
    const PairsGame game = NewGame({"a", "b"}, 30, "r", random);
    ASSERT_THAT(game.State.PhotoHide, SizeIs(30));
    EXPECT_EQ(game.State.TimerP1, 90);
    EXPECT_EQ(game.State.Nobat, "a");
    std::map<std::string, int> copies;
    for (int i = 0; i < 30; ++i) {
        // The index must follow the shuffled order, since the rules use it as a subscript.
        EXPECT_EQ(game.State.PhotoHide[i].index, i);
        EXPECT_EQ(game.State.PhotoHide[i].Show, 0);
        ++copies[game.State.PhotoHide[i].Name];
    }
    // Fifteen names with two cards each account for all 30.
    EXPECT_THAT(copies, SizeIs(15));
    for (const auto& [name, count] : copies) EXPECT_EQ(count, 2) << name;
}

TEST(PhotoRules, OnlyTheTurnHoldersPickOfTheRightKindOnAFaceDownCardIsTaken) {
    struct Case {
        const char* What;
        bool FirstUp;  // The turn's first card, at 0, is up already.
        Net_PlayPhotoGame Move;
        std::string Mover;
        Pick Expected;
    };
    const Case cases[] = {
        {"a first pick", false, PickOf(1, "1 (2)"), "a", Pick::First},
        {"a second pick", true, PickOf(1, "1 (1)", "1 (2)"), "a", Pick::Second},
        {"out of turn", false, PickOf(1, "1 (2)", "", "b"), "b", Pick::Refused},
        {"in another's name", false, PickOf(1, "1 (2)", "", "b"), "a", Pick::Refused},
        {"no card", false, PickOf(NoCard, "1 (2)"), "a", Pick::Refused},
        {"a negative index", false, PickOf(-1, "1 (2)"), "a", Pick::Refused},
        {"past the table", false, PickOf(6, "1 (2)"), "a", Pick::Refused},
        {"a found card", false, PickOf(5, "1 (3)"), "a", Pick::Refused},
        {"a second first pick", true, PickOf(1, "1 (2)"), "a", Pick::Refused},
        {"the first card again", true, PickOf(0, "1 (1)", "1 (1)"), "a", Pick::Refused},
        {"a second pick with no first", false, PickOf(1, "1 (1)", "1 (2)"), "a", Pick::Refused},
    };
    for (const Case& c : cases) {
        // A new table for each case, so one case's pick cannot affect the next.
        PairsGame game = SmallTable();
        if (c.FirstUp) ASSERT_EQ(TurnCard(game, PickOf(0, "1 (1)"), "a"), Pick::First);
        // Taken after the first card is up, so a refusal is compared with the state that the
        // tested pick met.
        const std::string before = Shown(game);
        EXPECT_EQ(TurnCard(game, c.Move, c.Mover), c.Expected) << c.What;
        if (c.Expected == Pick::Refused) EXPECT_EQ(Shown(game), before) << c.What;
    }
}

TEST(PhotoRules, NamesComeFromTheTableAndAMismatchTurnsBackOnlyThePickedTwo) {
    PairsGame game = SmallTable();
    // Both picks claim picture 2; the cards at 0 and 1 are pictures 1 and 2.
    ASSERT_EQ(TurnCard(game, PickOf(0, "1 (2)"), "a"), Pick::First);
    // The claimed names would match; the recorded ones are read off the cards and do not.
    ASSERT_EQ(TurnCard(game, PickOf(1, "1 (2)", "1 (2)"), "a"), Pick::Second);
    EXPECT_EQ(game.State.Select1, "1 (1)");
    EXPECT_EQ(game.State.Select2, "1 (2)");
    EXPECT_EQ(Judge(game), Judgment::Mismatch);
    EXPECT_EQ(game.State.NumPlayer1, 0);
    // Cards 0 and 1 are down again, while the found pair at 2 and 5 stays up.
    EXPECT_EQ(Shown(game), "--+--+|");
    EXPECT_EQ(game.State.Nobat, "b");

    // A match scores and keeps the turn; the last pair completes the table.
    ASSERT_EQ(TurnCard(game, PickOf(1, "", "", "b"), "b"), Pick::Refused) << "a first pick names its picture";
    ASSERT_EQ(TurnCard(game, PickOf(1, "x", "", "b"), "b"), Pick::First);
    // Cards 1 and 4 are both picture 2, whatever the pick claims.
    ASSERT_EQ(TurnCard(game, PickOf(4, "x", "y", "b"), "b"), Pick::Second);
    EXPECT_EQ(Judge(game), Judgment::Match);
    EXPECT_EQ(game.State.NumPlayer2, 1);
    EXPECT_EQ(game.State.Nobat, "b");
    // The match kept the turn with "b", so he goes on. Cards 3 and 0 are the last two down, which
    // makes the judgment Complete instead of Match.
    ASSERT_EQ(TurnCard(game, PickOf(3, "x", "", "b"), "b"), Pick::First);
    ASSERT_EQ(TurnCard(game, PickOf(0, "x", "y", "b"), "b"), Pick::Second);
    EXPECT_EQ(Judge(game), Judgment::Complete);
}

TEST(PhotoRules, PairsThenTimeDecideAFullTableAndOnlyTimeARunOutClock) {
    struct Case {
        int Pairs1, Pairs2;
        float Clock1, Clock2;
        const char* ByPairs;
        const char* ByClock;
    };
    // The first two rows set pairs against time, so the two rules name different winners. The
    // fourth has everything equal: by pairs the second player wins, by clock the first.
    const Case cases[] = {
        {8, 7, 1.0f, 50.0f, "a", "b"},  {7, 8, 50.0f, 1.0f, "b", "a"},  {6, 6, 12.4f, 12.3f, "a", "a"},
        {6, 6, 12.3f, 12.3f, "b", "a"}, {6, 6, 12.3f, 12.4f, "b", "b"},
    };
    for (const Case& c : cases) {
        PairsGame game = SmallTable();
        game.State.NumPlayer1 = c.Pairs1;
        game.State.NumPlayer2 = c.Pairs2;
        game.State.TimerP1 = c.Clock1;
        game.State.TimerP2 = c.Clock2;
        EXPECT_EQ(WinnerByPairs(game).Winner, c.ByPairs) << c.Pairs1 << ":" << c.Pairs2 << " " << c.Clock1;
        EXPECT_EQ(WinnerByClock(game).Winner, c.ByClock) << c.Pairs1 << ":" << c.Pairs2 << " " << c.Clock1;
    }
    PairsGame game = SmallTable();
    game.State.Nobat = "b";
    // 18 less 17.5 leaves 0.5, so the clock has not run out. These values are exact in binary, so
    // the next step lands on exactly 0.
    EXPECT_FALSE(RunClock(game, 17.5f));
    EXPECT_EQ(game.State.TimerP1, 18) << "only the mover's clock runs";
    EXPECT_TRUE(RunClock(game, 0.5f));
    EXPECT_EQ(game.State.TimerP2, 0);
}

TEST(PhotoRules, TheRobotOpensWithAKnownPairAndFindsThePartnerSevenTimesInTen) {
    PairsGame game = SmallTable();
    // It has seen 1 at 0, 2 at 1 and 2 at 4, all face down again.
    for (const int index : {0, 1, 4}) game.State.PhotoHideForRobot.push_back(game.State.PhotoHide[index]);
    Random random(3);
    // Card 0 comes first in memory, but its partner at 3 was never seen, so the robot goes on to
    // card 1, whose partner at 4 it knows.
    EXPECT_EQ(RobotFirstPick(game, random), 1);
    // Puts picture 2 into Select1, the name the second pick looks for in memory.
    ASSERT_EQ(TurnCard(game, PickOf(1, "1 (2)"), "a"), Pick::First);
    int partner = 0;
    constexpr int Tries = 2000;
    // The pick changes nothing in the game, so each try meets the same position, with cards 0, 3
    // and 4 face down. The expected share is 0.7 + 0.1 = 0.8.
    for (int i = 0; i < Tries; ++i) partner += RobotSecondPick(game, random) == 4;
    // 7 in 10 by memory, and a third of the 3 random picks among the three face-down cards.
    EXPECT_NEAR(double(partner) / Tries, 0.7 + 0.3 / 3, 0.03);

    for (PhotoHide& card : game.State.PhotoHide) card.Show = 1;
    // The memory still holds three cards, but none lies face down, so there is nothing to pick.
    EXPECT_EQ(RobotFirstPick(game, random), std::nullopt);
}

}  // namespace
}  // namespace pelmix::photo
