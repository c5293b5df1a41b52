/*
 * Runs the pawns on a virtual clock, so that walks of several seconds finish at once and their
 * places can be read at exact moments.
 */
#include "games/board/monopoly/table/pawns.h"

#include <gmock/gmock.h>

#include "platform/async/virtual_loop.h"

namespace pelmix::monopoly {
namespace {

struct PawnsTest : testing::Test {
    VirtualLoop loop;
    FrameTicker frames{loop, loop};
    int steps = 0;
    // Square n lies at (n, 0).
    Pawns pawns{frames, loop, loop, [](int square) { return Pawns::Spot{{double(square), 0}}; }, [this] { ++steps; }};
};

TEST_F(PawnsTest, WalkForwardRoundTheBoardASquareEveryThreeTenths) {
    pawns.Seat(2);
    pawns.MoveTo(0, 28, true);
    pawns.MoveTo(1, 5, true);
    // From 28 the walk enters 29, 0, 1 and 2. The index changes as a step starts, at 0, 300, 600
    // and 900 ms, so it reads 29 at once and 2 before the last step has ended.
    pawns.MoveTo(0, 2, false);
    EXPECT_EQ(pawns.CurrentIndex(0), 29);
    loop.Advance(1199ms);
    EXPECT_EQ(pawns.CurrentIndex(0), 2);
    EXPECT_EQ(steps, 4);
    loop.Advance(2s);
    EXPECT_EQ(steps, 4);
    EXPECT_NEAR(pawns.Sprites().At("pawn0")->X, 2, 0.01);
    EXPECT_NEAR(pawns.Sprites().At("pawn0")->Y, 0.1, 0.01) << "a little below the square's centre";

    // Taken off the board in the middle of a walk, it stops and goes.
    pawns.MoveTo(1, 9, false);
    loop.Advance(400ms);
    pawns.MoveTo(1, -1, false);
    loop.Advance(2s);
    EXPECT_FALSE(pawns.Sprites().Has("pawn1"));
    EXPECT_EQ(pawns.CurrentIndex(1), -1);
}

TEST_F(PawnsTest, PawnsOnOneSquareStandApartTheLowerDrawnOver) {
    pawns.Seat(3);
    for (int seat = 0; seat < 3; ++seat) pawns.MoveTo(seat, 4, true);
    loop.Advance(10s);
    const auto at = [&](int seat) { return *pawns.Sprites().At("pawn" + std::to_string(seat)); };
    // The square's centre is (4, 0): the first two stand 0.2 to either side and lower, the third
    // between them and higher up.
    EXPECT_NEAR(at(0).X, 3.8, 1e-3);
    EXPECT_NEAR(at(0).Y, 0.15, 1e-3);
    EXPECT_NEAR(at(1).X, 4.2, 1e-3);
    EXPECT_NEAR(at(2).X, 4, 1e-3);
    EXPECT_NEAR(at(2).Y, -0.01, 1e-3);
}

}  // namespace
}  // namespace pelmix::monopoly
