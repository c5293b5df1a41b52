/*
 * Puts assembled players into a loaded level and reads back their speed, health and animation
 * after real frames. Each is set up in the same order: assembled, given his view, given his
 * network role, and only then equipped, with EquipPlayer for the local one and EquipCopy for
 * another's copy. Shots are tried both ways: the local rifle fires at the copy's hit boxes, and a
 * fire message is given to the copy, which must show it without doing harm.
 */
#include "shooter/weapons/player_weapons.h"

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "shooter/core/game_input.h"
#include "shooter/engine/input.h"
#include "shooter/engine/scene.h"
#include "shooter/engine/sound.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_network.h"
#include "shooter/player/player_settings.h"
#include "shooter/weapons/body_animation.h"
#include "shooter/weapons/grenade_launcher.h"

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
    // Runs 50 frames of 20 ms for each second asked for, so 1.5 gives 75 frames.
    auto seconds = [&](double time) {
        for (int i = 0; i < static_cast<int>(time * 50); ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    };
    // Time to come down from his start just above the floor and to have the rifle in hand before
    // anything is measured.
    seconds(1);
    ASSERT_NE(guns.GetCurrentWeapon(), nullptr);
    EXPECT_EQ(guns.GetCurrentWeapon()->Info().Name, "Rifle");
    EXPECT_EQ(player.gunManager, &guns);
    zv_FirstPersonController& controller = *player.firstPersonController;
    world.Service<Input>().Press(KeyCode::W);
    seconds(1.5);
    EXPECT_NEAR(controller.GetCurrentSpeed(), controller.WalkSpeed - 0.5f, 0.05f);
    // The distance from the zero vector is the length of the velocity. This is how fast he really
    // moves, so it gets a wider margin than the speed the controller reports.
    EXPECT_NEAR(Distance(controller.Velocity, {}), controller.WalkSpeed - 0.5f, 0.2f);
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

// Two players in one world: the local one with his guns, and another's copy with hit boxes and a third-person gun.
struct TwoPlayers {
    TwoPlayers() {
        LoadLevel(world, "Sangar");
        world.Service<InputGate>().isCursorLocked = true;
        GameObject& me = world.CreateObject("Arash");
        me.SetPosition({0, 0.1f, -10});
        local = &AssemblePlayer(me);
        local->SetView(200000 + 1000, 2, true);
        local->playerSettings->ApplyNetworkRole(false, true);
        guns = &EquipPlayer(*local);
        GameObject& him = world.CreateObject("Bijan");
        him.SetPosition({0, 0.1f, 0});
        // Turned half round, towards the local player, who stands ten metres off at z -10.
        him.SetRotation(Quat::Euler(0, 180, 0));
        copy = &AssemblePlayer(him);
        copy->SetView(300000 + 1000, 3, false);
        copy->playerSettings->ApplyNetworkRole(false, true);
        thirdPerson = &EquipCopy(*copy);
        Seconds(1);
    }
    void Seconds(double time) {
        for (int i = 0; i < static_cast<int>(time * 50); ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    }
    // Makes one shot certain to go where it is aimed: the spread is zeroed together with its
    // ranges, so that it has no room to grow again, and nextFireTime is cleared so that a shot
    // just before does not hold this one back. The 0.2 s afterwards let the bullet arrive. The
    // part must be the name of an object in the copy.
    void ShootAt(const char* part) {
        local->playerCamera->LookAt(copy->Object().Find(part, true)->Position());
        zv_Gun& rifle = *guns->GetCurrentWeapon();
        rifle.spread = 0;
        rifle.spreadMinMax = rifle.defaultSpreadRange = {0, 0};
        rifle.nextFireTime = 0;
        rifle.MachineGunFire();
        Seconds(0.2);
    }

    VirtualLoop loop;
    World world{{&loop, 7, Role::Client, PELMIX_SHOOTER_CONTENT}};
    zv_PlayerReferences* local = nullptr;
    zv_PlayerReferences* copy = nullptr;
    zv_GunManager* guns = nullptr;
    zv_NetworkGun* thirdPerson = nullptr;
};

TEST(PlayerWeapons, ARifleOnAnothersArmTakesItsDamageAndOnHisHeadFiveTimesThatAndHisCopyShowsHisShots) {
    TwoPlayers players;
    const int damage = players.guns->GetCurrentWeapon()->Damage();
    zv_PlayerHealthManager& his = *players.copy->playerHealthManager;
    his.protecTime = 0;
    // An enemy: the local player is of no team here, he of the second.
    his.SetLiteNetTeam(Team::Team2);
    players.ShootAt("UpperArmLeft");
    EXPECT_EQ(his.GetHealth(), 100 - damage);
    // The hit is heard where he stands, and his body rocks to a side.
    auto* heard = players.copy->Object().GetComponent<SoundSource>();
    ASSERT_NE(heard, nullptr);
    EXPECT_FLOAT_EQ(heard->SpatialBlend, 1);
    auto* animations = players.copy->Object().GetComponent<zv_PlayerAnimations>();
    ASSERT_NE(animations, nullptr);
    EXPECT_EQ(players.copy->playerAnimations, animations);
    EXPECT_FALSE(animations->Hit.State.empty());
    GameObject& torso = *players.copy->Object().Find("Torso", true);
    // The rocking is measured on the torso's own rotation: more than 3 degrees off rest right
    // after the hit, and back within half a degree half a second later.
    EXPECT_GT(Angle(torso.LocalRotation(), Quat::Identity()), 3);
    players.Seconds(0.5);
    EXPECT_LT(Angle(torso.LocalRotation(), Quat::Identity()), 0.5f);
    // At 24 a hit the arm shot left him 76, and five times 24 is 120.
    players.ShootAt("Head");
    EXPECT_TRUE(his.IsDeath()) << damage * 5 << " is more than what was left";

    // His own shot, as his fire command reaches this copy: it is shown, and the copy's bullet hurts nobody.
    zv_PlayerHealthManager& mine = *players.local->playerHealthManager;
    // Cleared for the local player too, so that his full health at the end is owed to the harmless
    // bullet and not to protection.
    mine.protecTime = 0;
    PropertyTable fire;
    fire.Set("viewId", int32_t{300000 + 1000});
    fire.Set("cmd", int32_t{0});
    fire.Set("weaponType", int32_t{1});
    fire.Set("gunId", int32_t{0});
    // A point on the local player's body, 1.2 m above his feet: the shown shot is aimed at the one
    // whose health is checked.
    Vec3 at = players.local->Object().Position() + Vec3{0, 1.2f, 0};
    fire.Set("hx", at.x);
    fire.Set("hy", at.y);
    fire.Set("hz", at.z);
    fire.Set("iz", 1.0f);
    // Handed straight to the copy's network component, so no server or session is needed.
    players.copy->playerNetwork->ApplyLiteNetRpc(fire);
    EXPECT_EQ(animations->Upper.State, "RifleFire") << "his upper body plays the shot";
    players.Seconds(0.3);
    EXPECT_EQ(players.thirdPerson->ShotsShown, 1);
    EXPECT_EQ(mine.GetHealth(), 100);
}

}  // namespace
}  // namespace pelmix::shooter
