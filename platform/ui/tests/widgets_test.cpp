/*
 * Tests the widgets on a real page and the helpers beside them: a seat layout, arithmetic, random
 * picks, timed actions, colours and layers. The widget tests click and drag and then read what the
 * page recorded in its properties. The timed ones use a virtual loop and add letters to a string,
 * so the string shows both what ran and in which order.
 */
#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "platform/async/virtual_loop.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/layouts/capsule_layout.h"
#include "platform/ui/motion/extensions.h"
#include "platform/ui/screen.h"
#include "platform/ui/testing/test_view.h"

namespace pelmix {
namespace {

struct Widgets : testing::Test, TestView {
    Widgets() : TestView("Widgets") {}
    QVariant Seen(const char* name) { return ui.Property("widgets", name); }
};

TEST_F(Widgets, ListenersLeaveTheButtonItsClicks) {
    // Two clicks make a double click and the count then starts afresh, so the third click does not
    // pair with the second.
    for (const int expected : {0, 1, 1, 2}) {
        ui.Click("button");
        EXPECT_EQ(Seen("doubleClicks"), expected);
    }
    ui.Press("button");
    ASSERT_TRUE(WaitUntil([&] { return Seen("longPresses") == 1; }));
    ui.Release();
    // Four clicks and the long press: holding the button down does not take its click away here.
    EXPECT_EQ(Seen("clicks"), 5);
}

TEST_F(Widgets, OneChoiceIsSelectedAndADraggedPanelStaysInside) {
    EXPECT_EQ(ui.Property("first", "selected"), true);
    ui.Click("second");
    EXPECT_EQ(ui.Property("group", "selected"), 7);
    EXPECT_EQ(ui.Property("first", "selected"), false);

    // The drag asks for more than the room there is, so the panel stops at its limits, x 200 and y
    // 0.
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
    // Read without waiting, so the second word must be there when the click returns, while the
    // panel may still take time to go.
    EXPECT_EQ(Seen("finished"), "hidden hidden ");
    ui.WaitForGone("panel");
}

TEST(CapsuleLayout, SpreadsSeatsClockwiseFromTheBottom) {
    UICapsuleRectangleEqualLayout layout;
    // y points up here, so the bottom is -400. Seats lie equally far apart along the edge: it is 2
    // x 500 + 2 x pi x 150 = 1942 long, a third of it is 647, and from the bottom that is a
    // quarter arc of 236 and then 412 up from -250, which gives 162.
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
    // The share of the way left is the smoothing raised to the time: 0.01^0.5 = 0.1, so 9 of 10
    // are covered. Zero arrives at once, and a smoothing above 1 stays where it is instead of
    // moving backwards.
    EXPECT_FLOAT_EQ(Damp(0.0f, 10.0f, 0.01f, 0.5f), 9);
    EXPECT_FLOAT_EQ(Damp(0.0f, 10.0f, 0.0f, 0.5f), 10);
    EXPECT_EQ(Damp(QVector2D(1, 2), QVector2D(5, 5), 2, 1), QVector2D(1, 2));
    // 350 - 10 is 340, more than half a circle, so the step goes down towards 0.
    EXPECT_EQ(CircleTowards(10, 350, 5), 5);
    // A difference below -180 goes the long way.
    EXPECT_EQ(CircleTowards(350, 10, 5), 345);
    EXPECT_EQ(CircleTowards(358, 10, 5), 353);
    EXPECT_EQ(CircleTowards(0, 90, 30), 30);
    // Halves go to the even neighbour, so 2.5 gives 2 and not 3.
    EXPECT_EQ(Round(QVector2D(2.5, -3.5)), QPoint(2, -4));
    EXPECT_EQ(ToKilnColor(qRgba(1, 2, 3, 128)), QColor(1, 2, 3));
    Transform arrow;
    RotateTowards(arrow, {.Position = {-1, 0, 0}});
    // The arrow's up side is what turns to the target: a quarter turn against the clock brings up
    // to the left.
    EXPECT_FLOAT_EQ(arrow.EulerAngles.z(), 90);
}

TEST(Extensions, RandomPicksAndLongShuffles) {
    Random random(1);
    EXPECT_THROW(Utils::Random(random, 1.0f, 1.0f), std::invalid_argument);
    EXPECT_NEAR(Utils::Random(random, 0.5f, 1.0f), 0.75, 0.25);
    EXPECT_THROW(Extensions::Random(random, std::vector<int>()), std::out_of_range);
    std::vector<int> numbers(1000);
    std::iota(numbers.begin(), numbers.end(), 0);
    random.Shuffle(numbers);
    // A shuffle that reached only the first 256 places would leave this tail in order.
    EXPECT_FALSE(std::is_sorted(numbers.begin() + 256, numbers.end()));
}

TEST(Extensions, FollowUpActionsEndWithTheirScreen) {
    VirtualLoop loop;
    Screen screen(loop, loop, "table");
    screen.Show();
    std::string calls;
    // Waits on what the next action writes, so "b" can come only after "a". The last action is due
    // at 3 s, but the screen hides at 2 s and takes it along.
    Extensions::When(screen, [&] { return !calls.empty(); }, [&] { calls += "b"; });
    Extensions::After(screen, 1, [&] { calls += "a"; });
    Extensions::After(screen, 3, [&] { calls += "c"; });
    loop.Advance(2s);
    screen.Hide();
    loop.Advance(2s);
    EXPECT_EQ(calls, "ab");
}

TEST(Extensions, TimedActionsOfTheSecondPair) {
    using namespace Utilities::Extensions;
    VirtualLoop loop;
    Screen screen(loop, loop, "table"), hidden(loop, loop, "hidden");
    screen.Show();
    std::string calls;
    const auto call = [&](char name) { return [&calls, name] { calls += name; }; };

    for (const auto& [wait, parameter, message] :
         {std::tuple{std::function([&] { After(screen, -0.1, call('x')); }), "time",
                     "Can not wait for less than 0 seconds."},
          std::tuple{std::function([&] { AfterFrames(screen, -1, call('x')); }), "frames",
                     "Can not wait for less than 0 frames."}}) {
        try {
            wait();
            ADD_FAILURE() << parameter;
        } catch (const Utilities::ArgumentOutOfRange& failure) {
            EXPECT_EQ(failure.Parameter, parameter);
            EXPECT_STREQ(failure.what(), message);
        }
    }
    // A hidden screen starts nothing and gives no handle. Showing it at the end of the test must
    // not bring this action back.
    EXPECT_EQ(After(hidden, 1, call('x')), nullptr);

    // These run within the call.
    AfterFrames(screen, 0, call('0'));
    When(screen, [] { return true; }, call('w'));
    EXPECT_EQ(calls, "0w");

    const RoutineHandle soon = pelmix::Extensions::AfterRealTime(screen, 0.5, call('r'));
    // Follows the routine itself and not a time of its own, so "t" comes after "r" once the half
    // second is over.
    Then(soon, screen, call('t'));
    AfterFrames(screen, 2, call('2'));
    AfterEndOfFrame(screen, call('e'));
    EXPECT_EQ(calls, "0w");
    // The end of this frame comes before the second frame, so "e" overtakes "2" although it was
    // asked for later.
    loop.Advance(FrameTicker::FrameTime);
    EXPECT_EQ(calls, "0we");
    loop.Advance(FrameTicker::FrameTime);
    EXPECT_EQ(calls, "0we2");
    EXPECT_FALSE(soon->IsFinished);
    loop.Advance(1s);
    EXPECT_EQ(calls, "0we2rt");
    EXPECT_TRUE(soon->IsFinished);
    hidden.Show();
    loop.Advance(2s);
    EXPECT_EQ(calls, "0we2rt");
}

TEST(Extensions, SecureChanceOfTheSecondPair) {
    namespace Utils = Utilities::Utils;
    namespace Extensions = Utilities::Extensions;
    try {
        Utils::Random(1.0f, 1.0f);
        ADD_FAILURE();
    } catch (const std::invalid_argument& failure) {
        EXPECT_STREQ(failure.what(), "min must be less than max.");
    }
    // Whole numbers may have equal bounds, unlike the floats above, which throw.
    EXPECT_EQ(Utils::Random(3, 3), 3);
    Random random(2);
    for (int i = 0; i < 200; ++i) {
        const float secure = Utils::Random(0.5f, 1.0f),
                    steps = (pelmix::Utils::Random(random, 0.5f, 1.0f) - 0.5f) * 1e4f;
        ASSERT_TRUE(secure >= 0.5f && secure < 1.0f) << secure;
        ASSERT_NEAR(steps, std::round(steps), 0.01) << steps;
        ASSERT_LE(std::round(steps), 4999);
    }
    EXPECT_THROW(Extensions::CryptoRandom(std::vector<int>()), std::out_of_range);
    EXPECT_THROW(Extensions::Random(std::vector<int>()), std::out_of_range);
    EXPECT_EQ(Extensions::CryptoRandom(std::vector{7}), 7);

    // Every order of three comes as often; an array comes back as a copy.
    const std::array<int, 3> kept{1, 2, 3};
    std::map<std::array<int, 3>, int> orders;
    for (int i = 0; i < 6000; ++i) ++orders[Extensions::Shuffle(kept)];
    EXPECT_EQ(kept, (std::array{1, 2, 3}));
    ASSERT_EQ(orders.size(), 6u);
    // Chance alone moves a count by about 29, the root of 6000 x 1/6 x 5/6, so a fair shuffle
    // stays well within 150.
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, 1000, 150);
    std::vector one{4}, many(300, 0);
    // A vector is shuffled in place and returned by reference, unlike the constant array above.
    EXPECT_EQ(&Extensions::Shuffle(one), &one);
    std::iota(many.begin(), many.end(), 0);
    Extensions::Shuffle(many);
    EXPECT_FALSE(std::ranges::is_sorted(many));
    std::ranges::sort(many);
    EXPECT_EQ(many.back(), 299);
    // Sorted, with 299 last and no equal neighbours, the 300 numbers are all still there.
    EXPECT_EQ(std::ranges::adjacent_find(many), many.end());
}

TEST(Extensions, SaturationAndLayers) {
    using namespace Utilities::Extensions;
    // Opaque, whatever the colour's alpha; a grey stays grey.
    EXPECT_EQ(Saturate(QColor::fromRgbF(1, 0.5f, 0.5f, 0.5f), 2).rgba(), qRgb(255, 0, 0));
    const QColor half = Saturate(QColor::fromRgbF(1, 0, 0), 0.5f);
    EXPECT_NEAR(half.saturationF(), 0.5, 0.01);
    EXPECT_EQ(half.hue(), 0);
    EXPECT_EQ(Saturate(QColor::fromRgbF(0.4f, 0.4f, 0.4f), 3).rgba(), qRgb(102, 102, 102));

    const std::vector<std::string> layers{"Default", "UI", "Cards"};
    Utilities::SceneObject grandchild, child{.Children = {&grandchild}}, table{.Children = {&child}};
    SetLayer(table, layers, "Cards", true);
    // The layer is the name's place in the list, so "Cards" is 2. It reaches the direct children
    // but not theirs: the grandchild stays at 0.
    EXPECT_EQ(std::tuple(table.Layer, child.Layer, grandchild.Layer), std::tuple(2, 2, 0));
    SetLayer(table, layers, "UI", false);
    EXPECT_EQ(std::tuple(table.Layer, child.Layer), std::tuple(1, 2));
    try {
        SetLayer(table, layers, "Water", true);
        ADD_FAILURE();
    } catch (const std::exception& failure) {
        EXPECT_STREQ(failure.what(), "Layer \"Water\" does not exist!");
    }
}

}  // namespace
}  // namespace pelmix
