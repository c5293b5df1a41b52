// The widgets as the match reaches them through their bases: the pause menu's windows, buttons and saved toggles,
// the room menu's pause opening it, and the round's end and count that the clock hands the round-finish screen.
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "platform/log/log_capture.h"
#include "shooter/engine/scene.h"
#include "shooter/hud/hud_driver.h"
#include "shooter/hud/hud_widgets.h"
#include "shooter/hud/pause_menu.h"
#include "shooter/hud/touch.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_clock.h"
#include "shooter/match/match_context.h"
#include "shooter/match/match_driver.h"
#include "shooter/match/room_settings.h"

namespace pelmix::shooter::testing {
namespace {

using namespace std::chrono_literals;

// Drives the HUD's widgets by hand in a World on a virtual loop and checks the state they expose.
// The menu tests share a fixture whose pause menu is given its inputs through public fields,
// opened, pressed by option key and read back through its options. The plate and clock tests build
// their own worlds, as they need one without a HUD, one with the server's role, or a match driver.
// The clock test moves time itself: it advances the loop, then runs a frame so that the clock acts
// on it.
std::vector<std::string> Keys(const zv_PauseMenu& menu) {
    std::vector<std::string> keys;
    for (const PauseMenuOption& option : menu.Options()) keys.push_back(option.Key);
    return keys;
}

class PauseMenuTest : public ::testing::Test {
protected:
    // Declared before the world, which takes its address: members are built in this order and
    // destroyed in reverse, so the loop outlives the world.
    VirtualLoop loop;
    World world{{&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT}};
    // Refers to the widget the world holds, so it is valid only until that widget is dropped.
    zv_PauseMenu& menu = InstallHudWidget<zv_PauseMenu>(world);
};

TEST_F(PauseMenuTest, ItsButtonsFollowWhereThePlayerIsAndItsWindowsGoBackOneAtATime) {
    struct Case {
        bool killCamera, touch;
        std::vector<std::string> keys;
    };
    // Alive and dead alternate for each kind of input. The prefix check after the loop compares
    // cases 0 with 1 and 2 with 3, so a new case must keep the pairs together.
    const std::vector<Case> cases = {
        {false, false, {"resume", "operators", "leaveMatch", "suicide"}},
        {true, false, {"resume", "operators", "leaveMatch"}},
        {false, true, {"resume", "operators", "editControls", "autoFire", "autoAim", "leaveMatch", "suicide"}},
        {true, true, {"resume", "operators", "editControls", "autoFire", "autoAim", "leaveMatch"}},
    };
    for (const Case& each : cases) {
        // The inputs are set while the menu is closed, because the kill camera's flag counts at
        // the opening. The first pass closes a menu that was never opened, which must do no harm.
        menu.CloseMenu();
        menu.KillCamera = each.killCamera;
        menu.TouchInput = each.touch;
        menu.OpenMenu();
        EXPECT_EQ(Keys(menu), each.keys) << each.killCamera << each.touch;
        // The kill camera coming or going while the menu shows moves no button under the pointer.
        menu.KillCamera = !each.killCamera;
        EXPECT_EQ(Keys(menu), each.keys) << each.killCamera << each.touch;
    }
    // Alive or dead, each button the two menus share stands in the same place: the state's buttons come last.
    for (size_t alive : {0u, 2u}) {
        const std::vector<std::string>&living = cases[alive].keys, &dead = cases[alive + 1].keys;
        // This form of std::equal reads as many keys of the living as the dead have, so the living
        // list must not be the shorter. On touch it compares six keys and leaves the seventh,
        // suicide.
        EXPECT_TRUE(std::equal(dead.begin(), dead.end(), living.begin())) << alive;
    }
    EXPECT_EQ(menu.Layouts, 0b111u);
    // The last case left the menu open, so the press is refused because this window has no such
    // button, not because the menu is closed.
    EXPECT_FALSE(menu.Press("leaveYes")) << "no answer before the question";

    int left = 0, stayed = 0;
    menu.OnLeave = [&] { ++left; };
    menu.OnStay = [&] { ++stayed; };
    ASSERT_TRUE(menu.Press("leaveMatch"));
    EXPECT_EQ(menu.Current(), zv_PauseMenu::LeaveWindow);
    EXPECT_EQ(menu.Question(), "ARE YOU SURE TO LEAVE THE MATCH?");
    EXPECT_EQ(Keys(menu), (std::vector<std::string>{"leaveYes", "leaveNo"}));
    EXPECT_FALSE(menu.Press("resume")) << "the question's window has only its answers";
    LogCapture log;
    menu.OpenWindow("shop");
    EXPECT_TRUE(log.Contains("Pause window shop doesn't exist."));
    EXPECT_EQ(menu.Current(), zv_PauseMenu::LeaveWindow) << "an unknown window keeps the current one";

    // The back key: the question back to the menu, the menu back to the match.
    EXPECT_TRUE(menu.Back());
    EXPECT_EQ(menu.Current(), zv_PauseMenu::MenuWindow);
    // Backing out of the question counts as choosing to stay, so OnStay has run once.
    EXPECT_EQ(stayed, 1);
    EXPECT_TRUE(menu.Back());
    EXPECT_FALSE(menu.isMenuOpen);
    EXPECT_FALSE(zv_PauseMenuBase::IsMenuOpen(world));
    EXPECT_FALSE(menu.Back());
    EXPECT_FALSE(menu.Press("resume")) << "a closed menu has no buttons";

    menu.OpenMenu();
    menu.Press("leaveMatch");
    menu.Press("leaveYes");
    // leaveMatch was pressed twice in this test and leaveYes once: the first only asks, the second
    // calls OnLeave and closes the menu.
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(menu.isMenuOpen);
}

TEST_F(PauseMenuTest, TheTouchTogglesAreSavedAndReadBackAtTheNextOpening) {
    menu.TouchInput = true;
    menu.OpenMenu();
    // Read rather than assumed, so the checks hold whatever preference the world starts with.
    const bool autoFire = zv_MobileControlOptions::AutoFire(world);
    ASSERT_TRUE(menu.Press("autoFire"));
    EXPECT_EQ(zv_MobileControlOptions::AutoFire(world), !autoFire);
    ASSERT_TRUE(menu.Press("autoAim"));
    menu.CloseMenu();
    // Written behind the menu's back, the preference is what the next opening shows.
    zv_MobileControlOptions::SetAutoAim(world, false);
    menu.OpenMenu();
    for (const PauseMenuOption& option : menu.Options()) {
        if (option.Key == "autoFire") EXPECT_EQ(option.On, !autoFire);
        if (option.Key == "autoAim") EXPECT_FALSE(option.On);
    }
    menu.CloseMenu();
    EXPECT_FALSE(menu.Press("autoFire"));
    EXPECT_EQ(zv_MobileControlOptions::AutoFire(world), !autoFire) << "closed, nothing is written";
}

TEST_F(PauseMenuTest, LeavingMayTakeTheMenuWithIt) {
    // Leaving closes the match, and its world's widgets go with it, this menu too.
    menu.OnLeave = [this] { world.Service<zv_HudInstance<zv_PauseMenuBase>>().Widget.reset(); };
    menu.OpenMenu();
    menu.Press("leaveMatch");
    // Installing again hands back the menu already there, still on its question; a fresh, closed
    // one would have no leaveYes to press.
    EXPECT_TRUE(InstallHudWidget<zv_PauseMenu>(world).Press("leaveYes"));
    // The fixture's reference is dead by now, so the check asks the world instead.
    EXPECT_EQ(HudInstanceOf<zv_PauseMenuBase>(world), nullptr);
}

TEST(HudBases, ABodysPlateIsMadeOnceWhereAViewDrawsPlates) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    GameObject& body = world.CreateObject("BOT Arash");
    EXPECT_EQ(zv_NamePlateBase::For(body), nullptr) << "no HUD, no plates";
    InstallHud(world);
    zv_NamePlateBase* plate = zv_NamePlateBase::For(body);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(zv_NamePlateBase::For(body), plate) << "one a body";
    plate->SetName("BOT Arash");
    plate->SetActive(true);
    // Looked up by type in the world: two calls of For with the HUD installed left one drawer, and
    // what was set through the base reached it.
    const auto plates = world.FindComponents<zv_NamePlateDrawer>();
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_EQ(plates[0]->PlayerName, "BOT Arash");
    EXPECT_TRUE(plates[0]->Active);
    EXPECT_FALSE(zv_NamePlateBase::BlockDraw(world));

    // Gets its HUD installed like the client's world, so the missing plate comes from the role.
    World server({&loop, 1, Role::Server, PELMIX_SHOOTER_CONTENT});
    InstallHud(server);
    EXPECT_EQ(zv_NamePlateBase::For(server.CreateObject("BOT Babak")), nullptr) << "a server draws none";
}

TEST(HudBases, TheClocksRoundEndShowsTheScreenAndCountsItDown) {
    VirtualLoop loop;
    World world({&loop, 4, Role::Client, PELMIX_SHOOTER_CONTENT});
    auto& screen = InstallHudWidget<zv_RoundFinishScreen>(world);
    auto& driver = world.CreateObject("Match").AddComponent<zv_MatchDriver>();
    auto& clock = world.Service<zv_MatchTimeManager>();
    MatchContextOf(world).Driver = &driver;
    // Nothing else here updates the clock: without this hook the frames below would leave the
    // count standing.
    driver.EachFrame = [&] { clock.OnUpdate(); };
    world.Frame();
    world.Service<zv_GameManager>().GameMatchState = MatchState::Playing;
    // With this style the round's end is also the match's, which is why the screen speaks of the
    // lobby and of the match's winner.
    world.Service<zv_RoomSettings>().CurrentRoomInfo.roundStyle = RoundStyle::OneMacht;
    clock.ApplyReconnectMatchTime(100);
    clock.FinishRound(RoundFinishCause::TimeUp);
    ASSERT_TRUE(screen.Shown);
    EXPECT_EQ(screen.FinalUIText, "Return to Lobby in");
    // A match of one round over names the match's winner, not a round's.
    EXPECT_NE(screen.FinalWinnerText.find("WON THE MATCH!"), std::string::npos) << screen.FinalWinnerText;
    // The count's length is taken from the screen, so the loops below fit any start. Above 1, the
    // first second cannot already end it.
    const int from = std::stoi(screen.FinalCountText);
    EXPECT_GT(from, 1);
    // 60 frames of 20 ms make 1.2 s: one whole second is counted off, well before the next.
    for (int step = 0; step < 60; ++step) {
        loop.Advance(20ms);
        world.Frame();
    }
    EXPECT_EQ(std::stoi(screen.FinalCountText), from - 1);
    // 50 frames make a second, so this runs the full count again on top of the 1.2 s. From 10 it
    // would be 500 frames, 11.2 s in all, and the text must stop at 0.
    for (int step = 0; step < 50 * from; ++step) {
        loop.Advance(20ms);
        world.Frame();
    }
    EXPECT_FALSE(screen.Shown) << "the match's end takes the round's screen";
    EXPECT_EQ(screen.FinalCountText, "0");
}

}  // namespace
}  // namespace pelmix::shooter::testing
