#include "shooter/weapons/tests/weapon_fixture.h"

namespace pelmix::shooter {
namespace {

using Guns = WeaponWorld;

TEST_F(Guns, TheRifleHeldFiresNoFasterThanElevenTenthsOfItsRateThenReloadsInItsReloadTime) {
    Seconds(1);
    zv_Gun& rifle = Gun("Rifle");
    ASSERT_EQ(manager->GetCurrentWeapon(), &rifle);
    HoldFire(4.0);
    ASSERT_GE(owner.Shots.size(), 30u);
    double rate = rifle.Info().FireRate;
    for (size_t i = 1; i < 30; ++i) EXPECT_GE(owner.Shots[i].Time - owner.Shots[i - 1].Time, 1.1 * rate - 1e-6);
    EXPECT_EQ(owner.Shots.size(), 30u) << "the 31st shot waits for the reload";
    double emptied = owner.Shots[29].Time;
    EXPECT_TRUE(rifle.isReloading);
    while (rifle.isReloading) Frames(1);
    EXPECT_NEAR(world.Time().Time - emptied, 0.2 + rifle.ReloadTime(), 0.05);
    EXPECT_EQ(rifle.bulletsLeft(), 30);
    EXPECT_EQ(rifle.m_remainingClips, 90 - 30);
}

TEST_F(Guns, AReloadMovesOnlyTheMissingRoundsOrSpendsOneMagazineEvenWhenASwitchCutsIt) {
    Seconds(1);
    zv_Gun& rifle = Gun("Rifle");
    rifle.SetBulletsLeft(28);
    rifle.m_remainingClips = 7;
    rifle.Reload(0);
    Seconds(rifle.ReloadTime() + 0.1);
    EXPECT_EQ(rifle.bulletsLeft(), 30);
    EXPECT_EQ(rifle.m_remainingClips, 5);

    rifle.AmmoType = AmmunitionType::Clips;
    rifle.SetBulletsLeft(12);
    rifle.m_remainingClips = 2;
    rifle.Reload(0);
    Seconds(0.5);
    ASSERT_TRUE(rifle.isReloading);
    manager->ChangeCurrentWeaponTo(1);
    Seconds(1);
    EXPECT_EQ(manager->GetCurrentWeapon(), &Gun("Pistol"));
    EXPECT_TRUE(rifle.inReloadMode);
    manager->ChangeCurrentWeaponTo(0);
    Seconds(1.5 + rifle.ReloadTime());
    EXPECT_EQ(rifle.bulletsLeft(), 30);
    EXPECT_EQ(rifle.m_remainingClips, 1) << "the resumed reload spends no second magazine";
}

TEST_F(Guns, TheFireModesCycleAndABurstFiresThreeRoundsAtMostWhatIsLoaded) {
    Seconds(1);
    zv_Gun& rifle = Gun("Rifle");
    std::vector<zv_GunBase::FireType> modes;
    for (int i = 0; i < 3; ++i) {
        rifle.ChangeTypeFire();
        modes.push_back(rifle.GetFireType());
    }
    EXPECT_EQ(modes,
              (std::vector{zv_GunBase::FireType::Semi, zv_GunBase::FireType::Single, zv_GunBase::FireType::Auto}));
    rifle.ChangeTypeFire();
    ASSERT_EQ(rifle.WeaponType(), GunType::Burst);
    Press();
    Seconds(1);
    EXPECT_EQ(owner.Shots.size(), 3u);
    EXPECT_EQ(owner.Shots[0].Type, GunType::Machinegun) << "the command carries the weapon's own type";
    rifle.SetBulletsLeft(2);
    rifle.AutoReload = false;
    Press();
    Seconds(1);
    EXPECT_EQ(owner.Shots.size(), 5u);
}

TEST_F(Guns, AShotgunFiresEachPelletAsAShotAndAFirePressCutsItsRoundByRoundReload) {
    Seconds(1);
    zv_Gun& shotgun = Gun("Shotgun");
    manager->PlayerEquip[0] = &shotgun;
    manager->currentWeaponIndex = 1;
    manager->ChangeCurrentWeaponTo(0);
    Seconds(1);
    ASSERT_EQ(manager->GetCurrentWeapon(), &shotgun);
    Press();
    Frames(1);
    EXPECT_EQ(owner.Shots.size(), static_cast<size_t>(shotgun.pelletsPerShot));
    EXPECT_EQ(shotgun.bulletsLeft(), shotgun.BulletsPerMagazine() - 1);

    shotgun.SetBulletsLeft(3);
    int spare = shotgun.m_remainingClips;
    shotgun.Reload(0);
    const WeaponClips& clips = shotgun.Animation->Clips;
    // Into the second insert, then fire.
    Seconds(clips.StartReload + clips.Insert * 1.5);
    ASSERT_EQ(shotgun.bulletsLeft(), 4);
    shotgun.CancelReloading();
    Seconds(clips.Insert + clips.EndReload + 0.1);
    EXPECT_FALSE(shotgun.isReloading);
    EXPECT_EQ(shotgun.bulletsLeft(), 5) << "of five missing rounds two went in";
    EXPECT_EQ(shotgun.m_remainingClips, spare - 2);
}

TEST_F(Guns, TheLastGrenadeThrownSwitchesBackToTheGunBefore) {
    Seconds(1);
    zv_Gun& grenade = Gun("Grenade");
    grenade.m_remainingClips = 0;
    manager->ChangeCurrentWeaponTo(2);
    Seconds(1);
    ASSERT_EQ(manager->GetCurrentWeapon(), &grenade);
    Press();
    Seconds(2);
    EXPECT_EQ(owner.Grenades, 1);
    EXPECT_EQ(grenade.bulletsLeft(), 0);
    EXPECT_EQ(manager->currentWeaponIndex, 0);
    EXPECT_EQ(manager->GetCurrentWeapon(), &Gun("Rifle"));
    EXPECT_TRUE(Gun("Rifle").Object().ActiveSelf());
}

TEST_F(Guns, EachGunTakesItsWeightFromTheWalkAndSlotsTakeOnlyTheirKinds) {
    Seconds(1);
    // A rifleman walks at the walking speed less half a metre a second; the launcher is the heaviest.
    EXPECT_FLOAT_EQ(manager->WeaponWeight(), 0.5f);
    EXPECT_FLOAT_EQ(Gun("Launcher").WeaponWeight(), 1.5f);
    const auto& ruler = GameDataOf(world).weaponSlotRuler;
    EXPECT_TRUE(ruler.CanBeOnSlot(GunType::Launcher, 0));
    EXPECT_FALSE(ruler.CanBeOnSlot(GunType::Pistol, 0));
    EXPECT_TRUE(ruler.CanBeOnSlot(GunType::Knife, 3));
    EXPECT_FALSE(ruler.CanBeOnSlot(GunType::Grenade, 4));
    std::vector<std::string> slots;
    for (zv_Gun* gun : manager->PlayerEquip) slots.push_back(gun ? gun->Info().Name : "");
    EXPECT_EQ(slots, (std::vector<std::string>{"Rifle", "Pistol", "Grenade", "Knife"}));
}

}  // namespace
}  // namespace pelmix::shooter
