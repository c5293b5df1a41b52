/*
 * Drives keyboard and axis navigation over three named entries on a virtual clock, so the repeat
 * delay is tested without real waiting. The steps build on each other: each starts from the
 * selection and clock time the previous one left.
 */
#include "shooter/accounts/ui_navigation.h"

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"

namespace pelmix::shooter {
namespace {

TEST(AxisUINavigation, WalksTheListInOrderSkippingWhatIsHiddenAndPressesTheSelected) {
    VirtualLoop clock;
    zv_AxisUINavigation navigation(clock);
    bool middleShown = false;
    std::string pressed;
    // Copies the name into the returned callback, which outlives this call, while pressed stays a
    // reference to the test's variable.
    const auto press = [&](std::string name) { return [&pressed, name] { pressed = name; }; };
    navigation.SetSelectables({{"nick", nullptr, press("nick")},
                               {"hint", [&] { return middleShown; }, press("hint")},
                               {"set", nullptr, press("set")}});
    EXPECT_EQ(navigation.Selected(), "nick");

    struct Step {
        const char* Key;
        const char* Selected;
    };
    for (const Step step :
         {Step{"tab", "set"}, Step{"tab", "nick"}, Step{"shift-tab", "set"}, Step{"shift-tab", "nick"}}) {
        navigation.Tab(std::string(step.Key) == "shift-tab");
        EXPECT_EQ(navigation.Selected(), step.Selected) << step.Key;
    }
    // The predicate reads this variable at each move, so the list need not be set again.
    middleShown = true;
    navigation.Tab(false);
    EXPECT_EQ(navigation.Selected(), "hint");

    // An arrow held moves once each half second, and not while a letter is typed.
    navigation.Select("nick");
    EXPECT_TRUE(navigation.Axis(-1, false));
    EXPECT_FALSE(navigation.Axis(-1, false));
    clock.Advance(400ms);
    EXPECT_FALSE(navigation.Axis(-1, false));
    clock.Advance(200ms);
    // This refused call does not restart the delay, so the next one, still 600ms after the last
    // move, succeeds.
    EXPECT_FALSE(navigation.Axis(-1, true));
    EXPECT_TRUE(navigation.Axis(-1, false));
    EXPECT_EQ(navigation.Selected(), "set");

    navigation.SubmitSelected();
    EXPECT_EQ(pressed, "set");
    navigation.ClearSelection();
    pressed.clear();
    navigation.SubmitSelected();
    EXPECT_EQ(pressed, "");
}

}  // namespace
}  // namespace pelmix::shooter
