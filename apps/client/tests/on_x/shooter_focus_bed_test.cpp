// Two windows in one match, as two people's on one desktop: the window that looks with the pointer lets go of it once
// the other takes the keyboard's focus, and the hand's moves over it then turn nothing in it.
#include <gmock/gmock.h>

#include <QCursor>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <cmath>

#include "apps/testbed/bed_walks.h"
#include "apps/testbed/shooter_bed.h"
#include "apps/testbed/window_system.h"

namespace pelmix {
namespace {

struct ShooterFocusBed : ShooterBed {
    ShooterFocusBed() : ShooterBed(true) {}
};

double Turned(double from, double to) {
    return std::abs(std::remainder(to - from, 360.0));
}

// She has her pause menu open; he looks with the pointer. Her window takes the keyboard's focus: his lets go of the
// pointer, nobody holds it, and the hand's moves over his window turn nothing in it; her menu takes her click.
TEST_F(ShooterFocusBed, TheFocusGoneToTheOtherWindowTheFirstLetsGoOfThePointerAndItsViewStaysStill) {
    const auto [sara, dara] = MatchOfTwo({.Bots = false});
    AwaitArmed(sara);
    AwaitArmed(dara);
    sara.Click("offlineMenu");
    sara.WaitFor("leaveMatch");
    // He takes the match's keys by a click on it, and looks with the pointer.
    dara.ClickOnto("matchHost");
    ASSERT_TRUE(dara.PointerHeld()) << "his window holds the pointer";
    const std::optional<double> facing = HeadingOnMap(dara);
    ASSERT_TRUE(facing);
    // Her window takes the keyboard's focus, as a desktop gives it to the window a person turns to.
    sara.Window().requestActivate();
    TestApp::Await([&] { return QGuiApplication::focusWindow() == &sara.Window(); }, "her window has the keys");
    EXPECT_TRUE(WaitUntil([&] { return !dara.PointerHeld(); })) << "his window let go of the pointer";
    // The hand goes over his window on its way and moves about there: his view does not turn.
    QCursor::setPos(dara.Window().screen(),
                    dara.Window().mapToGlobal(QPoint(dara.Window().width() / 3, dara.Window().height() / 2)));
    for (int move = 0; move < 6; ++move) {
        WindowSystem::MovePointer(25, 0);
        QCoreApplication::processEvents();
    }
    // The look's smoothing would spend a move over the next frames.
    (void)WaitUntil([] { return false; }, std::chrono::milliseconds(500));
    const std::optional<double> after = HeadingOnMap(dara);
    ASSERT_TRUE(after);
    EXPECT_LT(Turned(*facing, *after), 1) << "his view turned by moves over his window while it had not the keys";
    // Her menu takes her click.
    sara.Click("resume");
    sara.WaitForGone("leaveMatch");
}

// He looks with the pointer; another program takes the keyboard's focus, and his window lets go of the pointer. He
// clicks onto the match again at once, before the app has counted its window's focus gone: the click asks for the
// keys all the same, the match holds the pointer, and the hand's moves turn his view as far as before.
TEST_F(ShooterFocusBed, TheFocusGoneToAnotherProgramAndClickedBackTheLookTurnsAgain) {
    const auto [sara, dara] = MatchOfTwo({.Bots = false});
    AwaitArmed(dara);
    dara.ClickOnto("matchHost");
    ASSERT_TRUE(dara.PointerHeld()) << "his window holds the pointer";
    WindowSystem::FocusAnotherProgram();
    EXPECT_TRUE(WaitUntil([&] { return !dara.PointerHeld(); })) << "his window let go of the pointer";
    dara.ClickOnto("matchHost");
    ASSERT_TRUE(WaitUntil([&] { return dara.PointerHeld(); })) << "his window holds the pointer again";
    // A quarter of a turn, in moves of the hand as the server takes them.
    const std::optional<double> facing = HeadingOnMap(dara);
    ASSERT_TRUE(facing);
    for (int move = 0; move < 10; ++move) {
        WindowSystem::MovePointer(30, 0);
        (void)WaitUntil([] { return false; }, std::chrono::milliseconds(60));
    }
    (void)WaitUntil([] { return false; }, std::chrono::milliseconds(600));
    const std::optional<double> after = HeadingOnMap(dara);
    ASSERT_TRUE(after);
    EXPECT_NEAR(std::fmod(*after - *facing + 360, 360.0), 90, 6) << "his view turned by the hand's moves";
}

}  // namespace
}  // namespace pelmix
