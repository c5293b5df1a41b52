/*
 * Checks the parts of the board kit that need no view: squares and pixels, glide steps, timed
 * cues, a die and the counting of positions. Each test builds its own objects. Cues run on a
 * virtual loop, while glides and the die are handed their seconds directly, so the expected
 * numbers can be worked out by hand. `NoughtsAndCrosses` supplies the position counter with a
 * small set of rules, which one switch makes wrong on purpose.
 */
#include <gmock/gmock.h>

#include <array>
#include <set>

#include "games/kit/board/board.h"
#include "games/kit/board/cues.h"
#include "games/kit/board/dice.h"
#include "games/kit/board/glide.h"
#include "games/kit/board/position_count.h"
#include "platform/async/virtual_loop.h"

namespace pelmix::board {
namespace {

TEST(Board, SquaresLieRoundTheCentreAndTheSecondPlayerSeesThemTurned) {
    const BoardGeometry chess(8, 8);
    // The origin is the middle of the board, so a centre is the index plus a half, less half the
    // board: 0 + 0.5 - 4 = -3.5. With nine columns, column 4 lies on 0.
    EXPECT_EQ(chess.CentreOf({0, 0}), (Point{-3.5, -3.5}));
    EXPECT_EQ(chess.CentreOf({7, 0}), (Point{3.5, -3.5}));
    const BoardGeometry wide(9, 4);
    EXPECT_EQ(wide.CentreOf({4, 3}), (Point{0, 1.5}));

    // Points just on either side of a line: 0.01 falls in column 4 and -0.01 in column 3, while
    // 4.01 is past the edge at 4 and has no square.
    const struct {
        Point World;
        std::optional<Square> Square;
    } cases[] = {
        {{-3.9, -3.9}, Square{0, 0}}, {{0.01, 0.01}, Square{4, 4}}, {{-0.01, 3.99}, Square{3, 7}},
        {{4.01, 0}, std::nullopt},    {{0, -4.2}, std::nullopt},
    };
    for (const auto& [world, square] : cases) EXPECT_EQ(chess.SquareAt(world), square) << world.X << "," << world.Y;

    // 400 pixels for the board, the origin in its middle.
    for (const bool turned : {false, true}) {
        const BoardView view{.PixelsPerUnit = 50, .Origin = {200, 200}, .Turned = turned};
        const Point nearLeft = view.ToScreen(chess.CentreOf({0, 0}));
        // Rows rise upward but pixels count downward: x = 200 - 3.5 * 50 = 25 and y = 200 + 3.5 *
        // 50 = 375. Turning the board flips both.
        EXPECT_EQ(nearLeft, (turned ? Point{375, 25} : Point{25, 375}));
        EXPECT_EQ(chess.SquareAt(view.ToWorld({30, 370})), (turned ? Square{7, 7} : Square{0, 0}));
        EXPECT_EQ(view.ToWorld(nearLeft), chess.CentreOf({0, 0}));
    }
}

TEST(Glides, ReachTheirTargetAtTheirOwnPace) {
    const Point from{0, 0}, to{4, 3};
    // Damped: the frame rate makes no difference.
    const Glide damped{Glide::Damped, 0.01};
    // The damped value is the share of the way left after one second, so half a second leaves
    // 0.01^0.5 = 0.1 of the five units. Two quarter seconds multiply to the same share.
    Point once = Step(from, to, damped, 0.5);
    Point twice = Step(Step(from, to, damped, 0.25), to, damped, 0.25);
    EXPECT_NEAR(Length(to - once), 5 * 0.1, 1e-9);
    EXPECT_NEAR(Length(once - twice), 0, 1e-9);

    const Glide steady{Glide::ConstantSpeed, 2};
    EXPECT_NEAR(Length(Step(from, to, steady, 1) - from), 2, 1e-9);
    // 2.6 seconds would cover 5.2 of the 5 units; the step stops at the target and does not
    // overshoot.
    EXPECT_EQ(Step(from, to, steady, 2.6), to);

    const Glide rate{Glide::Rate, 10};
    // A rate takes its share of what is left: 10 * 0.05 is half, leaving 2.5. At 0.2 s the share
    // would be 2, so it lands on the target.
    EXPECT_NEAR(Length(to - Step(from, to, rate, 0.05)), 2.5, 1e-9);
    EXPECT_EQ(Step(from, to, rate, 0.2), to);

    // Damping alone only ever comes nearer; the snap at a small distance is what lets such a glide
    // end.
    EXPECT_EQ(Step(to - Point{0.0005, 0}, to, damped, 0.016), to) << "close enough is there";
    EXPECT_EQ(Step(from, to, steady, 0), from);

    // Sizes and angles: a pawn shrinks from 1 to 0.6 at one unit a second, either way.
    EXPECT_NEAR(Step(1.0, 0.6, steady, 0.1), 0.8, 1e-9);
    EXPECT_EQ(Step(0.6, 1.0, Glide{Glide::ConstantSpeed, 1}, 0.5), 1.0);
    EXPECT_NEAR(Step(10.0, 0.0, damped, 1), 0.1, 1e-9);
}

TEST(Cues, RunInTheirOrderOnTheClockAndStopTogether) {
    VirtualLoop loop;
    Cues cues(loop, loop);
    std::vector<std::string> ran;
    cues.After(1200ms, [&] { ran.push_back("walk"); });
    // The echo is asked for while a cue is running and counts from then, so it is due at 600 ms:
    // not yet run at 599.
    cues.After(300ms, [&] {
        ran.push_back("sound");
        cues.After(300ms, [&] { ran.push_back("echo"); });
    });
    // Due at the same moment as "walk" but added later, so it must run after it.
    cues.After(1200ms, [&] { ran.push_back("step"); });
    loop.Advance(599ms);
    EXPECT_THAT(ran, testing::ElementsAre("sound"));
    loop.Advance(700ms);
    EXPECT_THAT(ran, testing::ElementsAre("sound", "echo", "walk", "step"));
    EXPECT_FALSE(cues.Pending());

    cues.After(1s, [&] { ran.push_back("late"); });
    cues.After(2s, [&] { ran.push_back("later"); });
    loop.Advance(500ms);
    // Stopped at 500 ms, before either cue is due; neither may run afterwards, and `ran` keeps its
    // four entries.
    cues.Stop();
    loop.Advance(5s);
    EXPECT_EQ(ran.size(), 4u);
}

TEST(Dice, TumbleAndThenShowTheFaceTheyWereGiven) {
    Random random(3);
    Die die(random);
    die.Roll(5, 1.0);
    std::set<int> shown;
    int changes = 0;
    // One second in steps of 0.05 takes about twenty frames; the limit of thirty keeps a die that
    // never rests from hanging the test.
    for (int frame = 0; frame < 30 && die.Rolling(); ++frame) {
        const int before = die.Face();
        die.Advance(0.05);
        shown.insert(die.Face());
        changes += die.Face() != before;
    }
    EXPECT_FALSE(die.Rolling());
    EXPECT_EQ(die.Face(), 5);
    EXPECT_GT(changes, 5);
    EXPECT_THAT(shown, testing::Each(testing::AllOf(testing::Ge(1), testing::Le(6))));
    EXPECT_FALSE(die.Advance(0.05));

    // A face above six is brought down to six, and a roll of no length shows its face without any
    // `Advance`.
    die.Roll(9, 0);
    EXPECT_EQ(die.Face(), 6);
}

// Noughts and crosses: small enough to count whole, and its counts are known.
struct NoughtsAndCrosses {
    using State = std::array<int, 9>;  // 0 empty, 1 and 2 the players
    using Move = int;
    // False lets play go on after a win, the wrong rule that the counts have to expose.
    bool StopsAtAWin = true;

    static bool Won(const State& board) {
        static constexpr int Lines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                            {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
        // The first cell is tested for being taken, or three empty cells would count as a win.
        for (const auto& line : Lines)
            if (board[line[0]] && board[line[0]] == board[line[1]] && board[line[1]] == board[line[2]]) return true;
        return false;
    }
    std::vector<Move> Moves(const State& board) const {
        std::vector<Move> moves;
        if (StopsAtAWin && Won(board)) return moves;
        for (int cell = 0; cell < 9; ++cell)
            if (!board[cell]) moves.push_back(cell);
        return moves;
    }
    State Play(State board, Move cell) const {
        // The side to move follows from the empty cells: nine left gives 2, eight gives 1. The
        // state therefore needs no turn of its own, and `board` is a copy, so the caller's
        // position stays as it was.
        board[cell] = 1 + std::ranges::count(board, 0) % 2;
        return board;
    }
};

TEST(PositionCounts, ATableOfKnownCountsFindsARuleThatIsWrong) {
    const std::vector<PositionCase<NoughtsAndCrosses::State>> known = {
        {"empty board", {}, 1, 9},
        {"empty board", {}, 3, 504},
        {"empty board", {}, 6, 54720},
        {"empty board", {}, 9, 127872},
        {"crosses won", {1, 1, 1, 2, 2}, 2, 0},
    };
    EXPECT_THAT(CheckPositionCounts(NoughtsAndCrosses{}, known), testing::IsEmpty());
    // No line can be complete before the fifth move, so the counts for one and three moves agree
    // even with the wrong rule. Played on past wins, six moves give 9 * 8 * 7 * 6 * 5 * 4 = 60480,
    // and the won board with four empty cells gives 4 * 3 = 12.
    EXPECT_THAT(CheckPositionCounts(NoughtsAndCrosses{.StopsAtAWin = false}, known),
                testing::ElementsAre("empty board, 6 moves: 60480 positions, not 54720",
                                     "empty board, 9 moves: 362880 positions, not 127872",
                                     "crosses won, 2 moves: 12 positions, not 0"));
}

}  // namespace
}  // namespace pelmix::board
