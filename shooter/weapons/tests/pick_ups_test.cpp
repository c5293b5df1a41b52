/*
 * Plays out how guns, ammunition and kits change hands, from a lone player's world up to two
 * clients racing for one gun through a server with its weapon checks installed. Time in a world
 * moves only in frames of 20 ms, the clock first and then the world, so 50 frames are one second.
 * The networked tests also need real time to pass, because messages travel through the session
 * while the worlds run. A gun on the ground is matched between clients by its object's name, so
 * both worlds must use the same one.
 */
#include "shooter/weapons/pick_ups.h"

#include "shooter/engine/scene.h"
#include "shooter/net/frames.h"
#include "shooter/weapons/server_checks.h"
#include "shooter/weapons/weapon_pools.h"
#include "testing/shooter/session_fixture.h"
#include "testing/shooter/weapon_fixture.h"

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
        // Network and Owner can only be set once the component exists, so it is switched off and
        // on again afterwards: whatever it does on being enabled is then done with both in place.
        pickUps->Owner = &owner;
        pickUps->SetEnabled(false);
        pickUps->SetEnabled(true);
        // His own view leads to his real root. Any other id gets a plain object, made at the first
        // request and handed out again later, so that a player who lives in the other client's
        // world still has a root here.
        pickUps->FindPlayerRoot = [this](int viewId) -> GameObject* {
            if (viewId == owner.View) return owner.Root;
            auto& other = others[viewId];
            if (!other) other = &world.CreateObject("Player" + std::to_string(viewId));
            return other;
        };
        RegisterWeaponComponents(world);
        // One second for the player and his guns to settle before a test touches them.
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
        // Eight rounds in the magazine and four spare magazines. The info list of a drop message
        // has them the other way round, magazines first.
        pickUp.Ammunition = {8, 4};
        pickUp.AutoDestroy = false;
        return object;
    }

    ShooterProbe& probe;
    HeadlessOwner owner;
    // The world holds a pointer to this loop, so the loop is declared first and outlives it.
    VirtualLoop loop;
    World world{{&loop, 9, Role::Client, PELMIX_SHOOTER_CONTENT}};
    zv_GunManager* manager = nullptr;
    zv_GunPickUpManager* pickUps = nullptr;
    std::map<int, GameObject*> others;
};

// Two full clients, each with a world and a clock of its own, joined to one server. Members are
// built in the order of their declaration, not that of the initializer list: the checks, then the
// creator before the joiners, and the clients last, because each reads its probe's view id.
class PickUps : public ShooterSessionTest {
protected:
    PickUps() : host(Creator()), first(Joiner("Arash")), second(Joiner("Bijan")) {
        // What the checks pass on goes out through the server's transport and so reaches the
        // clients as network events.
        checks.Broadcast = [this](uint8_t code, const PropertyTable& table) {
            Server.Transport.SendEvent(code, table);
        };
        checks.InstallChecks(Server.Checks);
    }
    // Polls the network and runs both worlds' frames.
    void Play(std::chrono::milliseconds time) {
        // The limit is real time, but each round moves both worlds by one 20 ms frame however long
        // the polling took. World time and real time therefore differ, and the waits in the tests
        // are chosen with room to spare.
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
    // The same name and gun as in the other world make the two objects one pick-up to the server.
    b->LevelPickUp("ShotgunPickUp", shotgun);
    mine.GetComponent<zv_GunPickUp>()->PickUp();
    // Both ask before Play polls the network, so neither client has heard of the other's request
    // when it sends its own.
    b->world.Find("ShotgunPickUp")->GetComponent<zv_GunPickUp>()->PickUp();
    Play(600ms);
    int holders = 0;
    for (Client* client : {a.get(), b.get()}) {
        EXPECT_EQ(client->world.Find("ShotgunPickUp"), nullptr);
        bool holds = false;
        // A slot may be empty, hence the null test before the id is read.
        for (zv_Gun* gun : client->manager->PlayerEquip) holds |= gun && gun->GunID == shotgun;
        holders += holds;
    }
    EXPECT_EQ(holders, 1);
    EXPECT_EQ(checks.Dropped(zv_ServerWeaponChecks::Fault::PickUpTaken), 1);
    zv_Gun& taken = *a->manager->GetGunOnListById(shotgun);
    // Either client may win, so the rounds are compared only if this one did. GetGunOnListById
    // finds the gun whether or not he carries it.
    if (a->manager->PlayerEquip[0] == &taken) {
        EXPECT_EQ(taken.bulletsLeft(), 8);
        EXPECT_EQ(taken.m_remainingClips, 4 * taken.BulletsPerMagazine());
    }
}

TEST_F(PickUps, AGunDroppedAtDeathLiesUnderOneNameEverywhereAndKeepsItsRounds) {
    zv_Gun& rifle = *a->manager->GetCurrentWeapon();
    ASSERT_EQ(rifle.Info().Name, "Rifle");
    // Neither a full nor an empty magazine, so that 17 at the end can only have come with the
    // dropped gun.
    rifle.SetBulletsLeft(17);
    ASSERT_EQ(rifle.m_remainingClips, 90);
    a->manager->ThrowCurrent(false, {2, 1, 2});
    Play(500ms);
    std::string name;
    // The name is made up during the throw, so it is read back from the manager's children; the
    // dropped gun is the only one expected there.
    for (GameObject* object : a->pickUps->Object().Children()) name = object->Name();
    ASSERT_FALSE(name.empty());
    ASSERT_NE(b->world.Find(name), nullptr) << name;
    // Bijan takes it; the rifle he had is the same gun, so it comes to him as rounds: his own guns are full.
    b->manager->PlayerEquip[0] = nullptr;
    // He walks onto it before it has settled: it is his once it has, by a tap of the interact key.
    const Vec3 lying = b->world.Find(name)->Position();
    b->owner.Root->SetPosition({lying.x + 0.5f, 0.05f, lying.z});
    Play(2500ms);
    // Standing in its reach is not enough to take it: the gun must still lie there until the key
    // is tapped.
    ASSERT_NE(b->world.Find(name), nullptr);
    EXPECT_TRUE(b->world.Find(name)->GetComponent<zv_GunPickUp>()->localInsideTrigger) << "in its reach";
    b->world.Service<Input>().Tap(KeyCode::E);
    Play(800ms);
    EXPECT_EQ(a->world.Find(name), nullptr);
    EXPECT_EQ(b->world.Find(name), nullptr);
    EXPECT_EQ(b->pickUps->LastTrigger, nullptr) << "the manager still points at the gun taken";
    zv_Gun& his = *b->manager->PlayerEquip[0];
    EXPECT_EQ(his.Info().Name, "Rifle");
    EXPECT_EQ(his.bulletsLeft(), 17);
    EXPECT_EQ(his.m_remainingClips, 90) << "90 spare stay 90";
}

// The box gives to whoever touches it: walked through, walked up against, or jumped over; once in ten seconds, and
// what it gave is told.
TEST(SupplyBox, AnAmmunitionBoxFillsOnceAndNotAgainForTenSeconds) {
    HeadlessOwner owner;
    VirtualLoop loop;
    World world{{&loop, 3, Role::Client, PELMIX_SHOOTER_CONTENT}};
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
    // He stays for five frames and goes back to the origin for five more, so every call is a new
    // entry into the box's reach.
    auto walkThrough = [&](Vec3 at = {0, 0, 3}) {
        owner.Root->SetPosition(at);
        frames(5);
        owner.Root->SetPosition({0, 0, 0});
        frames(5);
    };
    std::vector<std::string> told;
    auto token = world.Service<zv_EventHandler>().onLocalNotification.Add(
        [&](const ZORVLocalNotification& notice) { told.push_back(notice.Message); });
    // Standing against its side, 0.2 m short of the box: his capsule is 0.4 across the middle.
    walkThrough({0, 0, 3 - 0.5f - 0.4f - 0.2f});
    // He stood at z 1.9 with his front at 2.3, while the box's side is at 2.5: the rounds came
    // across the gap of 0.2.
    EXPECT_EQ(rifle.m_remainingClips, 30);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "+30 Rifle Bullets");
    walkThrough();
    EXPECT_EQ(rifle.m_remainingClips, 30);
    // 500 frames of 20 ms are the ten seconds that the box needs before it gives again.
    frames(500);
    // Over it in a jump, his feet 0.2 m above its top.
    walkThrough({0, 1.2f, 3});
    EXPECT_EQ(rifle.m_remainingClips, 60);
    // The box fills the spare rounds up to the gun's most, its spare magazines' limit, and no further.
    const int most = rifle.maxNumberOfClips * rifle.BulletsPerMagazine();
    // With room for ten, the box's thirty rounds must be cut to ten.
    rifle.m_remainingClips = most - 10;
    frames(500);
    walkThrough();
    EXPECT_EQ(rifle.m_remainingClips, most);
    frames(500);
    walkThrough();
    EXPECT_EQ(rifle.m_remainingClips, most) << "a full reserve takes nothing";
    // A gun swapped into the hand at once, as the gun race's step does, is the one that takes the box.
    const auto pistol = std::ranges::find_if(manager.AllGuns, [](zv_Gun* gun) { return gun->Info().Name == "Pistol"; });
    ASSERT_NE(pistol, manager.AllGuns.end());
    // The argument is a position in AllGuns, not a slot of PlayerEquip, hence the distance from
    // the beginning.
    manager.ChangeToInstant(static_cast<int>(pistol - manager.AllGuns.begin()));
    frames(5);
    (*pistol)->m_remainingClips = 0;
    frames(500);
    walkThrough();
    EXPECT_EQ((*pistol)->m_remainingClips, 30) << "the gun in his hand took nothing";
    // The handler writes to a local vector that is destroyed before the world, so it is taken off
    // first.
    world.Service<zv_EventHandler>().onLocalNotification.Remove(token);
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

// A world of its own with one headless player, on its own clock.
struct Alone {
    Alone() : manager(MakeHeadlessPlayer(world, owner)) {
        ApplyLayers(world);
        RegisterWeaponComponents(world);
        Frames(50);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    }
    HeadlessOwner owner;
    VirtualLoop loop;
    World world{{&loop, 2, Role::Client, PELMIX_SHOOTER_CONTENT}};
    // Last of the members, because making the player needs the owner and the world to exist, and
    // the world needs the loop.
    zv_GunManager& manager;
};

TEST(PickUpModes, AGunTakenIntoAnEmptySlotIsDrawnOnlyInTheModesThatSwitchThere) {
    const std::pair<AutoChangeOnPickup, bool> modes[] = {{AutoChangeOnPickup::Always, true},
                                                         {AutoChangeOnPickup::OnlyOnEmptySlots, true},
                                                         {AutoChangeOnPickup::OnlyOnReplacements, false},
                                                         {AutoChangeOnPickup::Never, false}};
    for (auto [mode, draws] : modes) {
        // A new player for each mode, so that no slot or ammunition is left over from the one
        // before.
        Alone player;
        const int shotgun = GameDataOf(player.world).GetWeaponID("Shotgun");
        player.manager.EquipPickUpMode = mode;
        // He must hold slot 1 when slot 0 is emptied; otherwise the index could not show whether
        // the new gun was drawn.
        player.manager.ChangeCurrentWeaponTo(1);
        player.Frames(50);
        player.manager.PlayerEquip[0] = nullptr;
        // Two spare magazines and eight rounds loaded. The event is raised directly, without a
        // pick-up object or a server.
        player.world.Service<zv_EventHandler>().PickUpGunEvent({shotgun, nullptr, 0, 2, 8});
        player.Frames(50);
        zv_Gun& taken = *player.manager.GetGunOnListById(shotgun);
        EXPECT_EQ(player.manager.PlayerEquip[0], &taken) << int(mode);
        EXPECT_EQ(player.manager.currentWeaponIndex, draws ? 0 : 1) << int(mode);
        EXPECT_EQ(taken.bulletsLeft(), 8);
        EXPECT_EQ(taken.m_remainingClips, 2 * taken.BulletsPerMagazine()) << "spare magazines become rounds";
    }
}

// A camera ray that knows its requesters under ids of its own choosing.
class RenamingRay : public HeadlessOwner {
public:
    std::vector<std::pair<bool, int>> Calls;
    int SetCameraRayActive(bool active, int requester) override {
        Calls.push_back({active, requester});
        // Switching on answers 77 whatever id was asked for. A pick-up that kept using its own id
        // would be found out when it switches the ray off.
        return active ? 77 : requester;
    }
};

TEST(PickUpModes, APickUpSwitchesTheCameraRayOffUnderTheIdThatTheRayGaveIt) {
    RenamingRay owner;
    VirtualLoop loop;
    World world{{&loop, 2, Role::Client, PELMIX_SHOOTER_CONTENT}};
    MakeHeadlessPlayer(world, owner);
    auto& pickUps = world.CreateObject("PickUps").AddComponent<zv_GunPickUpManager>();
    pickUps.Owner = &owner;
    GameObject& rifle = world.CreateObject("RiflePickUp");
    rifle.SetPosition({0, 0.5f, 3});
    Collider::Box(rifle, {1, 1, 1}).SetTrigger(true);
    auto& pickUp = rifle.AddComponent<zv_GunPickUp>();
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    };
    frames(5);
    owner.Root->SetPosition({0, 0, 3});
    frames(5);
    ASSERT_TRUE(pickUp.localInsideTrigger);
    owner.Root->SetPosition({0, 0, 0});
    frames(5);
    // One call on entering and one on leaving: staying inside for several frames must not ask
    // again. ASSERT, because both entries are read next.
    ASSERT_EQ(owner.Calls.size(), 2u);
    EXPECT_EQ(owner.Calls[0], std::make_pair(true, pickUp.uniqueLocal));
    EXPECT_EQ(owner.Calls[1], std::make_pair(false, 77));
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

TEST(Kits, AThrownKitCallsItsDropAfterTheDelayAndNoneIsLeftAfterTheLast) {
    Alone player;
    auto& thrower = player.owner.Root->AddComponent<zv_ThrowKits>();
    thrower.Owner = &player.owner;
    thrower.AmountOfKits = 1;
    thrower.ClassKit = 2;
    std::vector<std::pair<Vec3, int>> drops;
    player.world.Service<zv_EventHandler>().onAirKit.Add([&](Vec3 at, int kit) { drops.push_back({at, kit}); });
    player.Frames(2);
    thrower.DispatchThrow();
    // The second throw finds no kit left, so it must neither add a drop nor take the count below
    // zero.
    thrower.DispatchThrow();
    // 60 frames are 1.2 s, short of the delay; the 20 after them bring it to 1.6 s, past it.
    player.Frames(60);
    EXPECT_TRUE(drops.empty()) << "not before its 1.4 s";
    player.Frames(20);
    EXPECT_EQ(thrower.remaingKits, 0);
    ASSERT_EQ(drops.size(), 1u) << "one kit, one drop";
    EXPECT_EQ(drops[0].second, 2);
    EXPECT_EQ(player.world.Find("DropCaller"), nullptr) << "the caller goes once it has called";
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

TEST(Drops, AClientMakesADroppedGunOnlyWhenItIsWholeAndItsThrowerIsItsSender) {
    Alone player;
    auto& pickUps = player.world.CreateObject("PickUps").AddComponent<zv_GunPickUpManager>();
    GameObject& thrower = player.world.CreateObject("Dariush");
    // Every view id finds a root, so a refused drop cannot be put down to an unknown player.
    pickUps.FindPlayerRoot = [&](int) { return &thrower; };
    // Feeds the manager one drop message as if it had come from the given sender and returns the
    // object made from it, or null if none was. A different name for each case keeps an earlier
    // gun from being found in its place.
    auto drop = [&](int32_t sender, PropertyValue info, const std::string& name) {
        PropertyTable table;
        table.Set("type", int32_t{1});
        table.Set("name", name);
        table.Set("gunID", int32_t{0});
        table.Set("info", std::move(info));
        table.Set("destroy", false);
        table.Set("origin", Vector3{0, 1, 2});
        table.Set("dir", Vector3{0, 0, 1});
        table.Set(std::string(SenderActorKey), sender);
        pickUps.OnNetworkCall(table);
        return player.world.Find(std::string("GunPickUp") + name);
    };
    // The list holds spare magazines, loaded rounds and the thrower's view. View 401000 belongs to
    // actor 4, the sender; 501000 below would be actor 5's.
    GameObject* made = drop(4, std::vector<int32_t>{3, 17, 401000}, "Dariush12");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<zv_GunPickUp>()->Ammunition.Clips, 3);
    EXPECT_EQ(made->GetComponent<zv_GunPickUp>()->Ammunition.Bullets, 17);
    EXPECT_EQ(drop(4, std::vector<int32_t>{3, 17, 501000}, "Other1"), nullptr) << "another's view";
    EXPECT_EQ(drop(4, std::vector<int32_t>{3}, "Short1"), nullptr) << "info of one";
    EXPECT_EQ(drop(4, std::string("3,17"), "Text1"), nullptr) << "info as text";
}

}  // namespace
}  // namespace pelmix::shooter
