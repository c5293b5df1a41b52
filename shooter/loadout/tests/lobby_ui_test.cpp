#include "shooter/loadout/lobby_ui.h"

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"

namespace pelmix::shooter {
namespace {

using Window = zv_LobbyUI::WindowUI;

struct LobbyUITest : ::testing::Test {
    VirtualLoop loop;
    zv_LobbyUI ui{loop,
                  loop,
                  "home",
                  {{.Name = "home", .isPersistent = true, .showTopMenu = true},
                   {.Name = "top menu"},
                   {.Name = "create room", .showTopMenu = true},
                   {.Name = "loadouts", .hidePersistents = true, .playFadeInOut = true}},
                  {{"kicked"}, {"ping kick"}, {"afk kick"}}};
};

// A fading change goes out at once, shows its window half-way and ends at full alpha; a window that hides the
// persistent ones takes the top menu away with them, and its own menu button is out of reach meanwhile.
TEST_F(LobbyUITest, AWindowChangeFadesAndShowsItsCompanions) {
    ui.InitialSetup();
    EXPECT_EQ(ui.ShownWindows(), (std::vector<std::string>{"home", "top menu"}));
    EXPECT_FALSE(ui.MenuButtonInteractable("home"));

    EXPECT_TRUE(ui.ChangeWindow("create room"));
    EXPECT_EQ(ui.currentWindow(), "create room");
    EXPECT_EQ(ui.ShownWindows(), (std::vector<std::string>{"home", "top menu", "create room"}));
    EXPECT_EQ(ui.FadeAlpha(), 1);

    EXPECT_TRUE(ui.ChangeWindow("loadouts"));
    EXPECT_EQ(ui.FadeAlpha(), 0);
    EXPECT_EQ(ui.currentWindow(), "create room");
    loop.Advance(zv_LobbyUI::FadeTime / 2);
    EXPECT_EQ(ui.currentWindow(), "loadouts");
    EXPECT_EQ(ui.FadeAlpha(), 1);
    EXPECT_EQ(ui.ShownWindows(), (std::vector<std::string>{"loadouts"}));
    EXPECT_FALSE(ui.MenuButtonInteractable("loadouts"));
    EXPECT_TRUE(ui.MenuButtonInteractable("create room"));

    ui.Home();
    EXPECT_EQ(ui.currentWindow(), "home");
    EXPECT_EQ(ui.ShownWindows(), (std::vector<std::string>{"home", "top menu"}));
}

// A change over one still fading stops it; a name of no window changes nothing.
TEST_F(LobbyUITest, ANewChangeStopsTheFadeAndAnUnknownNameChangesNothing) {
    ui.InitialSetup();
    ui.ChangeWindow("loadouts");
    loop.Advance(50ms);
    ui.ChangeWindow("create room");
    EXPECT_EQ(ui.FadeAlpha(), 1);
    loop.Advance(zv_LobbyUI::FadeTime);
    EXPECT_EQ(ui.currentWindow(), "create room");
    EXPECT_FALSE(ui.Fading());

    EXPECT_FALSE(ui.ChangeWindow("shop"));
    EXPECT_EQ(ui.currentWindow(), "create room");
    EXPECT_EQ(ui.FadeAlpha(), 1);
}

TEST_F(LobbyUITest, PopUpsShowOneAfterAnotherAndUnknownOnesNever) {
    EXPECT_TRUE(ui.PopUp().empty());
    EXPECT_TRUE(ui.ShowPopUpWindow("ping kick"));
    EXPECT_FALSE(ui.ShowPopUpWindow("banned"));
    EXPECT_TRUE(ui.ShowPopUpWindow("afk kick"));
    EXPECT_EQ(ui.PopUp(), "ping kick");
    ui.ClosePopUpWindow();
    EXPECT_EQ(ui.PopUp(), "afk kick");
    ui.ClosePopUpWindow();
    ui.ClosePopUpWindow();
    EXPECT_TRUE(ui.PopUp().empty());
}

}  // namespace
}  // namespace pelmix::shooter
