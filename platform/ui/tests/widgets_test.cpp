#include <gtest/gtest.h>

#include <numeric>

#include "platform/async/virtual_loop.h"
#include "platform/ui/layouts/capsule_layout.h"
#include "platform/ui/motion/extensions.h"
#include "platform/ui/testing/test_view.h"

namespace pelmix {
namespace {

struct Widgets : testing::Test, TestView {
    Widgets() : TestView("Widgets") {}
    QVariant Seen(const char* name) { return ui.Property("widgets", name); }
};

TEST_F(Widgets, ListenersLeaveTheButtonItsClicks) {
    for (const int expected : {0, 1, 1, 2}) {
        ui.Click("button");
        EXPECT_EQ(Seen("doubleClicks"), expected);
    }
    ui.Press("button");
    ASSERT_TRUE(WaitUntil([&] { return Seen("longPresses") == 1; }));
    ui.Release();
    EXPECT_EQ(Seen("clicks"), 5);
}

TEST_F(Widgets, OneChoiceIsSelectedAndADraggedPanelStaysInside) {
    EXPECT_EQ(ui.Property("first", "selected"), true);
    ui.Click("second");
    EXPECT_EQ(ui.Property("group", "selected"), 7);
    EXPECT_EQ(ui.Property("first", "selected"), false);

    ui.Drag("piece", {240, -120});
    EXPECT_EQ(ui.WaitFor("piece").position(), QPointF(200, 0));
}

TEST_F(Widgets, ResizersFollowTheirContent) {
    EXPECT_EQ(ui.WaitFor("bubble").size(), QSizeF(300, 183.01));
    EXPECT_TRUE(WaitUntil([&] { return ui.WaitFor("resizer").size() == QSizeF(305, 144); }));
}

TEST_F(Widgets, AReplacedTweenNeverFinishes) {
    ui.Click("animate");
    ASSERT_TRUE(
        WaitUntil([&] { return ui.Property("panel", "opacity") == 1.0 && ui.Property("piece", "scale") == 1.0; }));
    EXPECT_EQ(ui.Property("piece", "color"), QColor(Qt::red));
    EXPECT_EQ(Seen("finished"), "hidden ");
    ui.Click("animate");
    EXPECT_EQ(Seen("finished"), "hidden hidden ");
    ui.WaitForGone("panel");
}

TEST(CapsuleLayout, SpreadsSeatsClockwiseFromTheBottom) {
    UICapsuleRectangleEqualLayout layout;
    const QList<QPoint> tables[] = {{{0, -400}, {-150, 0}, {0, 400}, {150, 0}}, {{0, -400}, {-150, 162}, {150, 162}}};
    for (const auto& seats : tables) {
        for (int i = 0; i < seats.size(); ++i) EXPECT_EQ(layout.SeatPoint(i, seats.size()).toPoint(), seats[i]);
    }
    layout.rotationOffset = 0.5;
    layout.orientation = UICapsuleRectangleEqualLayout::CapsuleOrientation::Horizontal;
    EXPECT_EQ(layout.SeatPoint(0, 1).toPoint(), QPoint(400, 0));
}

TEST(Extensions, Arithmetic) {
    using namespace Extensions;
    EXPECT_FLOAT_EQ(Damp(0.0f, 10.0f, 0.01f, 0.5f), 9);
    EXPECT_EQ(Damp(QVector2D(1, 2), QVector2D(5, 5), 2, 1), QVector2D(1, 2));
    EXPECT_EQ(CircleTowards(10, 350, 5), 5);
    EXPECT_EQ(CircleTowards(358, 10, 5), 353);
    EXPECT_EQ(Round(QVector2D(2.5, -3.5)), QPoint(2, -4));
    EXPECT_EQ(ToKilnColor(qRgba(1, 2, 3, 128)), QColor(1, 2, 3));
    Transform arrow;
    RotateTowards(arrow, {.Position = {-1, 0, 0}});
    EXPECT_FLOAT_EQ(arrow.EulerAngles.z(), 90);
}

TEST(Extensions, RandomPicksAndLongShuffles) {
    Random random(1);
    EXPECT_THROW(Utils::Random(random, 1, 1), std::invalid_argument);
    EXPECT_NEAR(Utils::Random(random, 0.5, 1), 0.75, 0.25);
    EXPECT_THROW(Extensions::Random(random, std::vector<int>()), std::out_of_range);
    std::vector<int> numbers(1000);
    std::iota(numbers.begin(), numbers.end(), 0);
    random.Shuffle(numbers);
    EXPECT_FALSE(std::is_sorted(numbers.begin() + 256, numbers.end()));
}

TEST(Extensions, FollowUpActionsEndWithTheirScreen) {
    VirtualLoop loop;
    Screen screen(loop, loop, "table");
    screen.Show();
    std::string calls;
    Extensions::When(screen, [&] { return !calls.empty(); }, [&] { calls += "b"; });
    Extensions::After(screen, 1, [&] { calls += "a"; });
    Extensions::After(screen, 3, [&] { calls += "c"; });
    loop.Advance(2s);
    screen.Hide();
    loop.Advance(2s);
    EXPECT_EQ(calls, "ab");
}

}  // namespace
}  // namespace pelmix
