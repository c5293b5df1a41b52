/*
 * Plays a headless player's guns through simulated time and checks what comes out: the shots and
 * grenades that his owner records, the rounds loaded and spare, the slot in hand and which gun
 * objects are active. Most tests first let a second pass, so that the starting rifle is out before
 * they act. Actions come either as calls to the manager or a gun, or as keys pressed in the Input
 * service, and take effect as frames run. Tests that need a gun outside the starting slots put it
 * into slot 0 themselves.
 */
#include "shooter/engine/input.h"
#include "shooter/weapons/loadout_display.h"
#include "shooter/weapons/recoil.h"
#include "shooter/weapons/sniper_scope.h"
#include "testing/shooter/weapon_fixture.h"

namespace pelmix::shooter {
namespace {

using Guns = WeaponWorld;

TEST_F(Guns, TheRifleHeldFiresNoFasterThanElevenTenthsOfItsRateThenReloadsInItsReloadTime) {
    Seconds(1);
    zv_Gun& rifle = Gun("Rifle");
    ASSERT_EQ(manager->GetCurrentWeapon(), &rifle);
    HoldFire(4.0);
    // Stops the test here if too few shots came, since the lines below index up to Shots[29].
    ASSERT_GE(owner.Shots.size(), 30u);
    double rate = rifle.Info().FireRate;
    // FireRate is the time between shots, not shots per second, so a tenth more of it is the least
    // gap allowed. The small allowance absorbs rounding in the frame times.
    for (size_t i = 1; i < 30; ++i) EXPECT_GE(owner.Shots[i].Time - owner.Shots[i - 1].Time, 1.1 * rate - 1e-6);
    EXPECT_EQ(owner.Shots.size(), 30u) << "the 31st shot waits for the reload";
    double emptied = owner.Shots[29].Time;
    EXPECT_TRUE(rifle.isReloading);
    while (rifle.isReloading) Frames(1);
    // The reload is over 0.2 s plus the reload time after the last shot; the 0.05 s of tolerance
    // covers the frames' steps.
    EXPECT_NEAR(world.Time().Time - emptied, 0.2 + rifle.ReloadTime(), 0.05);
    EXPECT_EQ(rifle.bulletsLeft(), 30);
    EXPECT_EQ(rifle.m_remainingClips, 90 - 30);
}

TEST_F(Guns, AReloadMovesOnlyTheMissingRoundsOrSpendsOneMagazineEvenWhenASwitchCutsIt) {
    Seconds(1);
    zv_Gun& rifle = Gun("Rifle");
    // Here the spare counts single rounds: 28 of 30 loaded means two are missing, so 7 spare
    // become 5.
    rifle.SetBulletsLeft(28);
    rifle.m_remainingClips = 7;
    rifle.Reload(0);
    Seconds(rifle.ReloadTime() + 0.1);
    EXPECT_EQ(rifle.bulletsLeft(), 30);
    EXPECT_EQ(rifle.m_remainingClips, 5);

    // Now the spare counts magazines: one fills the gun to 30 whatever was left in it, so 2 become
    // 1 and the 12 loaded rounds are not given back.
    rifle.AmmoType = AmmunitionType::Clips;
    rifle.SetBulletsLeft(12);
    rifle.m_remainingClips = 2;
    rifle.Reload(0);
    Seconds(0.5);
    ASSERT_TRUE(rifle.isReloading);
    manager->ChangeCurrentWeaponTo(1);
    Seconds(1);
    EXPECT_EQ(manager->GetCurrentWeapon(), &Gun("Pistol"));
    // The switch stops the reload but the gun remembers that it owes one, which is what lets it
    // resume when taken out again.
    EXPECT_TRUE(rifle.inReloadMode);
    manager->ChangeCurrentWeaponTo(0);
    // Leaves time for drawing the rifle and then for a whole reload, since the interrupted one may
    // start over.
    Seconds(1.5 + rifle.ReloadTime());
    EXPECT_EQ(rifle.bulletsLeft(), 30);
    EXPECT_EQ(rifle.m_remainingClips, 1) << "the resumed reload spends no second magazine";
}

TEST_F(Guns, TheFireModesCycleAndABurstFiresThreeRoundsAtMostWhatIsLoaded) {
    Seconds(1);
    zv_Gun& rifle = Gun("Rifle");
    std::vector<zv_GunBase::FireType> modes;
    // Starting from automatic, three changes go all the way round and end on automatic again, so
    // the fourth below lands on the burst.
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
    // Two rounds cut the burst of three short, bringing the total from 3 shots to 5. Automatic
    // reloading is off so that no fresh rounds can complete the burst.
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
    // The shotgun now sits in slot 0, which is also the slot in hand. Pretending that slot 1 is in
    // hand makes the next call a real change of slot.
    manager->currentWeaponIndex = 1;
    manager->ChangeCurrentWeaponTo(0);
    Seconds(1);
    ASSERT_EQ(manager->GetCurrentWeapon(), &shotgun);
    Press();
    Frames(1);
    // One press gives as many shots as there are pellets, yet takes a single round from the
    // magazine.
    EXPECT_EQ(owner.Shots.size(), static_cast<size_t>(shotgun.pelletsPerShot));
    EXPECT_EQ(shotgun.bulletsLeft(), shotgun.BulletsPerMagazine() - 1);

    shotgun.SetBulletsLeft(3);
    int spare = shotgun.m_remainingClips;
    shotgun.Reload(0);
    const WeaponClips& clips = shotgun.Animation->Clips;
    // Into the second insert, then fire.
    Seconds(clips.StartReload + clips.Insert * 1.5);
    // Time stands one and a half inserts in: the first round took the count from 3 to 4, and the
    // second is still on its way.
    ASSERT_EQ(shotgun.bulletsLeft(), 4);
    // Cancelling does not drop the round being inserted: it still goes in, making 5, and then the
    // closing clip plays. Hence the wait of one insert and the end of the reload.
    shotgun.CancelReloading();
    Seconds(clips.Insert + clips.EndReload + 0.1);
    EXPECT_FALSE(shotgun.isReloading);
    EXPECT_EQ(shotgun.bulletsLeft(), 5) << "of five missing rounds two went in";
    EXPECT_EQ(shotgun.m_remainingClips, spare - 2);
}

TEST_F(Guns, TheLastGrenadeThrownSwitchesBackToTheGunBefore) {
    Seconds(1);
    zv_Gun& grenade = Gun("Grenade");
    // With no spare left, the one loaded grenade is the last, and throwing it must lead back to
    // the gun held before.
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
    // Slots are counted from 0, and the ruler decides by the gun's type, not by what the slot
    // holds now.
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

namespace pelmix::shooter {
namespace {

TEST_F(Guns, TenKicksNeverLiftTheViewPastTheMostRecoilAndItComesBackAfter) {
    auto& recoil = owner.Camera->AddComponent<zv_Recoil>();
    recoil.Manager = manager;
    Seconds(1);
    // The fire button held: the rifle fires, and each of ten shots kicks by a degree.
    world.Service<Input>().Press(KeyCode::Mouse0);
    float highest = 0;
    for (int i = 0; i < 10; ++i) {
        // Ten kicks of one degree would add up to 10 if nothing held them, so the limit of 5 is
        // truly put to the test. The lower bound of 3 further down shows that kicks do pile up.
        recoil.SetRecoil(1, 6);
        Frames(6);
        highest = std::max(highest, recoil.Lift());
    }
    EXPECT_TRUE(Gun("Rifle").isFiring);
    EXPECT_LE(recoil.Recoil, 5);
    EXPECT_LE(highest, 5.01f);
    EXPECT_GT(highest, 3);
    world.Service<Input>().Release(KeyCode::Mouse0);
    Seconds(3);
    EXPECT_NEAR(recoil.Lift(), 0, 0.05f);
    // Switched off, shots leave the view alone.
    recoil.Disabled = true;
    // This check relies on the three seconds before it: the recoil has already settled near zero,
    // so any kick let through would stand out.
    recoil.SetRecoil(1, 6);
    EXPECT_NEAR(recoil.Recoil, 0, 0.05f);
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

// Uses its own world and loop, because the strip is a separate object that has to follow the
// manager's switches. Its frame is measured in slots, so resting on the knife reads 3.
TEST(Loadout, ASwitchShowsTheStripSlidesItsFrameAndFadesItOutLater) {
    HeadlessOwner owner;
    VirtualLoop loop;
    World world{{&loop, 5, Role::Client, PELMIX_SHOOTER_CONTENT}};
    auto& strip = world.CreateObject("Loadout").AddComponent<zv_WeaponLoadoutUI>();
    zv_GunManager& manager = MakeHeadlessPlayer(world, owner);
    auto frames = [&](double seconds) {
        // Adding a half rounds to the nearest whole frame of 20 ms instead of cutting down: 0.5 s
        // gives 25 frames.
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5); ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    };
    frames(1);
    EXPECT_EQ(strip.Slots, (std::vector<std::string>{"Rifle", "Pistol", "Grenade", "Knife"}));
    EXPECT_FALSE(strip.Shown);
    manager.ChangeCurrentWeaponTo(3);
    // Fading in takes 0.25 s and the slide about 0.18 s.
    frames(0.5);
    EXPECT_TRUE(strip.Shown);
    EXPECT_FLOAT_EQ(strip.Alpha, 1);
    EXPECT_FLOAT_EQ(strip.Frame, 3);
    // The strip is still up 2.5 s after the switch and gone by 3.5 s, so its hiding falls between
    // the two.
    frames(2);
    EXPECT_TRUE(strip.Shown);
    frames(1);
    EXPECT_FALSE(strip.Shown);
    // Always shown, it stays.
    strip.SetVisibility(zv_WeaponLoadoutUI::VisibilityMode::AlwaysShow);
    manager.ChangeCurrentWeaponTo(0);
    // Longer than the 3.5 s by which the strip had gone above, so only the visibility mode can be
    // keeping it.
    frames(4);
    EXPECT_TRUE(strip.Shown);
    EXPECT_FLOAT_EQ(strip.Frame, 0);
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

TEST_F(Guns, AQuickKnifeOrGrenadeReturnsToTheRifleAndNoSwitchHappensMeanwhile) {
    Seconds(1);
    zv_Gun& rifle = Gun("Rifle");
    manager->DoFastKnifeShot();
    EXPECT_EQ(manager->GetCurrentWeapon(), &Gun("Knife"));
    EXPECT_FALSE(rifle.Object().ActiveSelf());
    // The knife's slot is already the current one while the quick strike runs. The request for
    // slot 1 is dropped, not queued, as the rifle is what comes back afterwards.
    manager->ChangeCurrentWeaponTo(1);
    EXPECT_EQ(manager->currentWeaponIndex, 3) << "no switch during the quick knife";
    Seconds(1);
    EXPECT_EQ(manager->GetCurrentWeapon(), &rifle);
    EXPECT_TRUE(rifle.Object().ActiveSelf());
    EXPECT_TRUE(manager->CanSwich);

    zv_Gun& grenade = Gun("Grenade");
    const int spare = grenade.m_remainingClips;
    Seconds(1);
    ASSERT_TRUE(grenade.AllowQuickFire());
    manager->DoSingleGrenadeThrow();
    Seconds(2.5);
    EXPECT_EQ(owner.Grenades, 1);
    EXPECT_EQ(manager->GetCurrentWeapon(), &rifle);
    // The throw empties the grenade, then one comes over from the spare: loaded is 1 again and the
    // spare is one less, ready for another quick throw.
    EXPECT_EQ(grenade.bulletsLeft(), 1) << "the next one is loaded from the spare";
    EXPECT_EQ(grenade.m_remainingClips, spare - 1);
}

TEST_F(Guns, BlockingHidesEveryGunAndReleasingShowsTheSameOneAgain) {
    Seconds(1);
    manager->ChangeCurrentWeaponTo(1);
    Seconds(1);
    manager->BlockAllWeapons();
    EXPECT_FALSE(manager->HasAWeaponActive());
    manager->ChangeCurrentWeaponTo(0);
    // A change asked for while blocked is ignored, so the index stays on the pistol and the
    // release brings the pistol back, not the rifle.
    EXPECT_EQ(manager->currentWeaponIndex, 1);
    manager->ReleaseWeapons(false);
    EXPECT_TRUE(Gun("Pistol").Object().ActiveSelf());
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

TEST_F(Guns, EachLevelOfTheGunRaceReplacesSlotZeroAtOnce) {
    Seconds(1);
    const int sniper = GameDataOf(world).GetWeaponID("Sniper");
    // Takes a gun's id, not a slot index, and puts that gun into slot 0. No frame runs before the
    // checks, so the swap must be complete when the call returns.
    manager->ChangeToInstant(sniper);
    EXPECT_EQ(manager->currentWeaponIndex, 0);
    EXPECT_EQ(manager->PlayerEquip[0], &Gun("Sniper"));
    EXPECT_TRUE(Gun("Sniper").Object().ActiveSelf());
    EXPECT_FALSE(Gun("Rifle").Object().ActiveSelf());
    // An id that no gun has leaves the slot as it was.
    manager->ChangeToInstant(99);
    EXPECT_EQ(manager->PlayerEquip[0], &Gun("Sniper"));
    // The slot keys and the wheel do nothing in a gun race.
    manager->isGunRace = true;
    world.Service<Input>().Press(KeyCode::Alpha2);
    Frames(1);
    world.Service<Input>().Release(KeyCode::Alpha2);
    // The returned index is the slot already in hand, so the wheel has moved nothing.
    EXPECT_EQ(manager->SwitchNext(), 0);
    Seconds(1);
    EXPECT_EQ(manager->GetCurrentWeapon(), &Gun("Sniper"));
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

TEST_F(Guns, TheGunBobsWhileItsHolderWalksLowersInASprintAndComesBackAtRest) {
    Seconds(1);
    GameObject& bob = *owner.Camera->Find("WeaponBob");
    GameObject& sprint = *owner.Camera->Find("WeaponSprint");
    owner.Speed = {0, 0, 4};
    float furthest = 0;
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        // The furthest point over 100 frames is kept, because a single reading could catch the bob
        // as it passes through its centre.
        furthest = std::max(furthest, bob.LocalPosition().Length());
    }
    EXPECT_GT(furthest, 0.005f) << "walking bobs the gun";
    EXPECT_LT(furthest, 0.1f);
    owner.Moving = PlayerState::Running;
    owner.Speed = {0, 0, 7};
    Seconds(1);
    EXPECT_LT(sprint.LocalPosition().y, -0.05f) << "a sprint lowers it";
    // Both offsets have to die away once the holder stands still; otherwise the gun would rest
    // away from its place.
    owner.Moving = PlayerState::Idle;
    owner.Speed = {};
    Seconds(2);
    EXPECT_LT(bob.LocalPosition().Length(), 0.002f);
    EXPECT_LT(sprint.LocalPosition().Length(), 0.002f);
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

TEST_F(Guns, TheSnipersScopeComesUpOnceTheGunIsNearlyAtItsAimAndGoesWithTheAim) {
    Seconds(1);
    zv_Gun& sniper = Gun("Sniper");
    manager->PlayerEquip[0] = &sniper;
    manager->currentWeaponIndex = 1;
    manager->ChangeCurrentWeaponTo(0);
    Seconds(1);
    auto& scope = *sniper.Object().GetComponent<zv_SniperScope>();
    world.Service<Input>().Press(KeyCode::Mouse1);
    // After one frame the aim has begun but the gun has barely left its rest, which separates
    // aiming from being scoped.
    Frames(1);
    EXPECT_TRUE(sniper.isAiming);
    EXPECT_FALSE(scope.Scoped()) << "not before the gun has come most of the way";
    Seconds(1);
    EXPECT_TRUE(scope.Scoped());
    EXPECT_EQ(scope.DistanceText, "") << "nothing ahead to tell the distance of";
    // A wall ahead of the lens: its distance in whole metres, two digits at least, with a small "m".
    GameObject& wall = world.CreateObject("Wall");
    Collider::Box(wall, {10, 10, 0.2f});
    const Vec3 eye = owner.Camera->Position();
    // 7.3 rounds to 7 and is padded to "07", while 128.6 rounds up to 129 and keeps its three
    // digits.
    for (const auto& [metres, told] :
         std::vector<std::pair<float, std::string>>{{7.3f, "07<size=10>m</size>"}, {128.6f, "129<size=10>m</size>"}}) {
        // The wall is 0.2 m thick and placed by its centre, so half of that is added to put its
        // near face at the wanted distance.
        wall.SetPosition(eye + owner.Camera->Forward() * (metres + 0.1f));
        Frames(2);
        EXPECT_EQ(scope.DistanceText, told) << metres;
    }
    scope.ShowDistance = false;
    Frames(1);
    EXPECT_EQ(scope.DistanceText, "") << "a scope that does not tell it";
    world.Service<Input>().Release(KeyCode::Mouse1);
    Frames(2);
    EXPECT_FALSE(scope.Scoped());
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

// No frame runs between the dispatch and the last check, so the manager must take the new value
// while the settings event is being handled.
TEST_F(Guns, TheWeaponCamerasFieldOfViewFollowsTheRuntimeSetting) {
    Seconds(0.1);
    EXPECT_FLOAT_EQ(manager->WeaponCameraFOV, 55);
    GameDataOf(world).RuntimeSettings().SetSettingOf(PreferencesOf(world), "Weapon FOV", 62.f);
    world.Service<zv_EventHandler>().DispatchGameSettingsChange();
    EXPECT_FLOAT_EQ(manager->WeaponCameraFOV, 62);
}

}  // namespace
}  // namespace pelmix::shooter
