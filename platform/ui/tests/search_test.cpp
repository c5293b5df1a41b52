/*
 * Tests the search that hides the rows of a list, and the check whether an item can be seen. The
 * fixture gives the search the page's rows as its content and moves its time by hand, so waits and
 * batches can be counted exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/async/virtual_loop.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/search_script.h"
#include "platform/ui/testing/test_view.h"
#include "platform/ui/visibility_checker.h"

namespace pelmix {
namespace {

struct LongList : testing::Test, TestView {
    LongList() : TestView("LongList") { search.SetContent(&rows); }

    VirtualLoop loop;

    auto HiddenRows() const {
        return std::ranges::count_if(rows.childItems(),
                                     [](auto* row) { return !row->isVisible() && row->height() > 0; });
    }

    auto HiddenBy(const QString& text) {
        search.OnSearchValueChanged(text);
        loop.Advance(1s);
        return HiddenRows();
    }

    // Stands after the base that loads the page, since it looks the item up there at once.
    QQuickItem& rows = ui.WaitFor("rows");
    SearchScript search{loop, loop};
};

TEST_F(LongList, SearchWaitsForTheTypingToRestAndThenWorksInBatches) {
    for (const char* typed : {"x", "xy", "xyz"}) {
        search.OnSearchValueChanged(typed);
        // The wait starts anew at each change: 200 ms after a letter nothing is hidden, and 300 ms
        // after the last one the first batch is.
        loop.Advance(200ms);
        EXPECT_EQ(HiddenRows(), 0);
    }
    loop.Advance(100ms);
    // No row matches "xyz". With 20 rows done in a frame, the 45 rows take three frames.
    for (const int hidden : {20, 40, 45}) {
        EXPECT_EQ(HiddenRows(), hidden);
        loop.Advance(FrameTicker::FrameTime);
    }
    search.Reset();
    EXPECT_EQ(HiddenRows(), 0);
}

TEST_F(LongList, SearchIgnoresCaseTagsAndSingleCharacters) {
    EXPECT_EQ(HiddenBy(" sAR "), 44);
    EXPECT_EQ(HiddenBy("green"), 45);
    // One letter with a vowel mark is two code units but a single character, too short to search
    // for.
    EXPECT_EQ(HiddenBy("بَ"), 0);
    EXPECT_EQ(HiddenBy("   "), 0);
}

TEST_F(LongList, AnItemIsVisibleInsideItsViewportUnlessFadedOut) {
    using VisibilityChecker::IsVisible;
    QQuickItem& inside = ui.WaitFor("row9");
    QQuickItem& below = ui.WaitFor("row10");
    EXPECT_TRUE(IsVisible(&inside));
    EXPECT_FALSE(IsVisible(&below));
    below.setHeight(0);
    EXPECT_TRUE(IsVisible(&below)) << "its layout may not be ready";

    // The opacity is set on the parent, so the check has to take the parents' fading into account.
    rows.setOpacity(0.005);
    EXPECT_FALSE(IsVisible(&inside));
    rows.setOpacity(0.02);
    EXPECT_TRUE(IsVisible(&inside));
    EXPECT_FALSE(IsVisible(nullptr));
}

TEST_F(LongList, OutsideAScrollingAreaTheWindowDecides) {
    QQuickItem& box = ui.WaitFor("box");
    box.setX(-10);
    EXPECT_TRUE(VisibilityChecker::IsVisible(&box));
    box.setX(-11);
    EXPECT_FALSE(VisibilityChecker::IsVisible(&box));
}

}  // namespace
}  // namespace pelmix
