#include <gtest/gtest.h>

#include <QColor>
#include <QQuickWindow>

#include "platform/async/virtual_loop.h"
#include "platform/ui/testing/test_view.h"

namespace pelmix {
namespace {

struct Controls : testing::Test {
    VirtualLoop loop;
    Screen popup{loop, loop, "popup", TestViewUrl("Popup")};
    TestView view{"Gallery", &popup};
    PhoneWindow& window = view.window;
    UiDriver& ui = view.ui;
};

TEST_F(Controls, AnswerClicksKeysAndDrags) {
    ui.SavePicture("controls");
    ui.Click("tabs/tab1");
    EXPECT_EQ(ui.Property("tabs", "current"), 1);
    ui.Type("search", "حکم Ali");
    EXPECT_EQ(ui.TextOf("search"), "حکم Ali");
    ui.Click("search/clear");
    EXPECT_EQ(ui.TextOf("search"), "");
    ui.Click("=اتاق خصوصی");
    EXPECT_EQ(ui.Property("private", "checked"), true);
    ui.Click("rounds/plus");
    EXPECT_EQ(ui.Property("rounds", "value"), 7);
    EXPECT_FALSE(ui.CanClick("rounds/plus"));
    ui.Drag("volume", {-180, 0});
    EXPECT_EQ(ui.Property("volume", "value"), 10);
}

TEST_F(Controls, ACounterAboveItsLimitSaysSoWithThePlusWhereTheScreenWritesIt) {
    EXPECT_EQ(ui.TextOf("openSheet/badgeText"), "3");
    EXPECT_EQ(ui.TextOf("many/badgeText"), "99+");
    EXPECT_EQ(ui.TextOf("manyBelow/badgeText"), "+99");
}

// A see-through colour keeps its hue whether it is named by its hex, by its word or by a theme colour.
TEST_F(Controls, ASeeThroughColourKeepsItsHue) {
    const QVariantList tints = ui.Property("gallery", "tints").toList();
    const QColor expected[] = {QColor::fromRgbF(0x22 / 255.f, 0xD0 / 255.f, 0x4B / 255.f, 0.42f),
                               QColor::fromRgbF(1, 1, 1, 0.2f),
                               QColor::fromRgbF(0xf5 / 255.f, 0xb9 / 255.f, 0x42 / 255.f, 0.5f)};
    ASSERT_EQ(tints.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const QColor tint = tints[int(i)].value<QColor>();
        EXPECT_EQ(tint.rgb(), expected[i].rgb()) << i << " " << tint.name(QColor::HexArgb).toStdString();
        EXPECT_NEAR(tint.alphaF(), expected[i].alphaF(), 0.01) << i;
    }
}

TEST_F(Controls, HoldingAndRightClickingAreNotClicks) {
    ui.RightClick("main");
    ui.Press("main");
    ASSERT_TRUE(WaitUntil([&] { return ui.Property("gallery", "holds") == 2; }));
    ui.Release();
    EXPECT_EQ(ui.Property("gallery", "presses"), 0);
    ui.Click("main");
    EXPECT_EQ(ui.Property("gallery", "presses"), 1);
}

TEST_F(Controls, ASmallWindowScrollsToFarItems) {
    ui.Resize(360, 640);
    ui.Click("last");
    EXPECT_EQ(ui.Property("gallery", "picked"), "last");
    ui.SavePicture("controls-small");
    ui.Click("openSheet");
    ui.Click("player:47");
    EXPECT_EQ(ui.Property("gallery", "picked"), "player:47");
    ui.SavePicture("controls-sheet");
}

// Sideways, an upright page is drawn as large as on a phone of the window's height, across the window's width, and
// the window scrolls it: by the wheel that a column scrolled to its end passes on, and to the sheet that rises from
// its bottom.
TEST_F(Controls, ASidewaysWindowScrollsAnUprightPageAtAReadableSize) {
    ui.Resize(640, 360);
    QQuickWindow& frame = window.Window();
    EXPECT_NEAR(frame.property("zoom").toDouble(), 360.0 / 405, 0.01);
    EXPECT_NEAR(ui.SceneRect("gallery").width(), 640, 1);
    ASSERT_GT(frame.property("scrollRange").toDouble(), 200);
    EXPECT_EQ(frame.property("scrolled").toDouble(), 0);
    ui.Wheel("column", -40);
    EXPECT_EQ(frame.property("scrolled").toDouble(), frame.property("scrollRange").toDouble());
    ui.Wheel("column", 40);
    EXPECT_EQ(frame.property("scrolled").toDouble(), 0);
    ui.Click("last");
    EXPECT_EQ(ui.Property("gallery", "picked"), "last");
    frame.setProperty("scrolled", 0);
    ui.Click("openSheet");
    ASSERT_TRUE(WaitUntil([&] {
        return frame.property("scrolled").toDouble() == frame.property("scrollRange").toDouble();
    })) << "the sheet rises out of sight";
    ui.SavePicture("controls-sideways-sheet");
    ui.Click("player:47");
    EXPECT_EQ(ui.Property("gallery", "picked"), "player:47");
}

// A window turned sideways takes its sideways frame, and a size given to it while sideways (a game's display setting)
// stands for its next turn; upright, it comes back to its own size each time.
TEST_F(Controls, ASidewaysWindowKeepsTheSizeItWasGivenForItsNextTurn) {
    QQuickWindow& frame = window.Window();
    const QSize upright = frame.size();
    window.SetLandscapeSize({720, 400});
    window.SetLandscape(true);
    EXPECT_EQ(frame.size(), QSize(720, 400));
    frame.resize(640, 360);
    window.SetLandscape(false);
    EXPECT_EQ(frame.size(), upright);
    window.SetLandscape(true);
    EXPECT_EQ(frame.size(), QSize(640, 360));
    window.SetLandscape(false);
    EXPECT_EQ(frame.size(), upright);
}

TEST_F(Controls, APopUpCoversThePageAndTakesBackFirst) {
    int backs = 0;
    QObject::connect(&window, &PhoneWindow::backRequested, [&] { ++backs; });
    ui.Click("openDialog");
    ui.SavePicture("controls-dialog");
    EXPECT_FALSE(ui.CanClick("main"));

    popup.Show();
    ui.WaitFor("popup");
    ui.Back();
    EXPECT_FALSE(popup.IsActive());
    EXPECT_TRUE(ui.IsShown("dialog"));
    ui.Back();
    EXPECT_TRUE(ui.CanClick("main"));
    EXPECT_EQ(backs, 0);
    ui.Back();
    EXPECT_EQ(backs, 1);
}

TEST_F(Controls, TwoWindowsTakeTheirOwnKeys) {
    TestView other("Gallery", &popup);
    ui.Type("search", "یک");
    other.ui.Type("search", "دو");
    ui.Type("search", "سه");
    EXPECT_EQ(ui.TextOf("search"), "سه");
    EXPECT_EQ(other.ui.TextOf("search"), "دو");
}

TEST_F(Controls, AnIdlePageIsNotRedrawn) {
    ui.Click("main");
    EXPECT_TRUE(ui.ComesToRest());
}

}  // namespace
}  // namespace pelmix
