// The look by the hand's moves as the window system brings them: a move turns as far whether the hand makes it in one
// sweep or in many small ones, and whether the moves come one by one or several before the match has put the pointer
// back.
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <cmath>

#include "apps/testbed/bed_walks.h"
#include "apps/testbed/shooter_bed.h"
#include "apps/testbed/window_system.h"

namespace pelmix {
namespace {

struct ShooterLookBed : ShooterBed {
    ShooterLookBed() : ShooterBed(true) {}
};

// How far the look turned from one heading to the next, to the right, in degrees from 0 to 360.
double TurnedRight(double from, double to) {
    const double turned = std::fmod(to - from, 360.0);
    return turned < 0 ? turned + 360 : turned;
}

// The match turns 360 degrees for 1200 pixels of the hand.
constexpr double DegreesPerPixel = 360.0 / 1200;

struct Sweep {
    const char* Name;
    int Moves, Pixels;
    // The moves reach the window system one after another before the match has read any of them.
    bool AtOnce = false;
};

// He looks with the pointer and sweeps the mouse right in each way of the table: each turns his view as far as its
// pixels say, as his minimap's arrow shows it.
TEST_F(ShooterLookBed, AMoveTurnsAsFarInOneSweepAsInManySmallOnesAndInMovesThatComeTogether) {
    const auto [sara, dara] = MatchOfTwo({.Bots = false});
    AwaitArmed(sara);
    AwaitArmed(dara);
    dara.ClickOnto("matchHost");
    ASSERT_TRUE(dara.PointerHeld()) << "his window holds the pointer";
    const Sweep sweeps[] = {
        {"eight moves of 40 pixels", 8, 40}, {"one move of 500 pixels, beyond the window's edge", 1, 500},
        {"two moves of 260 pixels", 2, 260}, {"two moves of 260 pixels that come together", 2, 260, true},
        {"one move of 260 pixels", 1, 260},  {"twelve moves of 25 pixels that come together", 12, 25, true},
    };
    for (const Sweep& sweep : sweeps) {
        const std::optional<double> facing = HeadingOnMap(dara);
        ASSERT_TRUE(facing) << sweep.Name;
        for (int move = 0; move < sweep.Moves; ++move) {
            WindowSystem::MovePointer(sweep.Pixels, 0);
            if (!sweep.AtOnce) (void)WaitUntil([] { return false; }, std::chrono::milliseconds(60));
        }
        // The look's smoothing spends the last moves over the next frames.
        (void)WaitUntil([] { return false; }, std::chrono::milliseconds(600));
        const std::optional<double> after = HeadingOnMap(dara);
        ASSERT_TRUE(after) << sweep.Name;
        const double meant = sweep.Moves * sweep.Pixels * DegreesPerPixel;
        EXPECT_NEAR(TurnedRight(*facing, *after), meant, 6) << sweep.Name;
    }
}

}  // namespace
}  // namespace pelmix
