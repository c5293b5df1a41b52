// The HUD joined to a client's match news: the touch canvas with the spawn, the pause and the round's end, the
// crosshair with the local shots, and the kill camera's panel when the local player falls.
#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "platform/text/strings.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/game_data.h"
#include "shooter/hud/hud_driver.h"
#include "shooter/hud/hud_widgets.h"
#include "shooter/hud/touch.h"
#include "shooter/hud/weapon_switcher.h"
#include "shooter/player/hud_state.h"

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

    auto& crosshair = world.Service<zv_Crosshair>();
    loop.Advance(std::chrono::milliseconds(500));
    world.Frame();
    hub.DispatchLocalPlayerFire(0);
    EXPECT_FLOAT_EQ(crosshair.Size, crosshair.Active.OnFireScaleAmount);

    // Fallen: the panel names the killer without his body's mark, and counts to the respawn.
    world.Service<zv_KillCamInfo>() = {"Dara (die)", 0, -1, true};
    loop.Advance(std::chrono::milliseconds(20));
    world.Frame();
    const auto& panel = world.Service<zv_KillCamUI>();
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

}  // namespace
}  // namespace pelmix::shooter::testing
