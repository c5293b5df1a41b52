/*
 * Tests dealing, calling, marking and winning directly on the rules, with no room or clock. The
 * marking tests share a fixture with one known card and three calls already made, so a case needs
 * only a number and a house. Houses are counted down the columns, five to each.
 */
#include "games/casual/dedevov/rules.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace pelmix::dedevov {
namespace {

TEST(DedevovCard, ColumnsHoldFiveOfTheirRangeAndTheCentreIsFree) {
    Random chance(7);
    for (int i = 0; i < 50; ++i) {
        const Paper paper = NewPaper("a", chance);
        ASSERT_EQ(paper.Numbers.size(), size_t(Houses));
        EXPECT_EQ(paper.Numbers[FreeHouse], 0);
        EXPECT_THAT(paper.GetedHouse, testing::ElementsAre(FreeHouse));
        for (int column = 0; column < 5; ++column) {
            std::set<int> seen;
            for (int row = 0; row < 5; ++row) {
                // The card is stored column by column: column 3, row 2 is house 17 and holds a
                // number from 46 to 60.
                const int number = paper.Numbers[5 * column + row];
                if (5 * column + row == FreeHouse) continue;
                EXPECT_GE(number, 15 * column + 1);
                EXPECT_LE(number, 15 * column + 15);
                seen.insert(number);
            }
            // The set drops repeats, so a number dealt twice makes the count too small. Column 2
            // has four because its row 2 is house 12, the free one.
            EXPECT_EQ(seen.size(), column == 2 ? 4u : 5u);
        }
    }
}

TEST(DedevovCalls, SeventyFiveDistinctNumbers) {
    Random chance(3);
    DedevovGame game = NewGame({"a", "b"}, "room", 10, chance);
    while (!AllCalled(game)) CallNumber(game, chance);
    // A copy is sorted, as the last check needs the game's own list in the order of the calls.
    std::vector<int> called = game.SendedNumbers;
    std::ranges::sort(called);
    ASSERT_EQ(called.size(), 75u);
    // Matching 1 to 75 place by place rules out both a repeat and a gap.
    for (int i = 0; i < 75; ++i) EXPECT_EQ(called[i], i + 1);
    EXPECT_EQ(game.PieceNumber, game.SendedNumbers.back());
}

class DedevovMarking : public testing::Test {
protected:
    DedevovMarking() {
        Random chance(1);
        game = NewGame({"a", "b"}, "room", 10, chance);
        // Column 0 holds 1-5 from the top; house 5 (column 1, row 0) holds 16.
        game.Papers[0].Numbers = {1,  2,  3,  4,  5,  16, 17, 18, 19, 20, 31, 32, 0,
                                  34, 35, 46, 47, 48, 49, 50, 61, 62, 63, 64, 65};
        // The calls lie at houses 0, 5 and 1 of this card. PieceNumber has to repeat the last
        // entry, as it does after CallNumber.
        game.SendedNumbers = {1, 16, 2};
        game.PieceNumber = 2;
    }
    bool MarkA(int number, int house) { return Mark(game, {"a", "room", number, house}); }
    DedevovGame game;
};

TEST_F(DedevovMarking, TakesACalledNumberAtItsOwnHouseOnly) {
    const struct {
        int Number, House;
        bool Taken;
    } cases[] = {
        {1, 0, true},     // called earlier, at its house
        {1, 1, false},    // a house that holds another number
        {2, 0, false},    // a called number sent with a house of another called number
        {3, 2, false},    // not called
        {16, 24, false},  // called, but the house holds 65
        {0, 12, false},   // the free house is marked already
        {1, -1, false},   // outside the card
        {1, 25, false},
    };
    for (const auto& [number, house, taken] : cases) {
        // Each case starts from the same game: the copy is put back at the end, so a marking that
        // was taken can't influence the next case.
        DedevovGame before = game;
        EXPECT_EQ(MarkA(number, house), taken) << number << " at " << house;
        if (!taken) EXPECT_EQ(game.Papers[0].GetedHouse, before.Papers[0].GetedHouse) << number << " at " << house;
        game = before;
    }
    EXPECT_FALSE(Mark(game, {"c", "room", 1, 0}));  // no card
}

TEST_F(DedevovMarking, AHouseIsMarkedOnce) {
    EXPECT_TRUE(MarkA(1, 0));
    EXPECT_FALSE(MarkA(1, 0));
    // A new mark goes to the end of the list, after the free house that the deal put there.
    EXPECT_THAT(game.Papers[0].GetedHouse, testing::ElementsAre(12, 0));
}

// A row steps by 5 through the houses and a column by 1, while the diagonals step by 6 and by 4.
// The free house counts as marked, so a line through house 12 needs four more marks and other
// lines need five.
TEST(DedevovWin, FourMarksThroughTheCentreOrFiveElsewhere) {
    const struct {
        std::vector<int> Marked;
        bool Wins;
    } cases[] = {
        {{12, 2, 7, 17, 22}, true},                                 // row 2
        {{12, 10, 11, 13, 14}, true},                               // column 2
        {{12, 0, 6, 18, 24}, true},                                 // a diagonal
        {{12, 4, 8, 16, 20}, true},                                 // the other
        {{12, 0, 5, 10, 15, 20}, true},                             // row 0 needs five
        {{12, 0, 5, 10, 15}, false},    {{12, 0, 1, 2, 3}, false},  // four of column 0
        {{12, 2, 7, 17}, false},
    };
    for (const auto& [marked, wins] : cases) {
        // All the numbers are equal, so the cases differ in nothing but their marked houses.
        const Paper paper{.UserId = "a", .Numbers = std::vector<int>(25, 1), .GetedHouse = marked};
        EXPECT_EQ(CheckWin(paper), wins) << testing::PrintToString(marked);
    }
}

TEST_F(DedevovMarking, TheRobotsHouseHoldsTheLastCallAlone) {
    // The last call, 2, is at house 1. Houses 0 and 5 hold called numbers too and are still
    // unmarked, but must not be returned.
    EXPECT_EQ(HouseOfLastCall(game, game.Papers[0]), 1);
    ASSERT_TRUE(MarkA(2, 1));
    EXPECT_EQ(HouseOfLastCall(game, game.Papers[0]), std::nullopt);  // 1 and 16 are older calls
}

}  // namespace
}  // namespace pelmix::dedevov
