#include "shooter/weapons/body_animation.h"

#include "shooter/weapons/grenade_launcher.h"
#include "shooter/weapons/tests/weapon_fixture.h"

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
    Seconds(0.4);
    EXPECT_TRUE(animations.ControlArmsWithIK);
    EXPECT_FLOAT_EQ(animations.Parameters["GunType"], static_cast<float>(GunType::Machinegun));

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

    animations.BlockWeapons(1);
    EXPECT_FLOAT_EQ(animations.Parameters["GunType"], -1);
    animations.BlockWeapons(0);
    EXPECT_FLOAT_EQ(animations.Parameters["GunType"], static_cast<float>(GunType::Machinegun));
    animations.HitPlayer();
    EXPECT_TRUE(animations.Hit.State == "Right Hit" || animations.Hit.State == "Left Hit");
    EXPECT_FLOAT_EQ(animations.Parameters["HitType"], 1);
    animations.FPState = PlayerFPState::FireAiming;
    Frames(1);
    EXPECT_FLOAT_EQ(animations.Parameters["UpperState"], 1) << "firing while aiming is sent as firing";
}

}  // namespace
}  // namespace pelmix::shooter
