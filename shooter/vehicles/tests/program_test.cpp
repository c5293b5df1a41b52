// Scripted players in a car against the real dedicated server program on the loopback address.
#include <fmt/format.h>

#include <algorithm>
#include <thread>

#include "shooter/core/game_data.h"
#include "shooter/engine/scene.h"
#include "shooter/net/frames.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_network.h"
#include "shooter/player/player_references.h"
#include "shooter/player/player_setup.h"
#include "shooter/vehicles/armoured_car.h"
#include "shooter/vehicles/car_controller.h"
#include "shooter/vehicles/tank.h"
#include "shooter/vehicles/tests/yard_match.h"
#include "shooter/vehicles/vehicle_camera.h"
#include "shooter/vehicles/vehicle_collision.h"
#include "shooter/vehicles/vehicle_parts.h"
#include "shooter/vehicles/vehicle_wire.h"
#include "shooter/weapons/weapon_pools.h"
#include "testing/process/child_process.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

class VehicleProgramTest : public YardMatchTest {
protected:
    uint16_t ServerPort() const override { return Port; }
    // The program keeps real time and holds each client to its rates, so the clients keep it too, as the app's do: a
    // frame lasts at least 20 ms and as long as the wall's time since the last one, up to a quarter of a second
    // (the first after the fixture's own waits), so a slow machine's frames are longer, not its clock slower. What
    // fires at most once a frame is counted by them.
    void Step() override {
        std::this_thread::sleep_until(_lastFrame + 20ms);
        Frame(std::min<Duration>(std::chrono::steady_clock::now() - _lastFrame, 250ms));
    }
    // One frame of that length for every client; the next one's length counts from now.
    void Frame(Duration length) {
        Loop.Advance(length);
        _lastFrame = std::chrono::steady_clock::now();
        LongestFrame = std::max(LongestFrame, length);
        for (auto& client : Clients) client->Frame();
    }
    // The longest frame from now on, in seconds.
    void CountFrames() { LongestFrame = {}; }
    double LongestSeconds() const { return std::chrono::duration<double>(LongestFrame).count(); }
    Duration LongestFrame{};
    bool Printed(const std::string& text) const { return Program.Output().find(text) != std::string::npos; }
    // A flies the yard's helicopter: up on the lift key for 9 s, then 2 s of hover.
    static constexpr Vec3 HeliSpawn{-20, 0.75f, -24};
    zv_VehicleManager& Airborne() {
        zv_VehicleManager& flown = InTheYard(ComputeNetId(HeliSpawn), {-22, 0.05f, -23.2f});
        A->GameWorld.Service<Input>().Press(KeyCode::Space);
        Paced(9s);
        A->GameWorld.Service<Input>().Release(KeyCode::Space);
        Paced(2s);
        return flown;
    }
    // Once the camera has glided in, the driver looks to the right as far as his turret goes.
    void LookRight(YardPlayer& driver) {
        Paced(600ms);
        for (int frame = 0; frame < 40; ++frame) {
            driver.GameWorld.Service<Input>().MoveMouse(20, 0);
            Paced(20ms);
        }
    }
    // His grenade of 100 on one of the vehicle's hit boxes, as his own machine takes it.
    static void Grenade(YardPlayer& thrower, const char* name, int32_t vehicle) {
        DamageData blast;
        blast.Damage = 100;
        blast.Cause = DamageCause::Explosion;
        blast.ActorViewID = thrower.Runtime.FindPlayerViewByOwner(thrower.Actor())->ViewID;
        blast.From = name;
        CarOf(thrower, vehicle)->Object().GetComponentInChildren<zv_VehicleHitBox>()->ReceiveDamage(blast);
    }
    ChildProcess Program{
        {"pelmix-server", "shooter", "-port", "0", "--bind", "127.0.0.1", "-openLobby", "--log-level", "info"}};
    const uint16_t Port = Program.WaitUntilListening();

private:
    std::chrono::steady_clock::time_point _lastFrame = std::chrono::steady_clock::now();
};

TEST_F(VehicleProgramTest, ADriverAWatcherAndALateJoinerAgreeWithTheServer) {
    const int32_t car = ComputeNetId({0, 0.75f, 0});
    zv_VehicleManager& driven = InTheYard(car, {-2.5f, 0.05f, 0});
    YardPlayer& a = *A;
    YardPlayer& b = *B;
    ASSERT_TRUE(Paced([&] { return Printed(fmt::format("Vehicle {} at", car)); }, 2s));
    auto& camera = *a.GameWorld.FindComponents<zv_VehicleCamera>().front();

    a.GameWorld.Service<Input>().Press(KeyCode::W);
    const double start = Clock();
    CountFrames();
    Paced(4s);
    // At speed B's copy keeps within a fifth of a second's travel of A's car, over the wire: a snapshot
    // every 0.08 s and the copy's smoothing, with room for a loaded machine's late frames, and a frame more.
    float widest = 0;
    Paced(
        [&] {
            widest = std::max(widest, Distance(CarOf(b, car)->Object().Position(), driven.Object().Position()));
            return false;
        },
        1s);
    const float speed = driven.Body()->Velocity().Length();
    fmt::print("A copy at {:.1f} m/s keeps within {:.2f} m.\n", speed, widest);
    // His body's copy on B's machine looks where his vehicle camera looks, 50 m ahead, not at his own camera's point,
    // as his last snapshot said it: the server sends B a driver this far away at the far rate.
    auto* looks = b.Runtime.FindPlayerViewByOwner(a.Actor())->Object().GetComponent<zv_PlayerNetwork>();
    ASSERT_NE(looks, nullptr);
    const double farRate = GameDataOf(b.GameWorld).SnapshotInterest.FarRate;
    EXPECT_LT(Distance(looks->networkHeadLookAt, camera.headLook->Position()),
              static_cast<float>(1.2 / farRate) * speed + 3);
    EXPECT_GT(Distance(looks->networkHeadLookAt, driven.Object().Position()), 30);
    EXPECT_GT(speed, 10);
    EXPECT_LT(widest, static_cast<float>(0.2 + LongestSeconds()) * speed);
    a.GameWorld.Service<Input>().Release(KeyCode::W);
    const Vec3 far = driven.Object().Position();
    EXPECT_GT(Distance(far, {0, 0.75f, 0}), 15);
    // A snapshot every 0.08 s, at most one a frame: never more than the interval gives, and no fewer than frames all
    // as long as the longest would leave (one late frame on a loaded machine costs a snapshot or so, not the rate).
    int seen = 0;
    for (const Snapshot& snapshot : snapshots)
        seen += snapshot.To == &b && snapshot.From == a.Actor() && snapshot.At > start;
    const double drove = Clock() - start;
    EXPECT_LE(seen, drove / 0.08 + 8);
    EXPECT_GE(seen, drove / std::max(0.08, LongestSeconds()) - 8);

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
    // The server took every snapshot of his settle, and B's copy comes to rest where his car stands.
    EXPECT_FALSE(Printed(fmt::format("Actor {}'s vehicle message dropped", a.Actor())));
    EXPECT_TRUE(
        Paced([&] { return Distance(CarOf(b, car)->Object().Position(), driven.Object().Position()) < 0.5f; }, 3s))
        << Distance(CarOf(b, car)->Object().Position(), driven.Object().Position());

    // C joins the running match and is told where the parked car stands.
    YardPlayer& c = Join("Cyrus");
    ASSERT_TRUE(Paced([&] { return c.Session->Transport.IsClientRegistered(); }, 5s));
    c.Session->Lobby.SetPendingClientJoin(true);
    c.Session->Lobby.RequestJoinRoom();
    ASSERT_TRUE(Paced([&] { return c.Runtime.ActiveSceneName() == Yard && CarOf(c, car) && c.LocalPlayer(); }, 15s));
    ASSERT_TRUE(
        Paced([&] { return Distance(CarOf(c, car)->Object().Position(), driven.Object().Position()) < 0.5f; }, 5s));
    EXPECT_EQ(CarOf(c, car)->vehicleOwnedBy, VehicleOwnedBy::None);

    // C's grenade of 100 on a hit box: the car is a wreck everywhere, and back only when the server says, at one
    // moment for all.
    for (YardPlayer* who : {&a, &b}) WalkTo(*who, {-8, 0.05f, 3});
    Grenade(c, "Cyrus", car);
    ASSERT_TRUE(Paced(
        [&] { return !CarOf(a, car)->Utilizable && !CarOf(b, car)->Utilizable && !CarOf(c, car)->Utilizable; }, 2s));
    // The server keeps the wall's time, which a slow client's frames may fall behind.
    const auto destroyed = std::chrono::steady_clock::now();
    ASSERT_TRUE(Paced(
        [&] { return CarOf(a, car)->Utilizable || CarOf(b, car)->Utilizable || CarOf(c, car)->Utilizable; }, 20s));
    EXPECT_GT(std::chrono::steady_clock::now() - destroyed, 9500ms);
    // One call of the server's for all: the others within a frame or two of the first, as their packets come.
    int frames = -1;
    EXPECT_TRUE(Paced(
        [&] {
            ++frames;
            return CarOf(a, car)->Utilizable && CarOf(b, car)->Utilizable && CarOf(c, car)->Utilizable;
        },
        1s));
    EXPECT_LE(frames, 2);
    for (YardPlayer* who : {&a, &b, &c}) {
        EXPECT_TRUE(CarOf(*who, car)->Utilizable);
        EXPECT_LT(Distance(CarOf(*who, car)->Object().Position(), {0, 0.75f, 0}), 0.5f);
    }
    // The server's log comes through a pipe of its own, which may bring the line after the packets that it sent.
    EXPECT_TRUE(Paced([&] { return Printed(fmt::format("Vehicle {} respawns.", car)); }, 2s));

    // B blows up the car that A, his enemy, drives: A dies in it, and the server scores 50 for B.
    ASSERT_NE(a.Runtime.FindPlayerViewByOwner(a.Actor()), nullptr);
    TakeTheWheel(a, b, car, {-2.5f, 0.05f, 0});
    Grenade(b, "Bahram", car);
    auto score = [&](YardPlayer& seer) {
        const PlayerPtr player = seer.Session->RoomState.GetPlayer(b.Actor());
        return player ? player->CustomProperties->ReadInt32("Score", 0) : 0;
    };
    EXPECT_TRUE(Paced([&] { return score(c) >= 50; }, 3s)) << score(c);
    EXPECT_TRUE(Paced([&] { return driven.vehiclePlayerState == VehicleLocalPlayerState::Unused; }, 2s));
}

TEST_F(VehicleProgramTest, ARunOverReachesTheVictimThroughTheServerAtTwoMetresASecondAndNotSlower) {
    const int32_t car = ComputeNetId({0, 0.75f, 0});
    zv_VehicleManager& driven = InTheYard(car, {-2.5f, 0.05f, 0});
    YardPlayer& a = *A;
    YardPlayer& b = *B;
    // As the server counts them, seen from A.
    auto count = [&](int32_t actor, const char* key) {
        const PlayerPtr player = a.Session->RoomState.GetPlayer(actor);
        return player ? player->CustomProperties->ReadInt32(key, 0) : -1;
    };
    auto* health = b.LocalPlayer()->GetComponent<zv_PlayerHealthManager>();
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
        // Frames of one engine step each, so that every snapshot carries the speed set, not one that friction took.
        for (int frame = 0; frame < 15; ++frame) {
            body.SetVelocity({0, body.Velocity().y, speed});
            std::this_thread::sleep_for(20ms);
            Frame(20ms);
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
    zv_VehicleManager& flown = Airborne();
    ASSERT_GT(flown.Object().Position().y, 6);
    YardPlayer& b = *B;
    zv_VehicleManager& copy = *CarOf(b, ComputeNetId(HeliSpawn));
    EXPECT_TRUE(Paced([&] { return Distance(copy.Object().Position(), flown.Object().Position()) < 1; }, 2s));
    // Out in the hover: it comes down, kept in step by his machine until it rests.
    flown.ExitVehicle(false);
    ASSERT_TRUE(Paced([&] { return !flown.SettlingAfterExit(); }, 9s));
    EXPECT_LT(flown.Object().Position().y, 1.5f);
    EXPECT_TRUE(Paced([&] { return Distance(copy.Object().Position(), flown.Object().Position()) < 1; }, 2s));
    Paced(1s);
    EXPECT_LT(Distance(copy.Object().Position(), flown.Object().Position()), 1);
}

// Flown out at full speed over the yard's wall, the helicopter stops at the level's side, where the server still
// takes his word of it, so that the other sees it there; and the pilot who leaves his seat there comes down on the
// yard, not past its ground, and the other sees him where he is.
TEST_F(VehicleProgramTest, APilotFlownToTheYardsSideIsHeldThereAndLandsInsideItWhenHeLeavesHisSeat) {
    zv_VehicleManager& flown = Airborne();
    YardPlayer& a = *A;
    YardPlayer& b = *B;
    zv_VehicleManager& copy = *CarOf(b, ComputeNetId(HeliSpawn));
    const auto outmost = [](Vec3 p) { return std::max(std::abs(p.x), std::abs(p.z)); };
    const auto text = [](Vec3 p) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z); };
    // Sixteen seconds forward take it far more than the yard's 150 m to its side.
    float furthest = 0;
    a.GameWorld.Service<Input>().Press(KeyCode::W);
    for (int i = 0; i < 16 * 50; ++i) {
        Paced(20ms);
        furthest = std::max(furthest, outmost(flown.Object().Position()));
    }
    a.GameWorld.Service<Input>().Release(KeyCode::W);
    EXPECT_GT(furthest, 140) << "it flew to the yard's side";
    EXPECT_LE(furthest, 150.5f) << "past the level's side";
    EXPECT_TRUE(Paced([&] { return Distance(copy.Object().Position(), flown.Object().Position()) < 1; }, 2s))
        << "the other sees it at " << text(copy.Object().Position()) << ", his machine at "
        << text(flown.Object().Position());
    // Out of his seat up there: he comes down on the yard, alive or respawned, and the other sees him there.
    flown.ExitVehicle(false);
    Paced(8s);
    ASSERT_NE(a.LocalPlayer(), nullptr);
    const Vec3 body = a.LocalPlayer()->Position();
    EXPECT_LE(outmost(body), 150) << "at " << text(body);
    EXPECT_GT(body.y, -1) << "fell past the yard's ground";
    const auto seen = [&] {
        const zv_LiteNetView* view = b.Runtime.FindPlayerViewByOwner(a.Actor());
        return view && Distance(view->Object().Position(), a.LocalPlayer()->Position()) < 2;
    };
    EXPECT_TRUE(Paced(seen, 3s)) << "the other sees him where he is";
    EXPECT_FALSE(Printed("outside the level"));
}

TEST_F(VehicleProgramTest, AnArmouredCarsTurretTurnsAndFiresOnEveryMachineAndTheServerHoldsItsDriverToItsRate) {
    const int32_t amv = ComputeNetId({30, 1.3f, 10});
    zv_VehicleManager& driven = InTheYard(amv, {27.9f, 0.05f, 10.4f});
    YardPlayer& a = *A;
    YardPlayer& b = *B;
    auto* own = driven.Object().GetComponent<zv_ArmouredCarTurret>();
    auto* seen = CarOf(b, amv)->Object().GetComponent<zv_ArmouredCarTurret>();
    // He looks to the right as far as it goes: B's turret turns with his.
    LookRight(a);
    Paced(1500ms);
    EXPECT_GT(own->yawAngle, 30);
    EXPECT_LT(Distance(seen->lookDir, own->lookDir), 0.05f);
    EXPECT_NEAR(seen->yawAngle, own->yawAngle, 2);
    // A second of fire: every shot on both machines, one at the first frame a tenth of a second after the last.
    a.GameWorld.Service<Input>().Press(KeyCode::Mouse0);
    CountFrames();
    const double firing = Clock();
    Paced(1s);
    const double held = Clock() - firing;
    const double slowest = LongestSeconds();
    a.GameWorld.Service<Input>().Release(KeyCode::Mouse0);
    Paced(500ms);
    fmt::print("{} turret shots fired, {} seen, in {:.2f} s of frames of up to {:.3f} s.\n", own->ShotsFired,
               seen->ShotsFired, held, slowest);
    EXPECT_GE(own->ShotsFired, static_cast<int>(held / (own->fireRate + slowest)));
    EXPECT_LE(own->ShotsFired, static_cast<int>(held / own->fireRate) + 1);
    EXPECT_EQ(seen->ShotsFired, own->ShotsFired);
    // His own machine forges: ten at once, one from 100 m away, one along a NaN. The server passes its few bunched.
    const int before = seen->ShotsFired;
    auto forged = [&](Vec3 from, Vec3 way) {
        PropertyTable shot;
        WriteVector3(shot, "p", from);
        WriteVector3(shot, "d", way);
        shot.Set("owner", a.Runtime.FindPlayerViewByOwner(a.Actor())->ViewID);
        shot.Set("vid", amv);
        shot.Set("call", static_cast<int32_t>(VehicleCall::AMVTurretFire));
        a.Session->Transport.SendEvent(EventCode::VehicleRpcEvent, shot);
    };
    const Vec3 muzzle = own->firePoint->Position(), ahead = own->firePoint->Forward();
    for (int i = 0; i < 10; ++i) forged(muzzle, ahead);
    forged(muzzle + Vec3{100, 0, 0}, ahead);
    forged(muzzle, {std::nanf(""), 0, 1});
    Paced(1s);
    EXPECT_LE(seen->ShotsFired - before, 3);
    EXPECT_TRUE(Paced([&] { return Printed("shots faster than the weapon fires"); }, 2s));
    // The yard's tank stands on the server too, which draws no track of it.
    EXPECT_FALSE(Printed("Track mesh"));
}

TEST_F(VehicleProgramTest, ATanksTwoPressesWithinItsReloadAreOneShellThatTheServerFliesToo) {
    const int32_t tank = ComputeNetId({-30, 1.3f, -50});
    zv_VehicleManager& driven = InTheYard(tank, {-32.6f, 0.05f, -49.5f});
    YardPlayer& a = *A;
    YardPlayer& b = *B;
    LookRight(a);
    Paced(3s);
    auto* own = driven.Object().GetComponent<zv_TankTurret>();
    auto* seen = CarOf(b, tank)->Object().GetComponent<zv_TankTurret>();
    fmt::print("The turret at {:.1f}°, seen at {:.1f}°.\n", own->TurretYaw(), seen->TurretYaw());
    EXPECT_GT(own->TurretYaw(), 30);
    EXPECT_NEAR(seen->TurretYaw(), own->TurretYaw(), 2);
    const size_t before = calls.size();
    for (int press = 0; press < 2; ++press) {
        a.GameWorld.Service<Input>().Press(KeyCode::Mouse0);
        Paced(100ms);
        a.GameWorld.Service<Input>().Release(KeyCode::Mouse0);
        Paced(1s);
    }
    int shells = 0;
    for (size_t i = before; i < calls.size(); ++i) {
        shells +=
            calls[i].To == &b && calls[i].Table.ReadInt32("call", -1) == static_cast<int32_t>(VehicleCall::TankFire);
    }
    EXPECT_EQ(shells, 1);
    EXPECT_EQ(CarOf(b, tank)->Object().GetComponent<zv_TankCannon>()->ShotsFired, 1);
    // The server's own shell burst where it struck, once.
    EXPECT_TRUE(Paced([&] { return Printed("A shell bursts at"); }, 3s));
    const std::string output = Program.Output();
    size_t bursts = 0;
    for (size_t at = output.find("A shell bursts at"); at != std::string::npos;
         at = output.find("A shell bursts at", at + 1)) {
        ++bursts;
    }
    EXPECT_EQ(bursts, 1u);
}

TEST_F(VehicleProgramTest, AHelicopterShotDownInFlightFallsAndRestsWhereThePilotsMachinePutsIt) {
    zv_VehicleManager& flown = Airborne();
    ASSERT_GT(flown.Object().Position().y, 6);
    YardPlayer& b = *B;
    zv_VehicleManager& copy = *CarOf(b, ComputeNetId(HeliSpawn));
    // B's blast on its body: a wreck everywhere, falling.
    Grenade(b, "Bahram", ComputeNetId(HeliSpawn));
    ASSERT_TRUE(Paced([&] { return !flown.Utilizable && !copy.Utilizable; }, 2s));
    const float high = flown.Object().Position().y;
    ASSERT_TRUE(Paced([&] { return flown.Object().Position().y < 1.5f; }, 6s)) << high;
    Paced(2s);
    const Vec3 rest = flown.Object().Position();
    fmt::print("Shot down at {:.1f} m, it rests at ({:.2f}, {:.2f}, {:.2f}); B sees it {:.2f} m off.\n", high, rest.x,
               rest.y, rest.z, Distance(copy.Object().Position(), rest));
    EXPECT_LT(Distance(copy.Object().Position(), rest), 1);
}

TEST_F(VehicleProgramTest, BladeStrikesOnAWallCostTenOnEveryMachineAndTwoWithinAFifthOfASecondOne) {
    zv_VehicleManager& flown = InTheYard(ComputeNetId(HeliSpawn), {-22, 0.05f, -23.2f});
    YardPlayer& a = *A;
    zv_VehicleManager& copy = *CarOf(*B, ComputeNetId(HeliSpawn));
    auto* own = flown.VehicleHealth();
    auto* seen = copy.VehicleHealth();
    ASSERT_EQ(seen->CurrentHealth, 150);
    // Walls at the rotor's reach on the pilot's machine: one, another two steps later, and a third half a second on.
    auto wall = [&](Vec3 at, Vec3 size) {
        GameObject& block = a.GameWorld.CreateObject("Wall");
        block.SetLayer(12);
        block.SetPosition(flown.Object().TransformPoint(at));
        Collider::Box(block, size);
    };
    wall({4.5f, 1.05f, 0.2f}, {0.5f, 2, 2});
    Paced(40ms);
    wall({-4.5f, 1.05f, 0.2f}, {0.5f, 2, 2});
    EXPECT_TRUE(Paced([&] { return seen->CurrentHealth == 140; }, 2s)) << seen->CurrentHealth;
    Paced(300ms);
    EXPECT_FLOAT_EQ(own->CurrentHealth, 140);
    EXPECT_FLOAT_EQ(seen->CurrentHealth, 140);
    wall({0, 1.05f, 4.5f}, {0.5f, 2, 0.5f});
    EXPECT_TRUE(Paced([&] { return seen->CurrentHealth == 130; }, 2s)) << seen->CurrentHealth;
    Paced(500ms);
    fmt::print("The blades struck three walls; the helicopter stands at {} here and {} on the watcher's machine.\n",
               own->CurrentHealth, seen->CurrentHealth);
    EXPECT_FLOAT_EQ(own->CurrentHealth, 130);
    EXPECT_FLOAT_EQ(seen->CurrentHealth, 130);
}

// A wreck's blast is the server's: it hurts a player beside the car by its fall-off from 100 at the centre to nothing
// at 50 m, once, on his machine and on the attacker's, and nobody beyond its reach; a client that claims such a blast
// on another hurts nobody.
TEST_F(VehicleProgramTest, AWrecksBlastHurtsThePlayersInItsReachByDistanceOnceThroughTheServer) {
    const int32_t car = ComputeNetId({0, 0.75f, 0});
    MatchTime = 60;
    A = &Join("Azar");
    B = &Join("Bahram");
    YardPlayer& a = *A;
    YardPlayer& b = *B;
    StartMatch(a, b);
    ASSERT_TRUE(Paced([&] { return CarOf(a, car) && CarOf(b, car); }, 5s));
    WalkTo(a, {0, 0.05f, 12});
    WalkTo(b, {0, 0.05f, -56});
    auto* near = a.LocalPlayer()->GetComponent<zv_PlayerHealthManager>();
    auto* far = b.LocalPlayer()->GetComponent<zv_PlayerHealthManager>();
    zv_LiteNetView* nearSeen = b.Runtime.FindPlayerViewByOwner(a.Actor());
    ASSERT_NE(nearSeen, nullptr);
    auto* nearCopy = nearSeen->Object().GetComponent<zv_PlayerHealthManager>();
    const float distance = Distance(a.LocalPlayer()->Position(), {0, 0.75f, 0});
    const int expected = 100 - static_cast<int>(100 * (50 - distance) / 50);
    ASSERT_EQ(near->GetHealth(), 100);

    // B's grenade wrecks the car from afar.
    Grenade(b, "Bahram", car);
    ASSERT_TRUE(Paced([&] { return !CarOf(a, car)->Utilizable && near->GetHealth() < 100; }, 3s));
    EXPECT_TRUE(CarOf(a, car)->VehicleHealth()->Burning());
    Paced(2s);
    fmt::print("A stood {:.1f} m from the wreck and has {} left; B, 56 m off, has {}.\n", distance, near->GetHealth(),
               far->GetHealth());
    EXPECT_NEAR(near->GetHealth(), expected, 1);
    EXPECT_EQ(nearCopy->GetHealth(), near->GetHealth());
    EXPECT_EQ(far->GetHealth(), 100);
    ASSERT_TRUE(Paced([&] { return Printed("A wreck blasts at"); }, 2s));

    // B's claim of another blast on A comes to nothing on A's machine (B's own applies what it sends).
    PropertyTable claim;
    claim.Set("cmd", int32_t{0});
    claim.Set("viewId", nearSeen->ViewID);
    claim.Set("actor", a.Actor());
    claim.Set("damage", int32_t{90});
    claim.Set("killer", std::string("Bahram"));
    claim.Set("cause", static_cast<int32_t>(DamageCause::Explosion));
    claim.Set("weapon", VehicleFigures::CarWeaponId);
    b.Session->Transport.SendEvent(EventCode::HealthEvent, claim);
    const int left = near->GetHealth();
    Paced(1s);
    EXPECT_EQ(near->GetHealth(), left);
}

}  // namespace
}  // namespace pelmix::shooter
