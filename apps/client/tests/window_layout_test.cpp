#include "apps/client/window_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace pelmix {
namespace {

constexpr QSize Phone(405, 810);
constexpr int LeastHeight = 720;
constexpr QSize Smallest(300, 300);

std::vector<QRect> Arrange(QRect area, int count, bool turned = false) {
    const WindowLayout upright{area, Phone, LeastHeight, Smallest};
    std::vector<QRect> frames;
    for (int place = 1; place <= count; ++place) {
        frames.push_back(PlaceWindow(turned ? upright.Turned() : upright, place, count));
    }
    return frames;
}

QRect WithTitleBar(const QRect& frame) {
    return frame.adjusted(0, -WindowLayout::TitleBar, 0, 0);
}

TEST(WindowLayout, NoWindowCoversAnotherAndAllStayOnTheScreen) {
    const struct {
        QRect Area;
        int Count;
    } cases[] = {{{0, 0, 1600, 900}, 4},   {{0, 0, 1600, 900}, 6},   {{0, 0, 1280, 720}, 4},  {{0, 27, 1920, 1053}, 9},
                 {{0, 0, 1920, 1080}, 12}, {{100, 0, 1000, 600}, 3}, {{0, 0, 3840, 2160}, 12}};
    for (const auto& [area, count] : cases) {
        const std::vector<QRect> frames = Arrange(area, count);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(testing::Message()
                         << area.width() << "x" << area.height() << ", window " << i + 1 << " of " << count);
            EXPECT_TRUE(area.contains(WithTitleBar(frames[i])));
            EXPECT_EQ(frames[i].size(), frames[0].size());
            EXPECT_LE(frames[i].width(), Phone.width());
            EXPECT_GE(frames[i].width(), Smallest.width());
            // The content keeps its shape: it is scaled by the narrower of the two sides.
            const double zoom = double(frames[i].width()) / Phone.width();
            EXPECT_GE(frames[i].height(), std::min(qRound(LeastHeight * zoom) - 1, Smallest.height()));
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(WithTitleBar(frames[i]).intersects(WithTitleBar(frames[j])));
        }
    }
}

TEST(WindowLayout, StandsInOneRowUnscaledWhileTheyFitAndShrinksAsLittleAsItMust) {
    EXPECT_EQ(PlaceWindow({{0, 0, 1600, 900}, Phone, LeastHeight, Smallest}, 0, 1), QRect(0, 40, 405, 810));
    EXPECT_EQ(PlaceWindow({{0, 0, 1600, 700}, Phone, LeastHeight, Smallest}, 1, 1).size(), QSize(371, 660));
    const std::vector<QRect> three = Arrange({0, 0, 1600, 900}, 3);
    EXPECT_EQ(three[2].size(), Phone);
    EXPECT_EQ(three[2].top(), three[0].top());

    // Four across 1600 pixels were once one too many, and the fourth stood on the first.
    const std::vector<QRect> four = Arrange({0, 0, 1600, 900}, 4);
    EXPECT_EQ(four[3].top(), four[0].top());
    EXPECT_GT(four[3].left(), four[2].right());
    EXPECT_GE(four[0].width(), 390);

    // Twelve in one row would be slivers: they stand in two.
    const std::vector<QRect> twelve = Arrange({0, 0, 3840, 2160}, 12);
    EXPECT_GT(twelve[11].top(), twelve[0].bottom());
    EXPECT_EQ(twelve[0].size(), Phone);
}

// A game played sideways turns every window of the game; turned in place, the second of two overlapped the first and
// its Back ran off the screen.
TEST(WindowLayout, TurnedWindowsStayWholeOnTheScreenAndApart) {
    const struct {
        QRect Area;
        int Count;
    } cases[] = {{{0, 0, 1280, 800}, 2}, {{0, 0, 1280, 800}, 3},   {{0, 0, 1280, 800}, 5},
                 {{0, 0, 1280, 800}, 4}, {{0, 27, 1920, 1053}, 4}, {{0, 0, 1600, 900}, 2}};
    for (const auto& [area, count] : cases) {
        const std::vector<QRect> frames = Arrange(area, count, true);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(testing::Message()
                         << area.width() << "x" << area.height() << ", window " << i + 1 << " of " << count);
            EXPECT_TRUE(area.contains(WithTitleBar(frames[i])));
            EXPECT_GT(frames[i].width(), frames[i].height());
            // It keeps the phone's shape turned round, until it meets the window's least size.
            if (frames[i].height() > Smallest.height())
                EXPECT_LE(std::abs(frames[i].width() - 2 * frames[i].height()), 2);
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(WithTitleBar(frames[i]).intersects(WithTitleBar(frames[j])));
        }
    }
    // Two on a 1280 by 800 screen stand one above the other, as large as the screen lets them.
    const std::vector<QRect> two = Arrange({0, 0, 1280, 800}, 2, true);
    EXPECT_EQ(two[0].left(), two[1].left());
    EXPECT_GT(two[1].top(), two[0].bottom());
    EXPECT_GE(two[0].height(), 350);
}

}  // namespace
}  // namespace pelmix
