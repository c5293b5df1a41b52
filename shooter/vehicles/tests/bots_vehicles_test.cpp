// The server's bots and the yard's vehicles on one server in the test's process: a driver's turret shot that the
// server passes hurts the bot it strikes, once, by the server's own trace, and a bot's shot on a vehicle's copy is the
// server's damage call to everybody.
#include <gtest/gtest.h>

#include "platform/log/log_capture.h"
#include "shooter/core/game_data.h"
#include "shooter/match/game_manager.h"
#include "shooter/net/diagnostics.h"
#include "shooter/net/frames.h"
#include "shooter/vehicles/server_copies.h"
#include "shooter/vehicles/server_vehicles.h"
#include "shooter/vehicles/vehicle_link.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/vehicles/vehicle_wire.h"
#include "shooter/weapons/bullet.h"
#include "testing/shooter/bots_fixture.h"
#include "testing/shooter/waiting.h"

namespace pelmix::shooter::testing {
namespace {

// An enemy bot of that team's side, stood still: its agent off.
zv_AIShooterAgent* StillEnemy(zv_BotsHost& bots, Team side) {
    for (zv_AIShooterAgent* bot : bots.Bots()) {
        if (bot->isDeath || bot->AITeam == side) continue;
        bot->Agent->SetEnabled(false);
        return bot;
    }
    return nullptr;
}

// A car's snapshots every 0.08 s, as its driver's machine sends them: to a point 6 m short of the victim in hops,
// then on towards it at a set speed.
class SnapshotDrive {
public:
    SnapshotDrive(int32_t car, Vec3 from, Vec3 victim, std::function<void(const PropertyTable&)> send,
                  std::function<void(double)> run)
        : _car(car), _at(from), _send(std::move(send)), _run(std::move(run)) {
        _way = victim - from;
        _way.y = 0;
        _way = _way.Normalized();
        const Vec3 start{victim.x - _way.x * 6, from.y, victim.z - _way.z * 6};
        while (Distance(_at, start) > 0.01f) {
            Report(_at + (start - _at).Normalized() * std::min(4.f, Distance(_at, start)), 1);
        }
    }
    void Drive(float speed, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.08); ++i) Report(_at + _way * speed * 0.08f, speed);
    }

private:
    void Report(Vec3 next, float speed) {
        PropertyTable snapshot;
        snapshot.Set("vid", _car);
        WriteVector3(snapshot, "p", next);
        WriteVector3(snapshot, "d", next - _at);
        WriteQuaternion(snapshot, "r", Quat::LookRotation(_way, Vec3::Up()));
        snapshot.Set("ac", 1.f);
        snapshot.Set("st", 0.f);
        WriteVector3(snapshot, "v", _way * speed);
        _send(snapshot);
        _at = next;
        _run(0.08);
    }
    int32_t _car;
    Vec3 _at, _way;
    std::function<void(const PropertyTable&)> _send;
    std::function<void(double)> _run;
};

PropertyTable Call(int32_t netId, VehicleCall call) {
    PropertyTable table;
    table.Set("vid", netId);
    table.Set("call", static_cast<int32_t>(call));
    return table;
}

PropertyTable EnterCall(int32_t netId, int32_t viewId) {
    PropertyTable enter = Call(netId, VehicleCall::DriverState);
    enter.Set("enter", true);
    enter.Set("viewID", viewId);
    return enter;
}

// The yard with bots, team deathmatch to 100.
ZORVRoomInfo YardRoom() {
    ZORVRoomInfo room = BotsRoom(100);
    room.sceneName = "VehicleYard";
    room.mapName = "Vehicle Yard";
    return room;
}

const int32_t YardCar = ComputeNetId({0, 0.75f, 0});
const int32_t YardArmouredCar = ComputeNetId({30, 1.3f, 10});
const int32_t YardHelicopter = ComputeNetId({-20, 0.75f, -24});

// The worlds with the vehicles of the content.
const MatchContent YardContent{.Operators = false};

class VehicleBotsTest : public BotsTest {
protected:
    VehicleBotsTest() : BotsTest(7, YardContent) {}
    // The yard with bots; Dara stands at that place and takes the wheel of that vehicle.
    void DriveInTheYard(int32_t netId, Vec3 at) {
        driver = &AddProbe("Dara");
        OpenAndStart(YardRoom());
        ASSERT_TRUE(Until([&] { return server->Bots().Bots().size() >= 2; }, 30));
        ASSERT_NE(book.Find(netId), nullptr);
        Enter(*driver, Team::Team1, at);
        RunFor(1);
        driver->SendEvent(EventCode::VehicleRpcEvent, EnterCall(netId, driver->ViewId()));
        ASSERT_TRUE(Until([&] { return book.Find(netId)->DriverView == driver->ViewId(); }, 2));
        target = StillEnemy(server->Bots(), Team::Team1);
        ASSERT_NE(target, nullptr);
        RunFor(0.5);
    }
    // The driver's shot at the still bot's body from that muzzle, then one that passes over it: the server traces
    // both, and the first alone hurts the bot, once, for the weapon's 10.
    void ShootTheStillBot(const LogCapture& log, int32_t netId, VehicleCall call, Vec3 muzzle,
                          const std::string& weapon) {
        GameObject* part = nullptr;
        for (Collider* collider : target->Object().GetComponentsInChildren<Collider>()) {
            if (!part && collider->Object().Tag() == "BodyPart") part = &collider->Object();
        }
        ASSERT_NE(part, nullptr);
        auto shoot = [&](Vec3 at) {
            PropertyTable shot = Call(netId, call);
            WriteVector3(shot, "p", muzzle);
            WriteVector3(shot, "d", (at - muzzle).Normalized());
            shot.Set("owner", driver->ViewId());
            driver->SendEvent(EventCode::VehicleRpcEvent, shot);
            RunFor(0.3);
        };
        shoot(part->Position());
        EXPECT_EQ(log.Count(fmt::format("ServerVehicleHit | bot={}", target->AIName)), 1) << log.All();
        EXPECT_EQ(log.Count("dmg=10 weapon=" + weapon), 1);
        shoot(part->Position() + Vec3{0, 6, 0});
        EXPECT_EQ(log.Count(fmt::format("ServerVehicleHit | bot={}", target->AIName)), 1);
    }
    zv_ServerVehicleBook& book = *server->assembly->Vehicles();
    ShooterProbe* driver = nullptr;
    zv_AIShooterAgent* target = nullptr;
};

TEST_F(VehicleBotsTest, ADriversTurretShotHurtsTheBotItStrikesOnceAndABotsShotHurtsTheCarForAll) {
    LogCapture log;
    ASSERT_NO_FATAL_FAILURE(DriveInTheYard(YardArmouredCar, {28, 0.05f, 10.4f}));
    // From above the car.
    ASSERT_NO_FATAL_FAILURE(
        ShootTheStillBot(log, YardArmouredCar, VehicleCall::AMVTurretFire, {30, 4, 10}, "Armoured car"));

    // A bot's shot on the car's copy on the server: one damage call from the server, of cause Bot, to the driver too.
    GameObject* hull = nullptr;
    for (Collider* collider : server->world.FindComponents<Collider>()) {
        if (!hull && collider->Object().Name() == "HitBoxHull" && FindDamageable(collider->Object())) {
            hull = &collider->Object();
        }
    }
    ASSERT_NE(hull, nullptr);
    // (The bots fight on: their own shots strike the car too, by the same way.)
    int told = 0;
    book.Send = [&, send = book.Send](const PropertyTable& table, int32_t actor) {
        told += actor == -1 && table.ReadInt32("call", -1) == static_cast<int32_t>(VehicleCall::VehicleDamage) &&
                table.ReadInt32("c", -1) == static_cast<int32_t>(DamageCause::Bot);
        send(table, actor);
    };
    const float before = book.Find(YardArmouredCar)->Health;
    DamageData burst;
    burst.Damage = 30;
    burst.Cause = DamageCause::Bot;
    burst.From = target->AIName;
    FindDamageable(*hull)->ReceiveDamage(burst);
    EXPECT_EQ(told, 1);
    EXPECT_FLOAT_EQ(book.Find(YardArmouredCar)->Health, before - 1.5f);
}

TEST_F(VehicleBotsTest, APilotsGunShotHurtsTheBotItStrikesOnceByTheServersRay) {
    LogCapture log;
    ASSERT_NO_FATAL_FAILURE(DriveInTheYard(YardHelicopter, {-22, 0.05f, -23.2f}));
    // The still bot out in the open, clear of the containers before its spawn; from over the rotor.
    target->Object().SetPosition({-4, 0.05f, -14});
    RunFor(0.5);
    ASSERT_NO_FATAL_FAILURE(
        ShootTheStillBot(log, YardHelicopter, VehicleCall::HeliGunFire, {-20, 5.5f, -24}, "Helicopter"));
}

TEST_F(VehicleBotsTest, TheServersCopyOfADrivenCarRunsABotOverAtTwoMetresASecondAndNotSlower) {
    LogCapture log;
    ASSERT_NO_FATAL_FAILURE(DriveInTheYard(YardCar, {-2.5f, 0.05f, 0}));
    // The run-over's speed is the question here, not the bot's spawn protection, which would spare it.
    target->AIHealth->ProtectedUntil = -1;
    SnapshotDrive drive(
        YardCar, book.Find(YardCar)->Position, target->Object().Position(),
        [&](const PropertyTable& snapshot) {
            driver->Session().Transport.SendEvent(EventCode::VehicleSnapshotEvent, snapshot, Delivery::Sequenced);
        },
        [&](double seconds) { RunFor(seconds); });
    // At 1.9 m/s it meets the bot's body and nothing happens; at 2.2 m/s it runs it over, once, and stops it.
    drive.Drive(1.9f, 2.8);
    EXPECT_EQ(log.Count("dmg=110"), 0) << "slower than 2 m/s";
    drive.Drive(2.2f, 2);
    EXPECT_EQ(log.Count(fmt::format("ServerVehicleHit | bot={} ", target->AIName)), 1) << log.All();
    EXPECT_FALSE(target->Agent->IsActiveAndEnabled());
}

// A listen host: the player's own process serves the yard, runs the bots and keeps the book of the vehicles, whose
// own bodies run its bots over, the one he drives and the copies of his guests'.
class VehicleBotsListenHostTest : public ::testing::Test {
protected:
    VehicleBotsListenHostTest() { zv_LiteNetDiagnostics::Enabled = true; }
    ~VehicleBotsListenHostTest() override { zv_LiteNetDiagnostics::Enabled = false; }
    void Host() {
        ASSERT_TRUE(
            host.HostRoom(YardRoom(), [this](const std::function<bool()>& c, double s) { return Until(c, s); }));
        ASSERT_TRUE(Until([&] { return Manager().LocalPlayer != nullptr && host.Bots().Bots().size() >= 2; }, 30))
            << log.All();
        ASSERT_TRUE(host.Bots().ListenHost());
        // The bots stand still and hold their fire: none falls but to the cars.
        for (zv_AIShooterAgent* bot : host.Bots().Bots()) {
            bot->Agent->SetEnabled(false);
            bot->SetEnabled(false);
        }
    }
    bool Until(const std::function<bool()>& condition, double seconds) {
        return UntilOnLoop(loop, condition, seconds, [this] { Frame(); });
    }
    void Frame() {
        loop.Advance(std::chrono::milliseconds(20));
        for (int i = 0; i < 3; ++i) {
            host.session->Update(std::chrono::milliseconds(i == 0 ? 1 : 0));
            if (guest) guest->Update();
        }
        host.world.Frame();
    }
    void RunFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02); ++i) Frame();
    }
    zv_GameManager& Manager() { return host.world.Service<zv_GameManager>(); }
    zv_VehicleManager& Vehicle(int32_t netId) { return *zv_VehicleNetwork::Of(host.world).GetVehicle(netId); }
    int HitsOn(const zv_AIShooterAgent& bot) {
        return log.Count(fmt::format("ServerVehicleHit | bot={} view={} dmg=110", bot.AIName, bot.ViewId()));
    }

    LogCapture log;
    VirtualLoop loop;
    BotsClient host{loop, "Dara", 41, YardContent};
    std::unique_ptr<ShooterProbe> guest;
};

TEST_F(VehicleBotsListenHostTest, TheHostsOwnCarAndAGuestsCarRunBotsOverAtTwoMetresASecondOnce) {
    ASSERT_NO_FATAL_FAILURE(Host());
    GameObject& player = *Manager().LocalPlayer;
    zv_AIShooterAgent* victim = StillEnemy(host.Bots(), Manager().LocalTeam());
    ASSERT_NE(victim, nullptr);

    // The host takes the wheel of the parked car, an enemy bot 6 m ahead of it, and drives into it at 3 m/s: his
    // own car's contact runs it over, once, and stops it.
    zv_VehicleManager& car = Vehicle(YardCar);
    const Vec3 way = car.Object().Forward();
    victim->Object().SetPosition(car.Object().Position() + way * 6 + Vec3{0, -0.7f, 0});
    player.SetPosition(car.Object().Position() - car.Object().Right() * 2.5f);
    RunFor(0.2);
    car.OnPlayerEnterInTrigger(true, *car.triggers[0]);
    car.IntentToEnterInVehicle();
    ASSERT_EQ(car.vehiclePlayerState, VehicleLocalPlayerState::PlayerIn);
    Until(
        [&] {
            car.Body()->SetVelocity(way * 3 + Vec3{0, car.Body()->Velocity().y, 0});
            return HitsOn(*victim) > 0;
        },
        4);
    RunFor(1);
    EXPECT_EQ(HitsOn(*victim), 1) << log.All();
    EXPECT_FALSE(victim->Agent->IsActiveAndEnabled());

    // A guest drives the other car, which the host's world moves by his snapshots: at 1.9 m/s into another enemy
    // bot nothing, at 2.2 m/s it is run over once.
    guest = std::make_unique<ShooterProbe>(loop, "Sina", 5);
    guest->Connect("127.0.0.1", host.session->Transport.Port());
    ASSERT_TRUE(Until([&] { return guest->Registered(); }, 10));
    guest->JoinRoom();
    ASSERT_TRUE(Until([&] { return guest->Joined(); }, 10));
    const int32_t other = ComputeNetId({8, 0.75f, -6});
    const Team side = Manager().LocalTeam();
    SendSpawn(*guest, side, {5.5f, 0.05f, -6});
    ASSERT_TRUE(Until([&] { return host.runtime.FindView(guest->ViewId()) != nullptr; }, 5));
    RunFor(0.5);
    guest->SendEvent(EventCode::VehicleRpcEvent, EnterCall(other, guest->ViewId()));
    RunFor(0.5);
    zv_AIShooterAgent* second = nullptr;
    for (zv_AIShooterAgent* bot : host.Bots().Bots()) {
        if (!second && bot != victim && !bot->isDeath && bot->AITeam != side) second = bot;
    }
    ASSERT_NE(second, nullptr);
    second->Object().SetPosition(Vehicle(other).Object().Position() + Vec3{0, -0.7f, 12});
    RunFor(0.2);
    SnapshotDrive drive(
        other, Vehicle(other).Object().Position(), second->Object().Position(),
        [&](const PropertyTable& snapshot) {
            guest->Session().Transport.SendEvent(EventCode::VehicleSnapshotEvent, snapshot, Delivery::Sequenced);
        },
        [&](double seconds) { RunFor(seconds); });
    drive.Drive(1.9f, 2.8);
    EXPECT_EQ(HitsOn(*second), 0) << "slower than 2 m/s";
    ASSERT_FALSE(second->isDeath) << log.All();
    drive.Drive(2.2f, 2);
    EXPECT_EQ(HitsOn(*second), 1) << log.All();
    EXPECT_FALSE(second->Agent->IsActiveAndEnabled());

    // A bot's burst at the host's own car: one damage call of cause Bot, which his guest hears too, and the host's
    // book takes as its own (its cause is the named enum, not a number off the wire).
    int heard = 0;
    guest->Session().Network.AddCallback(EventCode::VehicleRpcEvent, [&](const PropertyTable& t) {
        heard += t.ReadInt32("call", -1) == static_cast<int32_t>(VehicleCall::VehicleDamage) &&
                 t.ReadInt32("c", -1) == static_cast<int32_t>(DamageCause::Bot);
    });
    const float before = car.VehicleHealth()->CurrentHealth;
    DamageData burst;
    burst.Damage = 30;
    burst.Cause = DamageCause::Bot;
    burst.From = second->AIName;
    burst.ActorViewID = second->ViewId();
    car.Object().GetComponentInChildren<zv_VehicleHitBox>()->ReceiveDamage(burst);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(car.VehicleHealth()->CurrentHealth, before - 1.5f);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(log.Count("vehicle message dropped"), 0) << log.All();
}

}  // namespace
}  // namespace pelmix::shooter::testing
