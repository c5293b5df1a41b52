/*
 * Fires rifles, knives, grenades and shells in a small world and checks whom they hurt and what
 * they leave behind. The fixture lays a floor and adds helpers that place bodies and walls, aim
 * and fire a round, or set off a blast. Hit boxes and blasts report to a recording health object,
 * so a test acts, steps the world for a while and then reads the list of damage. Blasts, bullets
 * and holes are looked up in the world, the pools and the decal manager.
 */
#include "shooter/engine/scene.h"
#include "shooter/engine/sound.h"
#include "shooter/weapons/auto_fire.h"
#include "shooter/weapons/explosion.h"
#include "shooter/weapons/grenade_launcher.h"
#include "shooter/weapons/hit_boxes.h"
#include "shooter/weapons/pick_ups.h"
#include "shooter/weapons/weapon_pools.h"
#include "testing/shooter/weapon_fixture.h"

namespace pelmix::shooter {
namespace {

// A player's health as the hit boxes and blasts reach it.
class TestHealth : public IPlayerHealth {
public:
    // The weapons' owner plays for Team1, so a body is an enemy unless a test changes its side.
    Team Side = Team::Team2;
    bool Local = false;
    std::vector<DamageData> Taken;
    // Damage is only recorded and nothing is subtracted, so a body never dies and every hit can be
    // looked at by itself.
    void DoDamage(DamageData damage) override { Taken.push_back(std::move(damage)); }
    Team PlayerTeam() const override { return Side; }
    bool IsLocalPlayer() const override { return Local; }
    int Total() const {
        int total = 0;
        for (const DamageData& damage : Taken) total += damage.Damage;
        return total;
    }
};

class Shots : public WeaponWorld {
protected:
    Shots() {
        ApplyLayers(world);
        RegisterWeaponComponents(world);
        GameObject& floor = world.CreateObject("Floor");
        floor.SetTag("Concrete");
        floor.SetLayer(12);
        floor.SetPosition({0, -0.5f, 0});
        Collider::Box(floor, {60, 1, 60});
    }
    // A mannequin standing there, inside the capsule that other players' copies move with.
    GameObject& Body(Vec3 at, TestHealth& health, const std::string& name = "Bijan") {
        GameObject& body = *Instantiate(world, "Mannequin", at, {});
        body.SetName(name);
        GameObject& capsule = world.CreateObject("Capsule", &body);
        capsule.SetTag("Remote");
        capsule.SetLayer(9);
        Collider::Capsule(capsule, 0.4f, 1.8f, {0, 0.9f, 0});
        auto& boxes = body.AddComponent<zv_HitBoxManager>();
        boxes.SetupHitboxes();
        // The boxes hold a plain pointer, so the health object has to live for as long as shots or
        // blasts can still reach the body.
        boxes.healthManager = &health;
        return body;
    }
    // The position is the wall's centre and the size its full extent: a wall at z = 5 that is 0.3
    // thick has its near face at 4.85.
    GameObject& Wall(Vec3 at, Vec3 size, const std::string& tag = "Concrete") {
        GameObject& wall = world.CreateObject("Wall");
        wall.SetTag(tag);
        wall.SetLayer(12);
        wall.SetPosition(at);
        Collider::Box(wall, size);
        return wall;
    }
    // Aims the camera at a point and fires one round of the rifle.
    void ShootAt(Vec3 target) {
        owner.Camera->LookAt(target);
        zv_Gun& rifle = Gun("Rifle");
        // Without spread the bullet goes where the camera looks, so a test can pick a single box
        // to hit.
        rifle.spread = 0;
        rifle.spreadMinMax = rifle.defaultSpreadRange = {0, 0};
        // Clears the wait left by the previous round, so that two calls in a row both fire.
        rifle.nextFireTime = 0;
        rifle.MachineGunFire();
        // The bullet needs time to fly; the damage or the hole is there only after these frames.
        Seconds(0.3);
    }
    // With network set the blast counts as a copy of another player's, which is shown but does no
    // damage. Callers step a few frames before they read the health.
    zv_ExplosionDamage* Blast(Vec3 at, float damage, float radius, ZORVPlayer creator, bool network = false) {
        GameObject* blast = Instantiate(world, "Explosion", at, {});
        auto* burst = blast->GetComponent<zv_ExplosionDamage>();
        BulletData data;
        data.Damage = damage;
        data.WeaponID = 4;
        data.isNetwork = network;
        burst->SetRadius(radius);
        burst->InitExplosion(data, std::move(creator));
        return burst;
    }
};

TEST_F(Shots, TheHeadTakesFiveTimesTheDamageAnArmItsOwnAndABulletStopsAtTheFirstWall) {
    Seconds(1);
    TestHealth health;
    GameObject& body = Body({0, 0, 10}, health);
    const int damage = Gun("Rifle").Damage();
    ShootAt(body.Find("Head")->Position());
    ASSERT_EQ(health.Taken.size(), 1u);
    EXPECT_EQ(health.Taken[0].Damage, damage * 5);
    EXPECT_TRUE(health.Taken[0].isHeadShot);
    EXPECT_EQ(health.Taken[0].From, "Arash");
    EXPECT_EQ(health.Taken[0].Cause, DamageCause::Player);
    ShootAt(body.Find("UpperArmLeft")->Position());
    ASSERT_EQ(health.Taken.size(), 2u);
    EXPECT_EQ(health.Taken[1].Damage, damage);
    EXPECT_FALSE(health.Taken[1].isHeadShot);

    // A thin wall between checks of every second step still stops the bullet, and leaves a hole on it.
    ASSERT_EQ(GameDataOf(world).BulletHitDetectionStep, 2);
    Wall({0, 1.2f, 5}, {3, 3, 0.05f}, "Wood");
    ShootAt(body.Find("Torso")->Position());
    // Still the two hits from before: the third bullet never got to the torso.
    EXPECT_EQ(health.Taken.size(), 2u);
    auto* decals = zv_BulletDecalManager::Instance(world);
    ASSERT_FALSE(decals->Decals().empty());
    // The wall's near face is at 5 - 0.025 = 4.975, and the hole has to lie close to it.
    EXPECT_NEAR(decals->Decals().back()->Position().z, 5 - 0.025f, 0.05f);
}

// A hole in a crate that can move rides on it, one in the wall stays; when the crate goes, its hole goes with it and
// the ring of holes goes on without it.
TEST_F(Shots, AHoleOnAMovingCrateRidesOnItAndGoesWithIt) {
    Seconds(1);
    auto* decals = zv_BulletDecalManager::Instance(world);
    // A ring of two is full after one hole on the crate and one on the wall, which makes its
    // wrapping easy to see below.
    decals->maxDecalInstances = 2;
    GameObject& crate = Wall({-1, 1, 6}, {1, 1, 1}, "Wood");
    // The rigid body is what makes the crate movable; without gravity it stays at the height the
    // shot is aimed at.
    crate.AddComponent<RigidBody>().SetUseGravity(false);
    Wall({1, 1.2f, 6}, {1, 3, 0.05f});
    ShootAt({-1, 1, 6});
    ShootAt({1, 1.2f, 6});
    ASSERT_EQ(decals->Decals().size(), 2u);
    GameObject* onCrate = decals->Decals()[0];
    ASSERT_TRUE(onCrate->IsChildOf(crate));
    EXPECT_FALSE(decals->Decals()[1]->IsChildOf(crate));
    // Taken in the crate's own coordinates before it moves, so the same spot can be found again
    // afterwards.
    const Vec3 onItsSide = crate.InverseTransformPoint(onCrate->Position());
    crate.SetPosition({-1, 1, 9});
    EXPECT_LT(Distance(onCrate->Position(), crate.TransformPoint(onItsSide)), 0.001f);
    // The crate's near face moves from z = 5.5 to 8.5, so a hole left behind would still be near
    // 5.5.
    EXPECT_GT(onCrate->Position().z, 8);

    world.Destroy(crate);
    Seconds(0.1);
    ASSERT_EQ(decals->Decals().size(), 1u);
    // One hole is left and three are added, yet the ring may hold only two: it has to reuse places
    // and must not trip over the hole that was destroyed.
    for (int shot = 0; shot < 3; ++shot) ShootAt({1, 1.2f, 6});
    EXPECT_EQ(decals->Decals().size(), 2u);
}

TEST_F(Shots, TheKnifeReachesTheTorsoThroughTheCapsule) {
    Seconds(1);
    TestHealth health;
    GameObject& body = Body({0, 0, 1.2f}, health);
    owner.Camera->LookAt(body.Find("Torso")->Position());
    manager->ChangeCurrentWeaponTo(3);
    // Gives the change of weapon time to finish before the stab.
    Seconds(1);
    zv_Gun& knife = Gun("Knife");
    ASSERT_EQ(manager->GetCurrentWeapon(), &knife);
    knife.KnifeFire(false);
    // No frame runs after KnifeFire, so the stab lands within the call and not through a flying
    // bullet.
    ASSERT_EQ(health.Taken.size(), 1u);
    EXPECT_EQ(health.Taken[0].Damage, knife.Info().Damage);
}

TEST_F(Shots, ACopyOfAnothersShotShowsBloodAndHurtsNobody) {
    TestHealth health;
    GameObject& body = Body({0, 0, 10}, health);
    GameObject& shooter = world.CreateObject("Dariush");
    shooter.SetPosition({0, 1.4f, 0});
    auto& copy = shooter.AddComponent<zv_NetworkGun>();
    copy.LocalGun = &Gun("Rifle");
    copy.Fire(body.Find("Torso")->Position(), {0, 0, 1});
    Seconds(0.3);
    EXPECT_TRUE(health.Taken.empty());
    EXPECT_EQ(copy.ShotsShown, 1);
    auto* heard = shooter.GetComponent<SoundSource>();
    ASSERT_NE(heard, nullptr);
    EXPECT_FLOAT_EQ(heard->SpatialBlend, 1) << "heard from where the shooter stands";
    bool blood = false;
    // Blood hangs on the box that was hit, so it is looked for among the torso's children.
    for (GameObject* part : body.Find("Torso")->Children()) blood |= part->Name() == "Blood";
    EXPECT_TRUE(blood);
}

TEST_F(Shots, ABulletTakenAgainWithinItsLifeFliesOn) {
    GameObject& bullet = *world.Service<WeaponPools>().Take("Bullet", {0, 1, 0}, {});
    auto* flight = bullet.GetComponent<zv_Bullet>();
    BulletData slow;
    slow.Speed = 1;
    // At a speed of 1 the range of 1000 is far out of reach, so only the lifetime can end this
    // flight.
    slow.Range = 1000;
    flight->InitProjectile(slow);
    Seconds(4);
    bullet.SetPose({0, 1, 0}, {});
    // The second flight starts at 4 s and should end at 9 s. The first one's limit falls at 5 s,
    // so the bullet has to be alive at 6 s and gone at 9.5 s.
    flight->InitProjectile(slow);
    Seconds(2);
    EXPECT_TRUE(bullet.ActiveSelf()) << "the first flight's five seconds do not end the second";
    Seconds(3.5);
    EXPECT_FALSE(bullet.ActiveSelf());
}

// The pools' copies are made in the level that is open, and go with it when it is loaded again, as on a return to
// the match: the pools then make new ones.
TEST_F(Shots, ThePoolsMakeNewCopiesAfterTheLevelTheirsWentWith) {
    const int level = world.BeginScene("Sangar", /*additive=*/false);
    // Makes the pool fill itself in the first level, so that unloading it really takes copies
    // away.
    ASSERT_NE(world.Service<WeaponPools>().Take("Bullet", {0, 1, 0}, {}), nullptr);
    world.UnloadScene(level);
    world.BeginScene("Sangar", /*additive=*/false);
    // Many takes in a row, because a copy lost with the old level need not be the first one handed
    // out.
    for (int shot = 0; shot < 60; ++shot) {
        GameObject* bullet = world.Service<WeaponPools>().Take("Bullet", {0, 1, 0}, {});
        ASSERT_NE(bullet, nullptr);
        EXPECT_TRUE(bullet->ActiveSelf());
    }
}

TEST_F(Shots, ABlastFallsOffWithDistanceAndSparesWhatAWallHidesTeammatesAndTheThrower) {
    TestHealth near, hidden, mate, far;
    near.Side = hidden.Side = far.Side = Team::Team2;
    mate.Side = Team::Team1;
    Body({4, 0, 0}, near, "Near");
    Body({-4, 0, 0}, hidden, "Hidden");
    Body({0, 0, 4}, mate, "Mate");
    // At 9 m he is outside the blast's radius of 8 m.
    Body({0, 0, -9}, far, "Far");
    Wall({-2, 1.5f, 0}, {0.3f, 3, 3});
    TestHealth self;
    self.Local = true;
    self.Side = Team::Team1;
    GameObject& thrower = Body({0, 0, -2}, self, "Thrower");
    ZORVPlayer creator{"Thrower", &thrower, true, true, Team::Team1, nullptr, 1001};
    GameDataOf(world).SelfGrenadeDamage = false;
    Blast({0, 0.1f, 0}, 100, 8, creator);
    Frames(2);
    // Its centre is 4 m away at the feet and a little more at the chest.
    EXPECT_NEAR(near.Total(), 50, 6);
    ASSERT_EQ(near.Taken.size(), 1u) << "once, through the player's health and not again through his hit boxes";
    EXPECT_EQ(near.Taken[0].Cause, DamageCause::Explosion);
    EXPECT_EQ(near.Taken[0].From, "Thrower");
    EXPECT_EQ(hidden.Total(), 0);
    EXPECT_EQ(mate.Total(), 0);
    EXPECT_EQ(far.Total(), 0);
    EXPECT_EQ(self.Total(), 0);
    GameDataOf(world).SelfGrenadeDamage = true;
    // This blast is 2 m from the thrower, as the first was; only the setting has changed.
    Blast({0, 0.1f, -4}, 100, 8, creator);
    Frames(2);
    EXPECT_GT(self.Total(), 0);
    // A copy's blast hurts nobody.
    int before = near.Total();
    // Goes off right at Near's feet, where a real blast would hurt most. His total was read again
    // just before, because the second blast, about 5.7 m away, could reach him too.
    Blast({4, 0.1f, 0}, 100, 8, creator, true);
    Frames(2);
    EXPECT_EQ(near.Total(), before);
}

TEST_F(Shots, AGrenadeBurstsThreeSecondsAfterTheThrowAndAShellAtItsFirstContact) {
    Seconds(1);
    TestHealth target;
    Body({0, 0, 6}, target);
    manager->ChangeCurrentWeaponTo(2);
    Seconds(1);
    owner.Camera->LookAt({0, 1.6f, 6});
    zv_Gun& grenade = Gun("Grenade");
    grenade.GrenadeFire(false);
    double thrown = -1;
    double burst = -1;
    for (int i = 0; i < 300 && burst < 0; ++i) {
        Frames(1);
        // The fuse is timed from the frame in which the throw is counted, not from the GrenadeFire
        // call, since the throwing animation comes in between.
        if (thrown < 0 && owner.Grenades == 1) thrown = world.Time().Time;
        if (burst < 0 && world.FindComponent<zv_ExplosionDamage>()) burst = world.Time().Time;
    }
    ASSERT_GT(thrown, 0);
    EXPECT_NEAR(burst - thrown, 3, 0.05);

    // The launcher's shell, fired at a wall 5 m ahead, bursts where it meets it.
    Seconds(2);
    Wall({0, 1.5f, 5}, {4, 3, 0.3f});
    // Puts the launcher into slot 0 by hand; the current index is the grenade's slot 2, so going
    // to 0 is a real change of weapon.
    manager->PlayerEquip[0] = &Gun("Launcher");
    manager->currentWeaponIndex = 2;
    manager->ChangeCurrentWeaponTo(0);
    Seconds(1);
    owner.Camera->LookAt({0, 1.6f, 5});
    Gun("Launcher").GunTypeFire();
    ASSERT_EQ(owner.Shells, 1);
    zv_ExplosionDamage* blast = nullptr;
    for (int i = 0; i < 100 && !blast; ++i) {
        Frames(1);
        blast = world.FindComponent<zv_ExplosionDamage>();
    }
    ASSERT_TRUE(blast);
    // Within the step's flight of 0.9 m before the wall's face.
    EXPECT_NEAR(blast->Object().Position().z, 4.85f - 0.45f, 0.45f);
    EXPECT_FLOAT_EQ(blast->explosionRadius, 6);
    EXPECT_EQ(blast->Creator().Name, "Arash");
}

TEST_F(Shots, ACopiedShellsBlastOnTheServerCarriesTheFirersActor) {
    GameObject& firer = world.CreateObject("Dariush");
    firer.SetPosition({0, 1.4f, 0});
    auto& copy = firer.AddComponent<zv_NetworkGun>();
    copy.LocalGun = &Gun("Launcher");
    // The blast's creator has to come from here and not from the launcher, which belongs to the
    // local player.
    copy.Actor = {"Dariush", &firer, true, true, Team::Team2, nullptr, 4001};
    Wall({0, 1.5f, 5}, {4, 3, 0.3f});
    PropertyTable shell;
    shell.Set("position", Vector3{0, 1.4f, 0.5f});
    // The identity rotation looks along +z, straight at the wall.
    shell.Set("rotation", Quaternion{0, 0, 0, 1});
    ASSERT_TRUE(copy.FireCustomLogic(shell));
    zv_ExplosionDamage* blast = nullptr;
    for (int i = 0; i < 100 && !blast; ++i) {
        Frames(1);
        blast = world.FindComponent<zv_ExplosionDamage>();
    }
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->Creator().Name, "Dariush");
    // Marked as a copy's, so the blast does no damage of its own.
    EXPECT_TRUE(blast->CachedData().isNetwork);
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

TEST_F(Shots, AutoFireWaitsOnAnEnemyBeforeFiringAndStartsAgainOnceNoEnemyIsInSight) {
    Seconds(1);
    GameDataOf(world).AutoWeaponFire = true;
    auto& automatic = world.CreateObject("AutoFire").AddComponent<zv_AutoWeaponFire>();
    TestHealth enemy;
    GameObject& body = Body({0, 0, 10}, enemy);
    owner.Camera->LookAt(body.Find("Torso")->Position());
    // Ten frames are enough for the waiting bar to appear but too short for the delay to run out.
    Frames(10);
    EXPECT_TRUE(owner.Shots.empty()) << "not before the delay";
    EXPECT_TRUE(automatic.BarShown);
    Seconds(0.5);
    // More than one shot shows that it keeps firing while the enemy is in sight.
    EXPECT_GT(owner.Shots.size(), 1u);
    // A teammate is no enemy.
    owner.Shots.clear();
    enemy.Side = Team::Team1;
    Seconds(0.5);
    EXPECT_TRUE(owner.Shots.empty());
    // The wait is back at zero, so the next enemy gets the whole delay again.
    EXPECT_FLOAT_EQ(automatic.waitTime, 0);
}

}  // namespace
}  // namespace pelmix::shooter
