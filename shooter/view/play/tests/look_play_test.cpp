// The look with the mouse as the window hands its moves on: at the default sensitivity a full circle takes 1,200
// pixels, half of it half a circle, and as many pixels back bring the view to where it began; leaving the match gives
// the held pointer back.
#include <QCursor>

#include <cmath>

#include "shooter/view/play/tests/play_fixture.h"

namespace pelmix::shooter::testing {
namespace {

class LookPlay : public ModesPlay {
protected:
    LookPlay() : ModesPlay("TDM") {}
};

TEST_F(LookPlay, TwelveHundredPixelsTurnAFullCircleAndAsManyBackUndoIt) {
    Open("Dara");
    Open("Bahar");
    StartMatch(SangarRoom(25, GameMode::TDM));
    if (HasFatalFailure()) return;
    PlayWindow& dara = *people[0];
    Wait(1);
    float turned = 0, last = dara.Body()->EulerAngles().y;
    const auto follow = [&] {
        const float now = dara.Body()->EulerAngles().y;
        turned += std::remainder(now - last, 360.f);
        last = now;
    };
    // Twelve pixels at a time, each a frame or so apart, as a hand moves it.
    const auto sweep = [&](int pixels) {
        for (int moved = 0; moved < std::abs(pixels); moved += 12) {
            dara.MoveMouse(pixels > 0 ? 12 : -12, 0);
            Wait(0.02);
            follow();
        }
        // The look's smoothing spends the last moves over the next frames.
        Wait(0.3);
        follow();
    };
    sweep(600);
    EXPECT_NEAR(turned, 180, 4);
    sweep(600);
    EXPECT_NEAR(turned, 360, 6);
    sweep(-1200);
    EXPECT_NEAR(turned, 0, 6);
    // A put-back whose own move the platform never shows (here the pointer it holds already stands at the middle):
    // the hand's next moves still come from where the pointer ran, and once it is a quarter of the view away again,
    // it is put back again rather than left to run out of the window, the look turning all the while.
    dara.MoveMouse(0, 0);
    QQuickItem* look = dara.LookArea();
    ASSERT_TRUE(look);
    const QPoint heldAt = look->mapToGlobal(look->property("middle").toPointF()).toPoint();
    ASSERT_EQ(QCursor::pos(), heldAt);
    const float before = turned;
    double moved = 0;
    for (int step = 1; step <= 36; ++step) {
        const QPointF at = dara.Scene()->property("lastMouse").toPointF();
        if (step == 26) {
            // A moment later the platform shows the pointer where the lost put-back left it, a quarter and more from
            // the middle.
            ASSERT_TRUE(look->property("puttingBack").toBool());
            Wait(0.3);
            follow();
            QCursor::setPos(heldAt + QPoint(340, 0));
            QCoreApplication::processEvents();
            moved += look->mapFromGlobal(QPointF(heldAt + QPoint(340, 0))).x() - at.x();
            EXPECT_EQ(QCursor::pos(), heldAt);
            continue;
        }
        QTest::mouseMove(&dara.window, look->mapToScene(at + QPointF(12, 0)).toPoint());
        QCoreApplication::processEvents();
        moved += 12;
        Wait(0.01);
        follow();
    }
    Wait(0.3);
    follow();
    EXPECT_NEAR(turned - before, moved * 360 / 1200, 6);
    // Left while it looks, the match frames no more: the hold ends with it, and the window's grab on the desktop's
    // pointer with the hold.
    ASSERT_TRUE(dara.stage.pointerHeld()) << dara.UnderPointer();
    dara.stage.unload();
    EXPECT_FALSE(dara.stage.pointerHeld());
}

}  // namespace
}  // namespace pelmix::shooter::testing
