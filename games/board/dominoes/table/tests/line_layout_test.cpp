/*
 * Lays plays one after another into a LineLayout and compares the newest tile's centre, its angle
 * and the open ends after each. The layout carries state from play to play, so a wrong row also
 * upsets the rows below it. The last test covers the shift of a line grown too high, and asking
 * for a destination without laying.
 */
#include "games/board/dominoes/table/line_layout.h"

#include <gmock/gmock.h>

namespace pelmix::dominoes {
namespace {

struct Expected {
    const char* Play;
    double X, Y, Rotation;
    const char* Ends;
};

void ExpectLine(const std::vector<Expected>& plays) {
    LineLayout line;
    for (const auto& [play, x, y, rotation, ends] : plays) {
        ASSERT_TRUE(line.AddTileToMiddle(play)) << play;
        // A first play has no side letter, so play[2] is the string's closing zero and back() is
        // taken, which on a line of one tile is also the front.
        const LaidTile& tile = play[2] == 'L' ? line.Tiles().front() : line.Tiles().back();
        EXPECT_NEAR(tile.At.X, x, 1e-9) << play;
        EXPECT_NEAR(tile.At.Y, y, 1e-9) << play;
        EXPECT_NEAR(tile.Rotation, rotation, 1e-9) << play;
        EXPECT_EQ(line.Ends(), ends) << play;
    }
}

TEST(DominoLine, TheRightArmRunsRightTurnsUpAtTheSideAndComesBack) {
    ExpectLine({
        {"65", 0, 0.642, -90, "65"},
        {"54R", 0.87, 0.642, -90, "64"},
        {"43R", 1.74, 0.642, -90, "63"},
        // 2.61 would pass 1.76: the corner, upright and a row higher.
        {"32R", 2.39, 1.102, 0, "62"},
        // Back to the left, turned half round.
        {"12R", 1.74, 1.562, 270, "61"},
        {"11R", 1.09, 1.562, 0, "61"},
        {"10R", 0.44, 1.562, 90, "60"},
    });
}

TEST(DominoLine, TheLeftArmRunsLeftAndTurnsDown) {
    ExpectLine({
        {"55", 0, 0.642, 0, "55"},
        {"56L", -0.65, 0.642, 90, "65"},
        {"66L", -1.3, 0.642, 0, "65"},
        // 1.3 + 0.65 passes 1.76: beside the double the corner is shorter.
        {"64L", -1.737, 0.182, 180, "45"},
        {"34L", -1.087, -0.278, 90, "35"},
    });
}

// The last play, 22R, turns the fifth step of 0.46 above the first tile, 2.3 in all and past
// 2.208, which sets off the shift.
TEST(DominoLine, ALineThatGrowsTooHighMovesDownAndTheDestinationLaysNothing) {
    LineLayout line;
    for (const char* play : {"00", "01R", "12R", "23R", "34R", "45R", "56R", "66R", "63R", "31R", "11R", "15R", "55R",
                             "54R", "44R", "42R", "22R"}) {
        ASSERT_TRUE(line.AddTileToMiddle(play)) << play;
        EXPECT_LT(line.Tiles().back().At.Y - FirstTilePosition.Y, 2.208 + 0.46) << play;
    }
    // The fourth row would lie 2.3 above the first tile: everything moves down.
    EXPECT_NEAR(line.Tiles().front().At.Y, FirstTilePosition.Y - 0.415, 1e-9);

    // The destination works on a copy of the arm, so asking does not use up the corner that 22R
    // left pending.
    const auto where = line.GetTileDestination("20R");
    ASSERT_TRUE(where);
    EXPECT_NEAR(where->At.Y, line.Tiles().back().At.Y + 0.46, 1e-9) << "the row after a corner";
    EXPECT_EQ(line.Tiles().size(), 17u);
    EXPECT_EQ(line.Ends(), "02");
    EXPECT_FALSE(line.GetTileDestination("60"));
    EXPECT_FALSE(line.AddTileToMiddle("6"));
    EXPECT_FALSE(line.AddTileToMiddle("60")) << "a bare name only starts a line";
}

}  // namespace
}  // namespace pelmix::dominoes
