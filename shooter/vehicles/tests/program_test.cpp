// Scripted players in a car against the real dedicated server program on the loopback address.
#include <thread>

#include "shooter/net/frames.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_network.h"
#include "shooter/player/player_references.h"
#include "shooter/player/player_setup.h"
#include "shooter/runtime/tests/runtime_fixture.h"
#include "shooter/vehicles/armoured_car.h"
#include "shooter/vehicles/car_controller.h"
#include "shooter/vehicles/vehicle_camera.h"
#include "shooter/vehicles/vehicle_collision.h"
#include "shooter/vehicles/vehicle_parts.h"
#include "shooter/vehicles/vehicle_wire.h"
#include "testing/process/child_process.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

constexpr const char* Yard = "VehicleYard";

class VehicleProgramTest : public WorldsTest {
protected:
    Participant& Join(const std::string& nick) {
        Participant& client = AddClient(nick, Port);
        RegisterVehicleComponents(client.GameWorld);
        InstallPlayers(client.GameWorld, client.Runtime);
        AttachVehicles(client.GameWorld, client.Runtime);
        client.Match.Template = "MPlayer";
        client.Runtime.SceneLoaded.push_back([&client](const std::string& scene) {
            if (scene == Yard) client.Runtime.SetMatch(&client.Match);
        });
        client.Session->Network.AddCallback(EventCode::VehicleSnapshotEvent, [this, &client](const PropertyTable& t) {
            snapshots.push_back({&client, t.ReadInt32(std::string(SenderActorKey), 0), Clock()});
        });
        client.Session->Network.AddCallback(EventCode::VehicleRpcEvent, [this, &client](const PropertyTable& t) {
            calls.push_back({&client, t, Clock()});
        });
        return client;
    }
    double Clock() const { return std::chrono::duration<double>(Loop.Now()).count(); }
    // The program keeps real time and holds each client to its rates.
    bool Paced(const std::function<bool()>& condition, Duration limit) {
        for (Duration passed{}; passed <= limit; passed += 20ms) {
            if (condition()) return true;
            Loop.Advance(20ms);
            std::this_thread::sleep_for(20ms);
            for (auto& client : Clients) client->Frame();
        }
        return condition();
    }
    void Paced(Duration time) {
        Paced([] { return false; }, time);
    }
    // A player's body goes there in steps of a few metres, as fast as the server lets a runner go; a body that dies
    // on the way goes no further.
    void WalkTo(Participant& who, Vec3 target) {
        for (int hop = 0; hop < 40; ++hop) {
            zv_LiteNetView* own = who.Runtime.FindPlayerViewByOwner(who.Actor());
            if (!own) return;
            GameObject& body = own->Object();
            Vec3 way = target - body.Position();
            way.y = 0;
            if (way.Length() < 0.1f) break;
            body.SetPosition(body.Position() + way.Normalized() * std::min(way.Length(), 6.f));
            Paced(400ms);
        }
        Paced(600ms);
    }
    static zv_VehicleManager* CarOf(Participant& who, int32_t netId) {
        return zv_VehicleNetwork::Of(who.GameWorld).GetVehicle(netId);
    }
    bool Printed(const std::string& text) const { return Program.Output().find(text) != std::string::npos; }
    // Two players in the yard's match, on opposite sides.
    void StartMatch(Participant& a, Participant& b) {
        ASSERT_TRUE(Paced(
            [&] { return a.Session->Transport.IsClientRegistered() && b.Session->Transport.IsClientRegistered(); },
            5s));
        a.Session->Lobby.SetPendingClientJoin(true);
        a.Session->Lobby.RequestCreateRoom({.roomName = "Yard", .sceneName = Yard});
        ASSERT_TRUE(Paced([&] { return a.Session->Lobby.HasJoinedLobbyRoom(); }, 5s));
        b.Session->Lobby.SetPendingClientJoin(true);
        b.Session->Lobby.RequestJoinRoom();
        ASSERT_TRUE(Paced([&] { return b.Session->Lobby.HasJoinedLobbyRoom(); }, 5s));
        a.Session->Lobby.RequestStartMatch();
        ASSERT_TRUE(
            Paced([&] { return a.Runtime.ActiveSceneName() == Yard && b.Runtime.ActiveSceneName() == Yard; }, 10s));
        a.Match.SpawnLocalPlayer(Team::Team1);
        b.Match.SpawnLocalPlayer(Team::Team2);
        ASSERT_TRUE(Paced([&] { return a.Match.LocalPlayer() && b.Match.LocalPlayer(); }, 5s));
    }

    // Walks up to the vehicle's door and takes the wheel; the watcher sees him drive.
    zv_VehicleManager& TakeTheWheel(Participant& who, Participant& watcher, int32_t netId, Vec3 door) {
        WalkTo(who, door);
        zv_VehicleManager& vehicle = *CarOf(who, netId);
        vehicle.OnPlayerEnterInTrigger(true, *vehicle.triggers[0]);
        vehicle.IntentToEnterInVehicle();
        EXPECT_EQ(vehicle.vehiclePlayerState, VehicleLocalPlayerState::PlayerIn);
        EXPECT_TRUE(Paced([&] { return CarOf(watcher, netId)->vehicleOwnedBy == VehicleOwnedBy::UseByRemote; }, 2s));
        return vehicle;
    }

    struct Snapshot {
        Participant* To;
        int32_t From;
        double At;
    };
    struct Call {
        Participant* To;
        PropertyTable Table;
        double At;
    };
    std::vector<Snapshot> snapshots;
    std::vector<Call> calls;
    ChildProcess Program{
        {"pelmix-server", "shooter", "-port", "0", "--bind", "127.0.0.1", "-openLobby", "--log-level", "info"}};
    const uint16_t Port = Program.WaitUntilListening();
};

TEST_F(VehicleProgramTest, ADriverAWatcherAndALateJoinerAgreeWithTheServer) {
    Participant& a = Join("Azar");
    Participant& b = Join("Bahram");
    ASSERT_NO_FATAL_FAILURE(StartMatch(a, b));
    const int32_t car = ComputeNetId({0, 0.75f, 0});
    ASSERT_TRUE(Paced([&] { return Printed(fmt::format("Vehicle {} at", car)); }, 5s));
    ASSERT_TRUE(Paced([&] { return CarOf(a, car) && CarOf(b, car); }, 5s));
    // A looks out through the vehicle camera, as a drawing client does.
    auto& camera = a.GameWorld.CreateObject("VehicleCamera").AddComponent<zv_VehicleCamera>();
    zv_VehicleManager& driven = TakeTheWheel(a, b, car, {-2.5f, 0.05f, 0});

    a.GameWorld.Service<Input>().Press(KeyCode::W);
    const double start = Clock();
    Paced(4s);
    // At speed B's copy keeps within a car's length of A's car, over the wire.
    float widest = 0;
    Paced(
        [&] {
            widest = std::max(widest, Distance(CarOf(b, car)->Object().Position(), driven.Object().Position()));
            return false;
        },
        1s);
    const float speed = driven.Body()->Velocity().Length();
    fmt::print("A copy at {:.1f} m/s keeps within {:.2f} m.\n", speed, widest);
    // His body's copy on B's machine looks where his vehicle camera looks, 50 m ahead, not at his own camera's point.
    auto* looks = b.Runtime.FindPlayerViewByOwner(a.Actor())->Object().GetComponent<zv_PlayerNetwork>();
    ASSERT_NE(looks, nullptr);
    EXPECT_LT(Distance(looks->networkHeadLookAt, camera.headLook->Position()), 0.1f * speed + 3);
    EXPECT_GT(Distance(looks->networkHeadLookAt, driven.Object().Position()), 30);
    EXPECT_GT(speed, 10);
    EXPECT_LT(widest, 0.1f * speed);
    a.GameWorld.Service<Input>().Release(KeyCode::W);
    const Vec3 far = driven.Object().Position();
    EXPECT_GT(Distance(far, {0, 0.75f, 0}), 15);
    int seen = 0;
    for (const Snapshot& snapshot : snapshots)
        seen += snapshot.To == &b && snapshot.From == a.Actor() && snapshot.At > start;
    EXPECT_NEAR(seen, 5 / 0.08, 8);

    // A bails out at speed; his snapshots stop once the car rests, and the server sends none.
    driven.ExitVehicle(false);
    ASSERT_TRUE(Paced([&] { return !driven.SettlingAfterExit(); }, 9s));
    // He got out unhurt.
    EXPECT_NE(a.Runtime.FindPlayerViewByOwner(a.Actor()), nullptr);
    Paced(300ms);
    const double rested = Clock();
    Paced(1500ms);
    int after = 0, fromServer = 0;
    for (const Snapshot& snapshot : snapshots) {
        after += snapshot.To == &b && snapshot.At > rested;
        fromServer += snapshot.From == 0 && snapshot.To != &a;
    }
    EXPECT_EQ(after, 0);
    EXPECT_EQ(fromServer, 0);
    EXPECT_LT(Distance(CarOf(b, car)->Object().Position(), driven.Object().Position()), 0.5f);

    // C joins the running match and is told where the parked car stands.
    Participant& c = Join("Cyrus");
    ASSERT_TRUE(Paced([&] { return c.Session->Transport.IsClientRegistered(); }, 5s));
    c.Session->Lobby.SetPendingClientJoin(true);
    c.Session->Lobby.RequestJoinRoom();
    ASSERT_TRUE(Paced([&] { return c.Runtime.ActiveSceneName() == Yard && CarOf(c, car); }, 10s));
    c.Match.SpawnLocalPlayer(Team::Team1);
    ASSERT_TRUE(
        Paced([&] { return Distance(CarOf(c, car)->Object().Position(), driven.Object().Position()) < 0.5f; }, 5s));
    EXPECT_EQ(CarOf(c, car)->vehicleOwnedBy, VehicleOwnedBy::None);

    // C's grenade of 100 on a hit box: the car is a wreck everywhere, and back only when the server says, at one
    // moment for all.
    for (Participant* who : {&a, &b}) WalkTo(*who, {-8, 0.05f, 3});
    CarOf(c, car)->Object().GetComponentInChildren<zv_VehicleHitBox>()->ReceiveDamage([&] {
        DamageData blast;
        blast.Damage = 100;
        blast.Cause = DamageCause::Explosion;
        blast.ActorViewID = c.ViewsOf(c.Actor()).front()->ViewID;
        blast.From = "Cyrus";
        return blast;
    }());
    ASSERT_TRUE(Paced(
        [&] { return !CarOf(a, car)->Utilizable && !CarOf(b, car)->Utilizable && !CarOf(c, car)->Utilizable; }, 2s));
    // The server keeps the wall's time, which a slow client's frames may fall behind.
    const auto destroyed = std::chrono::steady_clock::now();
    ASSERT_TRUE(Paced(
        [&] { return CarOf(a, car)->Utilizable || CarOf(b, car)->Utilizable || CarOf(c, car)->Utilizable; }, 20s));
    EXPECT_GT(std::chrono::steady_clock::now() - destroyed, 9500ms);
    // One call of the server's for all: the others within a frame or two of the first, as their packets come.
    const auto first = std::chrono::steady_clock::now();
    EXPECT_TRUE(
        Paced([&] { return CarOf(a, car)->Utilizable && CarOf(b, car)->Utilizable && CarOf(c, car)->Utilizable; }, 1s));
    EXPECT_LT(std::chrono::steady_clock::now() - first, 150ms);
    for (Participant* who : {&a, &b, &c}) {
        EXPECT_TRUE(CarOf(*who, car)->Utilizable);
        EXPECT_LT(Distance(CarOf(*who, car)->Object().Position(), {0, 0.75f, 0}), 0.5f);
    }
    EXPECT_TRUE(Printed(fmt::format("Vehicle {} respawns.", car)));

    // B blows up the car that A, his enemy, drives: A dies in it, and the server scores 50 for B.
    ASSERT_NE(a.Runtime.FindPlayerViewByOwner(a.Actor()), nullptr);
    TakeTheWheel(a, b, car, {-2.5f, 0.05f, 0});
    DamageData blast;
    blast.Damage = 100;
    blast.Cause = DamageCause::Explosion;
    blast.ActorViewID = b.Runtime.FindPlayerViewByOwner(b.Actor())->ViewID;
    blast.From = "Bahram";
    CarOf(b, car)->Object().GetComponentInChildren<zv_VehicleHitBox>()->ReceiveDamage(blast);
    auto score = [&](Participant& seer) {
        const PlayerPtr player = seer.Session->RoomState.GetPlayer(b.Actor());
        return player ? player->CustomProperties->ReadInt32("Score", 0) : 0;
    };
    EXPECT_TRUE(Paced([&] { return score(c) >= 50; }, 3s)) << score(c);
    EXPECT_TRUE(Paced([&] { return driven.vehiclePlayerState == VehicleLocalPlayerState::Unused; }, 2s));
}

TEST_F(VehicleProgramTest, ARunOverReachesTheVictimThroughTheServerAtTwoMetresASecondAndNotSlower) {
    Participant& a = Join("Azar");
    Participant& b = Join("Bahram");
    ASSERT_NO_FATAL_FAILURE(StartMatch(a, b));
    const int32_t car = ComputeNetId({0, 0.75f, 0});
    ASSERT_TRUE(Paced([&] { return CarOf(a, car) && CarOf(b, car); }, 5s));
    zv_VehicleManager& driven = TakeTheWheel(a, b, car, {-2.5f, 0.05f, 0});
    // As the server counts them, seen from A.
    auto count = [&](int32_t actor, const char* key) {
        const PlayerPtr player = a.Session->RoomState.GetPlayer(actor);
        return player ? player->CustomProperties->ReadInt32(key, 0) : -1;
    };
    auto* health = b.Match.LocalPlayer()->GetComponent<zv_PlayerHealthManager>();
    RigidBody& body = *driven.Body();
    zv_LiteNetView* copy = a.Runtime.FindPlayerViewByOwner(b.Actor());
    ASSERT_NE(copy, nullptr);
    GameObject* leg = copy->Object().Find("LowerLegLeft", true);
    ASSERT_NE(leg, nullptr);
    // A's car rolls at that speed for a while, so that the server's book has it too, and its bumper meets B's leg
    // on A's machine; the contact is the engine's, as the car's own tests show it.
    auto runAt = [&](float speed) {
        // From the side, so that he never stands in the car.
        const Vec3 ahead = driven.Object().Position() + Vec3{0, -0.5f, 4};
        WalkTo(b, ahead + Vec3{6, 0, 0});
        WalkTo(b, ahead);
        for (int frame = 0; frame < 15; ++frame) {
            body.SetVelocity({0, body.Velocity().y, speed});
            Loop.Advance(20ms);
            std::this_thread::sleep_for(20ms);
            for (auto& client : Clients) client->Frame();
        }
        driven.Velocity = body.Velocity();
        Collision contact;
        contact.Other = leg->GetComponent<Collider>();
        contact.OtherObject = leg;
        contact.RelativeVelocity = {0, 0, -speed};
        contact.Impulse = {0, 0, -body.Mass() * speed * 0.3f};
        contact.Points.push_back({leg->Position(), {0, 0, -1}, 0});
        driven.Object().GetComponent<zv_VehicleCollision>()->OnCollisionEnter(contact);
        body.SetVelocity({});
        Paced(1s);
    };
    runAt(1.9f);
    EXPECT_EQ(health->GetHealth(), 100);
    WalkTo(b, driven.Object().Position() + Vec3{6, -0.5f, 4});
    runAt(2.05f);
    // The body's copy on A's machine took 110: B is dead, killed by A, once.
    EXPECT_TRUE(Paced([&] { return count(b.Actor(), "Deaths") == 1 && count(a.Actor(), "Kills") == 1; }, 3s));
    Paced(1s);
    EXPECT_EQ(count(b.Actor(), "Deaths"), 1);
}

TEST_F(VehicleProgramTest, APilotBailsOutInAHoverAndEveryMachineSeesTheHelicopterRestWhereHisPutIt) {
    Participant& a = Join("Azar");
    Participant& b = Join("Bahram");
    ASSERT_NO_FATAL_FAILURE(StartMatch(a, b));
    const int32_t heli = ComputeNetId({-20, 0.75f, -24});
    ASSERT_TRUE(Paced([&] { return CarOf(a, heli) && CarOf(b, heli); }, 5s));
    zv_VehicleManager& flown = TakeTheWheel(a, b, heli, {-22, 0.05f, -23.2f});
    // Up on the lift key, then a hover.
    a.GameWorld.Service<Input>().Press(KeyCode::Space);
    Paced(9s);
    a.GameWorld.Service<Input>().Release(KeyCode::Space);
    Paced(3s);
    ASSERT_GT(flown.Object().Position().y, 6);
    EXPECT_TRUE(
        Paced([&] { return Distance(CarOf(b, heli)->Object().Position(), flown.Object().Position()) < 1; }, 2s));
    // Out in the hover: it comes down, kept in step by his machine until it rests.
    flown.ExitVehicle(false);
    ASSERT_TRUE(Paced([&] { return !flown.SettlingAfterExit(); }, 9s));
    EXPECT_LT(flown.Object().Position().y, 1.5f);
    EXPECT_TRUE(
        Paced([&] { return Distance(CarOf(b, heli)->Object().Position(), flown.Object().Position()) < 1; }, 2s));
    Paced(1s);
    EXPECT_LT(Distance(CarOf(b, heli)->Object().Position(), flown.Object().Position()), 1);
}

TEST_F(VehicleProgramTest, AnArmouredCarsTurretTurnsAndFiresOnEveryMachineAndTheServerHoldsItsDriverToItsRate) {
    Participant& a = Join("Azar");
    Participant& b = Join("Bahram");
    ASSERT_NO_FATAL_FAILURE(StartMatch(a, b));
    const int32_t amv = ComputeNetId({30, 1.3f, 10});
    ASSERT_TRUE(Paced([&] { return CarOf(a, amv) && CarOf(b, amv); }, 5s));
    a.GameWorld.CreateObject("VehicleCamera").AddComponent<zv_VehicleCamera>();
    zv_VehicleManager& driven = TakeTheWheel(a, b, amv, {27.9f, 0.05f, 10.4f});
    auto* own = driven.Object().GetComponent<zv_ArmouredCarTurret>();
    auto* seen = CarOf(b, amv)->Object().GetComponent<zv_ArmouredCarTurret>();
    // Once the camera has glided in, he looks to the right as far as it goes: B's turret turns with his.
    Paced(600ms);
    for (int frame = 0; frame < 40; ++frame) {
        a.GameWorld.Service<Input>().MoveMouse(20, 0);
        Paced(20ms);
    }
    Paced(1500ms);
    EXPECT_GT(own->yawAngle, 30);
    EXPECT_LT(Distance(seen->lookDir, own->lookDir), 0.05f);
    EXPECT_NEAR(seen->yawAngle, own->yawAngle, 2);
    // A second of fire: every shot on both machines.
    a.GameWorld.Service<Input>().Press(KeyCode::Mouse0);
    Paced(1s);
    a.GameWorld.Service<Input>().Release(KeyCode::Mouse0);
    Paced(500ms);
    fmt::print("{} turret shots fired, {} seen.\n", own->ShotsFired, seen->ShotsFired);
    EXPECT_GE(own->ShotsFired, 8);
    EXPECT_LE(own->ShotsFired, 11);
    EXPECT_EQ(seen->ShotsFired, own->ShotsFired);
    // His own machine forges: ten at once, one from 100 m away, one along a NaN. The server passes its few bunched.
    const int before = seen->ShotsFired;
    auto forged = [&](Vec3 from, Vec3 way) {
        PropertyTable shot;
        WriteVehicleVector(shot, "p", from);
        WriteVehicleVector(shot, "d", way);
        shot.Set("owner", a.Runtime.FindPlayerViewByOwner(a.Actor())->ViewID);
        shot.Set("vid", amv);
        shot.Set("call", static_cast<int32_t>(VehicleCall::TurretFire));
        a.Session->Transport.SendEvent(EventCode::VehicleRpcEvent, shot);
    };
    const Vec3 muzzle = own->firePoint->Position(), ahead = own->firePoint->Forward();
    for (int i = 0; i < 10; ++i) forged(muzzle, ahead);
    forged(muzzle + Vec3{100, 0, 0}, ahead);
    forged(muzzle, {std::nanf(""), 0, 1});
    Paced(1s);
    EXPECT_LE(seen->ShotsFired - before, 3);
    EXPECT_TRUE(Printed("shots faster than the weapon fires"));
    // The yard's tank stands on the server too, which draws no track of it.
    EXPECT_FALSE(Printed("Track mesh"));
}

}  // namespace
}  // namespace pelmix::shooter
