/*
 * Checks how a waveform inside a scrolling list shares gestures with it: taps and sideways drags
 * seek, upright drags scroll.
 */
#include <gtest/gtest.h>

#include "platform/ui/testing/test_view.h"

namespace pelmix {
namespace {

TEST(WaveformSeek, ATapOrASidewaysDragSeeksAndAnUprightDragScrolls) {
    TestView view("SeekInList");
    const auto list = [&](const char* property) { return view.ui.Property("list", property).toDouble(); };
    view.ui.ClickAt("waveform", {0.25, 0.5});
    EXPECT_NEAR(list("sought"), 0.25, 0.01);

    view.ui.Drag("waveform", {150, -60});
    EXPECT_EQ(list("sought"), 1);
    EXPECT_EQ(list("contentY"), 0);

    // Mostly upright, so the position sought stays at 1 from the drag before while the list moves.
    view.ui.Drag("waveform", {-20, -150});
    EXPECT_EQ(list("sought"), 1);
    EXPECT_GT(list("contentY"), 0);
}

}  // namespace
}  // namespace pelmix
