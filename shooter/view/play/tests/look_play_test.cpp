// The look with the mouse as the window hands its moves on: at the default sensitivity a full circle takes 1,200
// pixels, half of it half a circle, and as many pixels back bring the view to where it began; leaving the match gives
// the held pointer back.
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
    // Left while it looks, the match frames no more: the hold ends with it, and the window's grab on the desktop's
    // pointer with the hold.
    ASSERT_TRUE(dara.stage.pointerHeld()) << dara.UnderPointer();
    dara.stage.unload();
    EXPECT_FALSE(dara.stage.pointerHeld());
}

}  // namespace
}  // namespace pelmix::shooter::testing
