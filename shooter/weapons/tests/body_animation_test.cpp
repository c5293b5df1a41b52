/*
 * Drives the animations of a player's body directly, without a network, and reads back the layer
 * states and parameters that they set. The first test walks one body through equip, fire, reload,
 * block and hit in a fixed order, each step building on the state left by the one before. The
 * second makes a fresh body for each case and tells from its last step surface whether it made a
 * sound.
 */
#include "shooter/weapons/body_animation.h"

#include "shooter/core/game_data.h"
#include "shooter/core/utility.h"
#include "shooter/engine/scene.h"
#include "shooter/player/first_person_controller.h"
#include "shooter/player/player_settings.h"

#include "shooter/weapons/grenade_launcher.h"
#include "testing/shooter/weapon_fixture.h"

namespace pelmix::shooter {
namespace {

using BodyAnimation = WeaponWorld;

TEST_F(BodyAnimation, TheUpperBodyPlaysEachGunsFireEquipAndReloadAndTheArmsWaitForTheEquip) {
    Seconds(0.1);
    GameObject& body = world.CreateObject("Copy");
    auto& animations = body.AddComponent<zv_PlayerAnimations>();
    auto& copy = body.AddComponent<zv_NetworkGun>();
    copy.LocalGun = &Gun("Rifle");
    animations.SetNetworkGun(GunType::Machinegun, &copy);
    EXPECT_EQ(animations.Upper.State, "Equip");
    EXPECT_FALSE(animations.ControlArmsWithIK) << "the equip clip is not fought by the arms";
    // The equip clip must be over after these 0.4 s, which hands the arms back to the IK.
    Seconds(0.4);
    EXPECT_TRUE(animations.ControlArmsWithIK);
    EXPECT_FLOAT_EQ(animations.Parameters["GunType"], static_cast<float>(GunType::Machinegun));

    // The order matters: the shotgun and the sniper come right after the pistol, so "PistolFire"
    // is merely what the pistol left in the layer. Placed after the knife, they would show
    // "FireKnife".
    const std::pair<GunType, const char*> fires[] = {{GunType::Machinegun, "RifleFire"},
                                                     {GunType::Pistol, "PistolFire"},
                                                     {GunType::Shotgun, "PistolFire"},
                                                     {GunType::Sniper, "PistolFire"},
                                                     {GunType::Knife, "FireKnife"}};
    for (auto [type, state] : fires) {
        animations.PlayFireAnimation(type);
        EXPECT_EQ(animations.Upper.State, state) << "a shotgun or a sniper plays no fire of its own";
    }
    animations.PlayFireAnimation(GunType::Grenade);
    // Since marks when the state began. Two frames pass before the second call, so a restarted
    // throw would show a later time.
    double thrown = animations.Upper.Since;
    Frames(2);
    animations.PlayFireAnimation(GunType::Grenade);
    EXPECT_EQ(animations.Upper.Since, thrown) << "a throw under way is not started again";

    // A reload clip of 2 s for a gun that reloads in 2.5 s plays at 0.8, and at 1 again after.
    animations.ReloadLength = 2;
    animations.OnReload(true, 2.5f);
    EXPECT_FLOAT_EQ(animations.reloadSpeed, 0.8f);
    animations.OnReload(false, 2.5f);
    EXPECT_FLOAT_EQ(animations.reloadSpeed, 1);

    // While the weapons are blocked the animator gets -1 for the gun type; unblocking must bring
    // back the type set at the start, not a default.
    animations.BlockWeapons(1);
    EXPECT_FLOAT_EQ(animations.Parameters["GunType"], -1);
    animations.BlockWeapons(0);
    EXPECT_FLOAT_EQ(animations.Parameters["GunType"], static_cast<float>(GunType::Machinegun));
    animations.HitPlayer();
    // Either side is accepted, as the test does not fix which of the two a hit plays.
    EXPECT_TRUE(animations.Hit.State == "Right Hit" || animations.Hit.State == "Left Hit");
    EXPECT_FLOAT_EQ(animations.Parameters["HitType"], 1);
    animations.FPState = PlayerFPState::FireAiming;
    Frames(1);
    EXPECT_FLOAT_EQ(animations.Parameters["UpperState"], 1) << "firing while aiming is sent as firing";
}

// Where the game computes other players' steps, a walking body sounds its own on the floor under it; not when it
// stands, sits in a vehicle, or is the local player's, whose controller steps for him.
TEST_F(BodyAnimation, AWalkingBodySoundsItsStepsWhereTheGameComputesThem) {
    ASSERT_NE(LoadLevel(world, "Sangar"), nullptr);
    ASSERT_TRUE(GameDataOf(world).CalculateNetworkFootSteps);
    struct Case {
        const char* What;
        Vec3 Velocity;
        PlayerState State;
        bool OwnController, Steps;
    };
    // Each silent case differs from the walking one in what should silence it. The vehicle moves
    // at 8, faster than the walk, so only its state can keep the steps quiet; the local player has
    // the same speed and state as the walker and differs only by his controller.
    const Case cases[] = {{"walking", {0, 0, 3}, PlayerState::Walking, false, true},
                          {"standing", {}, PlayerState::Idle, false, false},
                          {"in a vehicle", {0, 0, 8}, PlayerState::InVehicle, false, false},
                          {"the local player", {0, 0, 3}, PlayerState::Walking, true, false}};
    for (const Case& each : cases) {
        GameObject& body = world.CreateObject(each.What);
        body.SetPosition({0, 0.05f, 0});
        auto& pose = body.AddComponent<zv_BodyPose>();
        auto& steps = body.AddComponent<zv_Footstep>();
        if (each.OwnController) body.AddComponent<zv_FirstPersonController>();
        auto& animations = body.AddComponent<zv_PlayerAnimations>();
        pose.Velocity = each.Velocity;
        pose.BodyState = each.State;
        Seconds(1);
        // A new zv_Footstep has sounded nothing, so an empty surface means that no step was made
        // in the whole second.
        EXPECT_EQ(steps.lastSurface, each.Steps ? "Concrete" : "") << each.What;
        // The switch stays on in the silent cases too, so their silence does not come from steps
        // being turned off.
        EXPECT_TRUE(animations.useFootSteps);
        // Each body stands on the same spot, so the last one goes before the next is made.
        world.Destroy(body);
        Frames(1);
    }
}

}  // namespace
}  // namespace pelmix::shooter
