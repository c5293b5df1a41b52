/*
 * Checks the rules on plain tables, without a room or a clock: single walks, kills, blocked
 * squares, the pawns offered for a throw, and the robot's choice among them. A test sets the pawns
 * by hand, asks one question with a die, and compares the answer. In the calls on a table the
 * first number is the player's index in Clients.
 */
#include "games/dice/ludu/rules.h"

#include <gmock/gmock.h>

#include "games/dice/ludu/robot.h"

namespace pelmix::ludu {
namespace {

TEST(LuduRules, Walks) {
    struct Case {
        const char* name;
        ClientColor color;
        int from, steps;
        bool snakesAndLadders;
        int to;
    };
    // Blue's 50 + 3 leaves out 51 and goes 52, 53, 54, while Red's 51 + 2 goes on over 0 to 1.
    // With the variant, 1 + 2 = 3 climbs to 7 and 49 + 2 = 51 slides to 48. Only the square where
    // the throw ends counts, so 1 + 3 passes over 3 and stays on 4.
    const Case cases[] = {
        {"into the home column, never 51", ClientColor::Blue, 50, 3, false, 54},
        {"round the ring's end", ClientColor::Red, 51, 2, false, 1},
        {"Yellow's exit", ClientColor::Yellow, 37, 1, false, 70},
        {"out of base is one step", ClientColor::Green, Base, 6, false, 26},
        {"a ladder", ClientColor::Blue, 1, 2, true, 7},
        {"a snake", ClientColor::Yellow, 49, 2, true, 48},
        {"a ladder without the variant", ClientColor::Blue, 1, 2, false, 3},
        {"passing a ladder's foot", ClientColor::Blue, 1, 3, true, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WalkFrom(c.color, c.from, c.steps, c.snakesAndLadders).Destination, c.to) << c.name;
}

TEST(LuduRules, TheLastSquareTakesAnExactCount) {
    // Blue's last square is 57: 55 + 2 reaches it, 55 + 3 would overshoot and is refused.
    EXPECT_TRUE(CanWalk(ClientColor::Blue, 55, 2));
    EXPECT_FALSE(CanWalk(ClientColor::Blue, 55, 3));
    EXPECT_FALSE(CanWalk(ClientColor::Blue, 57, 1));
    EXPECT_FALSE(CanWalk(ClientColor::Blue, Base, 5));
    EXPECT_TRUE(CanWalk(ClientColor::Blue, Base, 6));
}

Table TwoPlayers(bool snakesAndLadders = false) {
    Table table{.SnakesAndLadders = snakesAndLadders};
    table.Clients = {{.clientId = "a", .clientColor = ClientColor::Blue},
                     {.clientId = "b", .clientColor = ClientColor::Yellow}};
    return table;
}

TEST(LuduRules, KillsSpareStartSquaresAndSafePointsWithTheVariant) {
    Table table = TwoPlayers();
    table.Clients[0].pawns = {5, Base, Base, Base};
    table.Clients[1].pawns = {8, 39, Base, Base};
    // 5 + 3 = 8, where Yellow's first pawn stands; with the variant on, the same throw kills
    // nobody.
    EXPECT_EQ(table.CanKill(0, 0, 3), 1);
    table.SnakesAndLadders = true;
    EXPECT_EQ(table.CanKill(0, 0, 3), 0);
    table.Clients[0].pawns[0] = 36;
    EXPECT_EQ(table.CanKill(0, 0, 3), 0);  // Yellow's own start square
}

TEST(LuduRules, ATeammatesPawnBlocksTheSquareAndHisBasePawnsAreOfferedOnASix) {
    Table table{.TeamMode = true};
    for (ClientColor color : {ClientColor::Blue, ClientColor::Yellow, ClientColor::Green, ClientColor::Red})
        table.Clients.push_back({.clientId = std::to_string(static_cast<int>(color)), .clientColor = color});
    table.Clients[0].pawns = {10, Base, 57, 57};
    table.Clients[2].pawns = {16, Base, Base, 57};
    ASSERT_EQ(table.Teammate(0), 2);
    // 10 + 6 = 16 is held by Green, Blue's partner, so this pawn may not move.
    EXPECT_FALSE(table.CanMovePawn(0, 0, 6));
    // His own pawn 1 comes first, then Green's two base pawns, which makes three offers.
    const std::vector<SelectablePawnInfo> offers = table.Movable(0, 6);
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_FALSE(offers[0].IsTeammatePawn);
    EXPECT_EQ(offers[0].PawnIndex, 1);
    EXPECT_TRUE(offers[1].IsTeammatePawn);
    EXPECT_EQ(offers[2].OwnerClientIndex, 2);
}

TEST(LuduRobot, Preferences) {
    struct Case {
        const char* name;
        bool snakesAndLadders;
        PawnSquares own, other;
        int dice, chosen;
    };
    // For the kill, pawn 2 goes 20 + 6 = 26, where Yellow stands, though pawn 1 could enter the
    // home column. Of the kills on 7 and 10 the one by pawn 0 is taken. The ladder is 1 + 2 = 3,
    // and 11 + 2 = 13 is the start square to avoid. For the home column, 49 + 4 ends on 54.
    const Case cases[] = {
        {"a kill before the home column", false, {Base, 48, 20, 57}, {26, 24, Base, Base}, 6, 2},
        {"the earlier of two kills", false, {1, 4, Base, 57}, {7, 10, Base, Base}, 6, 0},
        {"a ladder with the variant", true, {20, 1, Base, 57}, {Base, Base, Base, Base}, 2, 1},
        {"no ladder without it", false, {9, 1, 57, 57}, {Base, Base, Base, Base}, 2, 0},
        {"away from a start square", false, {11, 15, 57, 57}, {Base, Base, Base, Base}, 2, 1},
        {"the home column", false, {10, 49, 57, 57}, {Base, Base, Base, Base}, 4, 1},
    };
    for (const Case& c : cases) {
        Table table = TwoPlayers(c.snakesAndLadders);
        table.Clients[0].pawns = c.own;
        table.Clients[1].pawns = c.other;
        table.Clients[0].selectablePawnsInfo = table.Movable(0, c.dice);
        // A fixed seed keeps the choice the same on every run.
        Random chance(1);
        const std::optional<SelectablePawnInfo> choice = ChoosePawn(table, 0, c.dice, chance);
        ASSERT_TRUE(choice) << c.name;
        EXPECT_EQ(choice->PawnIndex, c.chosen) << c.name;
    }
}

}  // namespace
}  // namespace pelmix::ludu
