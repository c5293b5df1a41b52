// The HUD joined to a client's match news: the touch canvas with the spawn, the pause and the round's end, the
// crosshair with the local shots, and the kill camera's panel when the local player falls.
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "platform/text/strings.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/game_data.h"
#include "shooter/hud/camera_views.h"
#include "shooter/hud/hud_driver.h"
#include "shooter/hud/hud_notices.h"
#include "shooter/hud/hud_widgets.h"
#include "shooter/hud/touch.h"
#include "shooter/hud/weapon_switcher.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/kill_feed.h"
#include "shooter/match/match_hud_state.h"
#include "shooter/player/hud_state.h"
#include "shooter/vehicles/vehicle_compat.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/weapons/pick_ups.h"

namespace pelmix::shooter::testing {
namespace {

TEST(HudDriver, TheWidgetsFollowTheMatchsNews) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    InstallHud(world);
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
    EXPECT_EQ(panel.RespawnCountdown, "RESPAWN IN: 4");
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

TEST(HudDriver, TheKillFeedDrawsTheVehiclesAndTheKillStreaksByTheirOwnIcons) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    InstallHud(world);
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
    InstallHud(world);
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

// The gun the local player looks at, in reach, has its prompt; out of reach or after his death it goes.
TEST(HudDriver, AGunInReachHasItsPromptUntilItIsOutOfReach) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    InstallHud(world);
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
    pickUp.localInsideTrigger = pickUp.isFocus = true;
    frame();
    ASSERT_TRUE(prompt->content);
    EXPECT_EQ(prompt->GunId, 0);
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
