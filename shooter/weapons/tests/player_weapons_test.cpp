#include "shooter/weapons/player_weapons.h"

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/core/game_input.h"
#include "shooter/engine/input.h"
#include "shooter/engine/scene.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/player_settings.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

TEST(PlayerWeapons, ARiflemanWalksAtHisWalkingSpeedLessTheRiflesWeight) {
    VirtualLoop loop;
    World world{{&loop, 7, Role::Client, PELMIX_SHOOTER_CONTENT}};
    LoadLevel(world, "Sangar");
    world.Service<InputGate>().isCursorLocked = true;
    GameObject& root = world.CreateObject("Arash");
    root.SetPosition({0, 0.1f, -2});
    zv_PlayerReferences& player = AssemblePlayer(root);
    player.SetView(200000 + 1000, 2, true);
    player.playerSettings->ApplyNetworkRole(false, true);
    zv_GunManager& guns = EquipPlayer(player);
    auto seconds = [&](double time) {
        for (int i = 0; i < static_cast<int>(time * 50); ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    };
    seconds(1);
    ASSERT_NE(guns.GetCurrentWeapon(), nullptr);
    EXPECT_EQ(guns.GetCurrentWeapon()->Info().Name, "Rifle");
    EXPECT_EQ(player.gunManager, &guns);
    zv_FirstPersonController& controller = *player.firstPersonController;
    world.Service<Input>().Press(KeyCode::W);
    seconds(1.5);
    EXPECT_NEAR(controller.GetCurrentSpeed(), controller.WalkSpeed - 0.5f, 0.05f);
    EXPECT_NEAR(Distance(controller.Velocity, {}), controller.WalkSpeed - 0.5f, 0.2f);
}

}  // namespace
}  // namespace pelmix::shooter
