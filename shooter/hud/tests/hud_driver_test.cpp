// The HUD joined to a client's match news: the touch canvas with the spawn, the pause and the round's end, the
// crosshair with the local shots, and the kill camera's panel when the local player falls.
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "platform/text/strings.h"
#include "shooter/client_assembly/client_match.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/game_data.h"
#include "shooter/core/match_facade.h"
#include "shooter/hud/camera_views.h"
#include "shooter/hud/hud_driver.h"
#include "shooter/hud/hud_notices.h"
#include "shooter/hud/hud_widgets.h"
#include "shooter/hud/operators.h"
#include "shooter/hud/pause_menu.h"
#include "shooter/hud/touch.h"
#include "shooter/hud/weapon_switcher.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/kill_feed.h"
#include "shooter/match/match_hud_state.h"
#include "shooter/match/room_settings.h"
#include "shooter/player/hud_state.h"
#include "shooter/vehicles/vehicle_compat.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/weapons/pick_ups.h"

namespace pelmix::shooter::testing {
namespace {

// A player's world of the match with its HUD, without the rounds, bots and vehicles that these tests do not play.
std::unique_ptr<zv_MatchAssembly> ClientsMatch(World& world) {
    return AssembleClientMatch(world, Random(1), {}, {.Modes = false, .Bots = false, .Vehicles = false});
}

TEST(HudDriver, TheWidgetsFollowTheMatchsNews) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    const auto match = ClientsMatch(world);
    auto& hub = world.Service<zv_EventHandler>();
    auto& touch = world.Service<zv_TouchHelper>();
    EXPECT_FALSE(touch.CanvasVisible) << "hidden until a spawn";
    hub.DispatchPlayerLocalSpawnEvent();
    EXPECT_TRUE(touch.CanvasVisible);
    hub.DispatchGamePauseEvent(true);
    EXPECT_FALSE(touch.CanvasVisible);
    hub.DispatchGamePauseEvent(false);
    EXPECT_TRUE(touch.CanvasVisible);
    hub.DispatchRoundEndEvent();
    EXPECT_FALSE(touch.CanvasVisible);
    hub.DispatchMatchFinishEvent();
    EXPECT_EQ(world.Service<zv_NamePlates>().Place(true, 10, true).What, zv_NamePlates::Draw::None);
    hub.CallOnMatchStart();
    EXPECT_EQ(world.Service<zv_NamePlates>().Place(true, 10, true).What, zv_NamePlates::Draw::Label);

    auto& crosshair = *HudWidgetOf<zv_Crosshair>(world);
    loop.Advance(std::chrono::milliseconds(500));
    world.Frame();
    hub.DispatchLocalPlayerFire(0);
    EXPECT_FLOAT_EQ(crosshair.Size, crosshair.Active.OnFireScaleAmount);

    // Fallen: the panel, given the kill camera's target through its base, names the killer without his body's mark,
    // finds his gun's name and counts to the respawn.
    HudInstanceOf<zv_KillCamUIBase>(world)->Show({"Dara (die)", 0, -1, true});
    loop.Advance(std::chrono::milliseconds(20));
    world.Frame();
    const auto& panel = *HudWidgetOf<zv_KillCamUI>(world);
    ASSERT_TRUE(panel.Shown);
    EXPECT_EQ(panel.KillerNameText, "Dara");
    EXPECT_EQ(panel.GunNameText, ToUpper(GameDataOf(world).AllWeapons[0].Name));
    EXPECT_EQ(panel.GunImage, WeaponIconName(GameDataOf(world).AllWeapons[0].Type)) << "the feed's icon of its kind";
    EXPECT_EQ(panel.respawnCountdown, "RESPAWN IN: 4");
    hub.DispatchPlayerLocalSpawnEvent();
    EXPECT_FALSE(panel.Shown);

    // The weapon switcher looks at the new body's gun a second after the spawn; without one it hides.
    auto& switcher = world.Service<zv_WeaponMobileSwitcher>();
    switcher.Shown = true;
    auto run = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            loop.Advance(std::chrono::milliseconds(20));
            world.Frame();
        }
    };
    run(25);
    EXPECT_TRUE(switcher.Shown);
    run(30);
    EXPECT_FALSE(switcher.Shown);
    // Its own change is not shown twice; another's is.
    switcher.manualChanged = true;
    switcher.Shown = true;
    hub.ChangeWeaponEvent(1);
    EXPECT_FALSE(switcher.manualChanged);
    EXPECT_TRUE(switcher.Shown);
    hub.ChangeWeaponEvent(1);
    EXPECT_FALSE(switcher.Shown);
}

// The operators' list opened from the pause menu leaves the menu's title alone drawn beneath it; once an operator
// is chosen the buttons and the levels are back.
TEST(HudDriver, ThePauseMenusGroupsMakeWayForTheOperatorsList) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    const auto match = ClientsMatch(world);
    auto& menu = *HudWidgetOf<zv_PauseMenu>(world);
    auto shown = [&] {
        std::vector<bool> roots;
        for (size_t root = 0; root < zv_PauseMenu::layoutRoots.size(); ++root) roots.push_back(menu.LayoutShown(root));
        return roots;
    };
    auto frame = [&] {
        for (int each = 0; each < 2; ++each) {
            loop.Advance(std::chrono::milliseconds(50));
            world.Frame();
        }
    };
    menu.SetActiveLayouts(0);
    menu.OpenMenu();
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true})) << "opening shows every group";
    menu.Press("operators");
    auto& selector = world.Service<zv_PlayerSelector>();
    selector.OpenSelection(Team::Team1);
    ASSERT_TRUE(selector.IsOpen());
    frame();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    ASSERT_TRUE(selector.SelectPlayer(0));
    frame();
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    // Closed, the menu's groups are left as they were for its next opening, which shows them all again.
    menu.CloseMenu();
    selector.OpenSelection(Team::Team1);
    frame();
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
}

// The match's banner comes with the local player's first spawn, from the room's map and mode and his team, and not
// with the spawns after it.
TEST(HudDriver, TheMatchBannerShowsAtTheFirstSpawnOnly) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    const auto match = ClientsMatch(world);
    auto& room = world.Service<zv_RoomSettings>().CurrentRoomInfo;
    room.mapName = "Sangar Depot";
    room.gameMode = GameMode::TDM;
    auto& manager = world.Service<zv_GameManager>();
    const auto& banner = world.Service<zv_MatchInformationDisplay>();
    loop.Advance(std::chrono::seconds(3));
    world.Frame();
    world.Service<zv_EventHandler>().DispatchPlayerLocalSpawnEvent();
    EXPECT_EQ(banner.MapName, "SANGAR DEPOT");
    EXPECT_FALSE(banner.ModeName.empty());
    EXPECT_EQ(banner.DateText, "DAY 21 10:25:36");
    const double first = banner.ShownAt;
    EXPECT_DOUBLE_EQ(first, world.Time().Time);
    manager.FirstSpawnDone = true;
    loop.Advance(std::chrono::seconds(10));
    world.Frame();
    world.Service<zv_EventHandler>().DispatchPlayerLocalSpawnEvent();
    EXPECT_DOUBLE_EQ(banner.ShownAt, first);
    EXPECT_FLOAT_EQ(banner.Alpha(world.Time().Time), 0) << "long gone";
}

// Demolition's banner tells each side its own task: the attackers plant, the defenders guard and defuse; a player
// on no side reads the mode's whole goal.
TEST(HudDriver, DemolitionsBannerTellsEachSideWhetherItPlantsOrDefuses) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    // Offline: the side is the player's own.
    auto& room = world.Service<zv_RoomSettings>().CurrentRoomInfo;
    room.mapName = "Sangar Depot";
    room.gameMode = GameMode::DM;
    auto& banner = world.Service<zv_MatchInformationDisplay>();
    for (const auto& [team, objective] : std::vector<std::pair<Team, std::string>>{
             {Team::Team2, "YOU ATTACK: TAKE THE BOMB AND PLANT IT IN A SITE"},
             {Team::Team1, "YOU DEFEND: GUARD THE SITES AND DEFUSE A PLANTED BOMB"},
             {Team::None, "ATTACKERS PLANT THE BOMB IN A SITE, DEFENDERS DEFUSE IT"}}) {
        world.Service<zv_ZORV>().LocalPlayer.Team = team;
        ASSERT_EQ(world.Service<zv_GameManager>().LocalTeam(), team);
        banner.DisplayInfo(world);
        EXPECT_EQ(banner.ObjectiveText, objective) << TeamName(team);
    }
}

TEST(HudDriver, TheKillFeedDrawsTheVehiclesAndTheKillStreaksByTheirOwnIcons) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    const auto match = ClientsMatch(world);
    auto& feed = world.Service<zv_KillFeed>();
    for (const int32_t gun : {304, 305, 300, 303, 0, 399}) {
        PropertyTable line;
        line.Set("type", int32_t{0});
        line.Set("left", std::string("Dara"));
        line.Set("right", std::string("Kian"));
        line.Set("gunid", gun);
        feed.OnMessageReceive(line);
    }
    std::vector<std::string> icons;
    for (const auto& row : ReadMatchHud(world).FeedRows) icons.push_back(row.Icon);
    ASSERT_GE(icons.size(), 4u);
    const std::vector<std::string> expected = {"sentry-gun", "cruise-missile", "car", "helicopter", "rifle", "skull"};
    EXPECT_EQ(std::vector<std::string>(expected.end() - static_cast<ptrdiff_t>(icons.size()), expected.end()), icons)
        << "the sentry gun's 304, the missile's 305, a car's 300 and a helicopter's 303; a gun of the list its own; an "
           "unknown one the skull";
}

TEST(HudDriver, AVehicleSeatAndTheSettingsEntryTurnTheView) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    ASSERT_TRUE(zv_VehicleSettings::Of(world).forceFPModeForPassengers) << "the content forces first person";
    const auto match = ClientsMatch(world);
    GameObject& body = world.CreateObject("Player");
    GameObject& camera = world.CreateObject("Camera");
    camera.SetParent(&body);
    auto& switcher = world.Service<zv_PlayerCameraSwitcher>();
    switcher.Bind(&body, camera, nullptr, {}, nullptr, nullptr);
    switcher.SetViewMode(MPlayerViewMode::ThirdPerson, true);
    auto& car = world.CreateObject("Car").AddComponent<zv_VehicleManager>();
    auto& events = world.Service<zv_VehicleEvents>();
    events.onLocalEnterInVehicle.Raise(car);
    EXPECT_FALSE(switcher.IsThirdPerson());
    events.onLocalExitInVehicle.Raise(car);
    EXPECT_TRUE(switcher.IsThirdPerson());

    // The settings' view entry takes effect as the settings are applied; in the seat, a first person chosen is what
    // leaving it keeps.
    auto& entry = world.Service<zv_CameraViewUISetting>();
    auto& hub = world.Service<zv_EventHandler>();
    entry.OnChange(0);
    hub.DispatchGameSettingsChange();
    EXPECT_FALSE(switcher.IsThirdPerson());
    entry.OnChange(1);
    hub.DispatchGameSettingsChange();
    EXPECT_TRUE(switcher.IsThirdPerson());
    events.onLocalEnterInVehicle.Raise(car);
    entry.OnChange(0);
    hub.DispatchGameSettingsChange();
    events.onLocalExitInVehicle.Raise(car);
    EXPECT_FALSE(switcher.IsThirdPerson());
    EXPECT_EQ(world.Service<zv_CameraViewSettings>().CurrentViewMode(), MPlayerViewMode::FirstPerson);
}

// The gun the local player looks at, in reach, has its prompt, which names the key that takes it; out of reach or
// after his death it goes.
TEST(HudDriver, AGunInReachHasItsPromptUntilItIsOutOfReach) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    const auto match = ClientsMatch(world);
    world.Service<zv_GameManager>().LocalPlayer = &world.CreateObject("Me");
    auto& pickUp = world.CreateObject("RiflePickUp").AddComponent<zv_GunPickUp>();
    pickUp.GunID = 0;
    auto frame = [&] {
        loop.Advance(std::chrono::milliseconds(20));
        world.Frame();
    };
    frame();
    auto* prompt = dynamic_cast<zv_PickUpUI*>(HudInstanceOf<zv_PickUpUIBase>(world));
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->content);
    // A spawn shows the touch canvas's buttons, which a player on the keyboard never sees: his prompt names his key.
    world.Service<zv_TouchHelper>().OnLocalSpawn();
    pickUp.localInsideTrigger = pickUp.isFocus = true;
    frame();
    ASSERT_TRUE(prompt->content);
    EXPECT_EQ(prompt->GunId, 0);
    EXPECT_TRUE(prompt->keyShown) << "the key that takes it, on the keyboard";
    EXPECT_NE(prompt->mainText.find(ToUpper(GameDataOf(world).AllWeapons[0].Name)), std::string::npos);
    pickUp.isFocus = false;
    frame();
    EXPECT_FALSE(prompt->content) << "the view left it";
    pickUp.isFocus = true;
    frame();
    EXPECT_TRUE(prompt->content);
    world.Service<zv_EventHandler>().DispatchPlayerLocalDeathEvent();
    EXPECT_FALSE(prompt->content);
    world.Service<zv_GameManager>().LocalPlayer = nullptr;
}

}  // namespace
}  // namespace pelmix::shooter::testing
