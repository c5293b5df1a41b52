/*
 * Checks the dots rules as plain functions on a game record, with no server or table around them.
 * NewGame makes the record, ApplyLine changes it in place, and CheckEndGame and Finish judge it,
 * so a test can set scores, mistakes or drawn lines by hand before calling them. Each Random has a
 * fixed seed, so a failing run can be repeated.
 */
#include "games/board/dots/rules.h"

#include <gmock/gmock.h>

#include "platform/async/random.h"

namespace pelmix::dots {
namespace {

using testing::ElementsAre;

Net_DotGameMsg_Server Game(std::vector<std::string> players = {"a", "b", "c"}, int squares = 4) {
    return NewGame(players, squares, "room");
}

// Draws lines for whoever holds the turn.
void Draw(Net_DotGameMsg_Server& game, std::initializer_list<Line> lines) {
    // The holder is read afresh for each line, since a closed box lets the same player go again. A
    // failed assertion leaves only this helper; the calling test runs on.
    for (const Line& line : lines)
        ASSERT_TRUE(ApplyLine(game, game.nobat, line[0], line[1])) << line[0] << "-" << line[1];
}

TEST(DotsRules, NumbersDotsLinesAndBoxes) {
    EXPECT_EQ(GridSize(0), 4);
    EXPECT_EQ(GridSize(3), 4);
    EXPECT_EQ(GridSize(7), 7);
    EXPECT_EQ(GridSize(12), 9);
    // A grid of n has n + 1 dots a side and 2n(n + 1) lines: 2 x 4 x 5 = 40 and 2 x 9 x 10 = 180.
    EXPECT_EQ(FreeLines(Game({"a", "b"}, 4)).size(), 40u);
    EXPECT_EQ(FreeLines(Game({"a", "b"}, 9)).size(), 180u);
    // Dots and boxes are numbered row by row from 0. With five dots a row, box 5 is at row 1,
    // column 1, so its corners are 1 x 5 + 1 = 6, then 7, and 11 and 12 one row below.
    EXPECT_THAT(BoxCorners(4, 5), ElementsAre(6, 7, 11, 12));
    EXPECT_THAT(BoxCorners(4, 15), ElementsAre(18, 19, 23, 24));

    // Dots 4 and 5 have neighbouring numbers but lie on different rows, and 25 is past the last
    // dot, 24. A line on the edge borders one box, which comes first, with -1 after it.
    const struct {
        int P1, P2;
        bool Valid;
        std::array<int, 2> Boxes;
    } lines[] = {
        {6, 7, true, {1, 5}},      {7, 6, true, {1, 5}},     {0, 5, true, {0, -1}},
        {7, 12, true, {5, 6}},     {4, 5, false, {-1, -1}},  {6, 12, false, {5, -1}},
        {24, 25, false, {-1, -1}}, {-1, 0, false, {-1, -1}}, {20, 21, true, {12, -1}},
    };
    for (const auto& [p1, p2, valid, boxes] : lines) {
        EXPECT_EQ(IsValidLine(4, p1, p2), valid) << p1 << "-" << p2;
        if (valid) EXPECT_EQ(GetSquareNum(4, p1, p2), boxes) << p1 << "-" << p2;
    }
}

TEST(DotsRules, AClosedBoxScoresAndKeepsTheTurn) {
    Net_DotGameMsg_Server game = Game();
    Draw(game, {{0, 1}, {0, 5}, {1, 6}});
    EXPECT_EQ(game.nobat, "a");  // the turn came round
    Draw(game, {{5, 6}});
    EXPECT_EQ(game.playersInfo[0].score, 1);
    EXPECT_EQ(game.nobat, "a");
    EXPECT_EQ(game.playersInfo[0].level, 4);
    EXPECT_THAT(game.verifiedLine, ElementsAre(5, 6, 0));

    // One line between two three-sided boxes scores two.
    Draw(game, {{1, 2}, {2, 7}, {6, 11}, {11, 12}, {7, 12}});
    ASSERT_EQ(game.squaresLinesNum[1], 3);
    ASSERT_EQ(game.squaresLinesNum[5], 3);
    const std::string mover = game.nobat;
    Draw(game, {{6, 7}});
    // Box 0 gave one point and 6-7 closes boxes 1 and 5 together: 1 + 2 = 3.
    EXPECT_EQ(game.playersInfo[1].score + game.playersInfo[2].score + game.playersInfo[0].score, 3);
    EXPECT_EQ(game.nobat, mover);

    // A drawn line given backwards, a diagonal, and a free line from someone not in the game are
    // each refused, and must leave the lines and the counter as they were.
    const Net_DotGameMsg_Server before = game;
    EXPECT_FALSE(ApplyLine(game, game.nobat, 7, 6));
    EXPECT_FALSE(ApplyLine(game, game.nobat, 0, 6));
    EXPECT_FALSE(ApplyLine(game, "stranger", 20, 21));
    EXPECT_EQ(game.lines.size(), before.lines.size());
    EXPECT_EQ(game.level, before.level);
}

TEST(DotsRules, EndsWhenTheBoxesAreClosedOrOnePlayerIsLeft) {
    Net_DotGameMsg_Server game = Game({"a", "b"});
    Random random(1);
    // Each accepted line uses up one of the 40, so the loop cannot run for ever.
    while (!CheckEndGame(game)) {
        const std::optional<Line> line = ArtificialIntelligence(game, RobotLevel, random);
        ASSERT_TRUE(line);
        ASSERT_TRUE(ApplyLine(game, game.nobat, (*line)[0], (*line)[1]));
    }
    EXPECT_TRUE(FreeLines(game).empty());
    EXPECT_EQ(game.playersInfo[0].score + game.playersInfo[1].score, 16);
    EXPECT_FALSE(ArtificialIntelligence(game, TimeOutLevel, random));

    Net_DotGameMsg_Server out = Game({"a", "b"});
    out.playersInfo[1].mistakes = MistakesToLose;
    EXPECT_TRUE(CheckEndGame(out));
    // One with three mistakes leaves the list at the next line.
    Net_DotGameMsg_Server three = Game();
    three.playersInfo[1].mistakes = MistakesToLose;
    EXPECT_FALSE(CheckEndGame(three));
    Draw(three, {{0, 1}});
    EXPECT_EQ(three.playersInfo.size(), 2u);
    EXPECT_THAT(three.AllClients, ElementsAre("a", "c"));
    EXPECT_EQ(three.nobat, "c");

    // The top score wins and a tie shares the win. Losers come by falling score, not by seat: 2
    // for "c" before 1 for "a". With no points at all there is no result, yet the game is still
    // marked as ended.
    const struct {
        std::vector<int> Scores;
        std::vector<std::string> Winners, Losers;
    } results[] = {
        {{5, 3, 5}, {"a", "c"}, {"b"}},
        {{0, 0, 0}, {}, {}},
        {{1, 4, 2}, {"b"}, {"c", "a"}},
    };
    for (const auto& [scores, winners, losers] : results) {
        Net_DotGameMsg_Server end = Game();
        for (size_t i = 0; i < scores.size(); ++i) end.playersInfo[i].score = scores[i];
        const std::optional<GameResult> result = Finish(end);
        EXPECT_TRUE(end.endGame);
        EXPECT_EQ(end.level, -1);
        EXPECT_EQ(result.has_value(), !winners.empty());
        if (result) {
            EXPECT_EQ(result->Winners, winners);
            EXPECT_EQ(result->Losers, losers);
        }
    }
}

TEST(DotsRules, RobotsCloseBoxesAndTimedOutPlayersPlaySafe) {
    // Box 0 has three sides, boxes 5 and 6 three each with (7, 12) between them, and box 15 two.
    Net_DotGameMsg_Server game = Game({"a", "b"});
    for (const Line& line : std::initializer_list<Line>{
             {0, 1}, {1, 6}, {5, 6}, {6, 7}, {11, 12}, {6, 11}, {7, 8}, {12, 13}, {8, 13}, {18, 19}, {19, 24}}) {
        // Written in directly, so no turn passes and nothing scores; the side counts must then be
        // kept in step by hand. The check on `box` skips the -1 of an edge line.
        game.lines.push_back({line[0], line[1], "a"});
        for (int box : GetSquareNum(4, line[0], line[1])) {
            if (box >= 0) ++game.squaresLinesNum[box];
        }
    }
    ASSERT_EQ(game.squaresLinesNum[5], 3);
    ASSERT_EQ(game.squaresLinesNum[6], 3);
    Random random(5);
    for (int i = 0; i < 20; ++i) {
        // 0-5 would close one box, but 7-12 closes two, so the robot must choose it every time.
        EXPECT_EQ(ArtificialIntelligence(game, RobotLevel, random), (Line{7, 12}));
        const Line safe = *ArtificialIntelligence(game, TimeOutLevel, random);
        for (int box : GetSquareNum(4, safe[0], safe[1])) {
            // Fewer than two sides before the line means fewer than three after it, so the next
            // player is given no box to close.
            if (box >= 0) EXPECT_LT(game.squaresLinesNum[box], 2) << safe[0] << "-" << safe[1];
        }
    }
}

}  // namespace
}  // namespace pelmix::dots
