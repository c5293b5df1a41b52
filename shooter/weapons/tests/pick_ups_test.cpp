#include "shooter/weapons/pick_ups.h"

#include "shooter/engine/scene.h"
#include "shooter/net/tests/session_fixture.h"
#include "shooter/weapons/server_checks.h"
#include "shooter/weapons/tests/weapon_fixture.h"
#include "shooter/weapons/weapon_pools.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

// One player's client: his world on its own clock, his guns, and the pick-up manager on his probe's network.
struct Client {
    Client(ShooterProbe& probe, const std::string& nick) : probe(probe) {
        owner.Nick = nick;
        owner.View = probe.ViewId();
        manager = &MakeHeadlessPlayer(world, owner);
        ApplyLayers(world);
        GameObject& floor = world.CreateObject("Floor");
        floor.SetPosition({0, -0.5f, 0});
        Collider::Box(floor, {40, 1, 40});
        pickUps = &world.CreateObject("PickUps").AddComponent<zv_GunPickUpManager>();
        pickUps->Network = &probe.Session().Network;
        pickUps->Owner = &owner;
        pickUps->SetEnabled(false);
        pickUps->SetEnabled(true);
        pickUps->FindPlayerRoot = [this](int viewId) -> GameObject* {
            if (viewId == owner.View) return owner.Root;
            auto& other = others[viewId];
            if (!other) other = &world.CreateObject("Player" + std::to_string(viewId));
            return other;
        };
        RegisterWeaponComponents(world);
        Frames(50);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    }
    GameObject& LevelPickUp(const std::string& name, int gunId) {
        GameObject& object = world.CreateObject(name);
        object.SetPosition({5, 0.3f, 5});
        Collider::Box(object, {0.8f, 0.5f, 0.8f}).SetTrigger(true);
        auto& pickUp = object.AddComponent<zv_GunPickUp>();
        pickUp.GunID = gunId;
        pickUp.Ammunition = {8, 4};
        pickUp.AutoDestroy = false;
        return object;
    }

    ShooterProbe& probe;
    VirtualLoop loop;
    World world{{&loop, 9, Role::Client, PELMIX_SHOOTER_CONTENT}};
    HeadlessOwner owner{world};
    zv_GunManager* manager = nullptr;
    zv_GunPickUpManager* pickUps = nullptr;
    std::map<int, GameObject*> others;
};

class PickUps : public ShooterSessionTest {
protected:
    PickUps() : host(Creator()), first(Joiner("Arash")), second(Joiner("Bijan")) {
        checks.Broadcast = [this](uint8_t code, const PropertyTable& table) {
            Server.Transport.SendEvent(code, table);
        };
        ServerWorld.ClientEventCheck = [this](uint8_t code, PropertyTable& table, int32_t sender) {
            return checks.Accept(code, table, sender);
        };
    }
    // Polls the network and runs both worlds' frames.
    void Play(std::chrono::milliseconds time) {
        auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            Settle(10ms);
            a->Frames(1);
            b->Frames(1);
        }
    }

    zv_ServerWeaponChecks checks{Clock, ReadGameData(PELMIX_SHOOTER_CONTENT)};
    ShooterProbe& host;
    ShooterProbe& first;
    ShooterProbe& second;
    std::unique_ptr<Client> a = std::make_unique<Client>(first, "Arash");
    std::unique_ptr<Client> b = std::make_unique<Client>(second, "Bijan");
};

TEST_F(PickUps, TwoTakingOnePickUpTogetherOneGetsTheGunAndItGoesEverywhereOnce) {
    const int shotgun = GameDataOf(a->world).GetWeaponID("Shotgun");
    GameObject& mine = a->LevelPickUp("ShotgunPickUp", shotgun);
    b->LevelPickUp("ShotgunPickUp", shotgun);
    mine.GetComponent<zv_GunPickUp>()->PickUp();
    b->world.Find("ShotgunPickUp")->GetComponent<zv_GunPickUp>()->PickUp();
    Play(600ms);
    int holders = 0;
    for (Client* client : {a.get(), b.get()}) {
        EXPECT_EQ(client->world.Find("ShotgunPickUp"), nullptr);
        bool holds = false;
        for (zv_Gun* gun : client->manager->PlayerEquip) holds |= gun && gun->GunID == shotgun;
        holders += holds;
    }
    EXPECT_EQ(holders, 1);
    EXPECT_EQ(checks.Dropped(zv_ServerWeaponChecks::Fault::PickUpTaken), 1);
    zv_Gun& taken = *a->manager->GetGunOnListById(shotgun);
    if (a->manager->PlayerEquip[0] == &taken) {
        EXPECT_EQ(taken.bulletsLeft(), 8);
        EXPECT_EQ(taken.m_remainingClips, 4 * taken.BulletsPerMagazine());
    }
}

TEST_F(PickUps, AGunDroppedAtDeathLiesUnderOneNameEverywhereAndKeepsItsRounds) {
    zv_Gun& rifle = *a->manager->GetCurrentWeapon();
    ASSERT_EQ(rifle.Info().Name, "Rifle");
    rifle.SetBulletsLeft(17);
    ASSERT_EQ(rifle.m_remainingClips, 90);
    a->manager->ThrowCurrent(false, {2, 1, 2});
    Play(500ms);
    std::string name;
    for (GameObject* object : a->pickUps->Object().Children()) name = object->Name();
    ASSERT_FALSE(name.empty());
    ASSERT_NE(b->world.Find(name), nullptr) << name;
    // Bijan takes it; the rifle he had is the same gun, so it comes to him as rounds: his own guns are full.
    b->manager->PlayerEquip[0] = nullptr;
    b->world.Find(name)->GetComponent<zv_GunPickUp>()->PickUp();
    Play(800ms);
    EXPECT_EQ(a->world.Find(name), nullptr);
    EXPECT_EQ(b->world.Find(name), nullptr);
    zv_Gun& his = *b->manager->PlayerEquip[0];
    EXPECT_EQ(his.Info().Name, "Rifle");
    EXPECT_EQ(his.bulletsLeft(), 17);
    EXPECT_EQ(his.m_remainingClips, 90) << "90 spare stay 90";
}

TEST(SupplyBox, AnAmmunitionBoxFillsOnceAndNotAgainForTenSeconds) {
    VirtualLoop loop;
    World world{{&loop, 3, Role::Client, PELMIX_SHOOTER_CONTENT}};
    HeadlessOwner owner(world);
    zv_GunManager& manager = MakeHeadlessPlayer(world, owner);
    GameObject& box = world.CreateObject("AmmoPickUp");
    box.SetPosition({0, 0.5f, 3});
    Collider::Box(box, {1, 1, 1}).SetTrigger(true);
    auto& supplies = box.AddComponent<zv_SupplyBox>();
    supplies.Owner = &owner;
    supplies.Amount = 30;
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    };
    frames(50);
    zv_Gun& rifle = *manager.GetCurrentWeapon();
    rifle.m_remainingClips = 0;
    auto walkThrough = [&] {
        owner.Root->SetPosition({0, 0, 3});
        frames(5);
        owner.Root->SetPosition({0, 0, 0});
        frames(5);
    };
    walkThrough();
    EXPECT_EQ(rifle.m_remainingClips, 30);
    walkThrough();
    EXPECT_EQ(rifle.m_remainingClips, 30);
    frames(500);
    walkThrough();
    EXPECT_EQ(rifle.m_remainingClips, 60);
}

}  // namespace
}  // namespace pelmix::shooter
