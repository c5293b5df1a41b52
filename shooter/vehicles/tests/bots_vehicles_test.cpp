// The server's bots and the yard's vehicles on one server in the test's process: a driver's turret shot that the
// server passes hurts the bot it strikes, once, by the server's own trace, and a bot's shot on a vehicle's copy is the
// server's damage call to everybody.
#include <gtest/gtest.h>

#include "platform/log/log_capture.h"
#include "shooter/bots/tests/bots_fixture.h"
#include "shooter/net/frames.h"
#include "shooter/vehicles/server_copies.h"
#include "shooter/vehicles/server_vehicles.h"
#include "shooter/vehicles/vehicle_wire.h"
#include "shooter/weapons/bullet.h"

namespace pelmix::shooter::testing {
namespace {

class VehicleBotsTest : public BotsTest {
protected:
    VehicleBotsTest() : book(loop) { InstallVehicleChecks(server->runtime, book); }
    PropertyTable Call(int32_t netId, VehicleCall call) {
        PropertyTable table;
        table.Set("vid", netId);
        table.Set("call", static_cast<int32_t>(call));
        return table;
    }
    zv_ServerVehicleBook book;
};

TEST_F(VehicleBotsTest, ADriversTurretShotHurtsTheBotItStrikesOnceAndABotsShotHurtsTheCarForAll) {
    LogCapture log;
    ShooterProbe& driver = AddProbe("Dara");
    ZORVRoomInfo room = BotsRoom(100);
    room.sceneName = "VehicleYard";
    room.mapName = "Vehicle Yard";
    OpenAndStart(room);
    ASSERT_TRUE(Until([&] { return !server->Bots().Bots().empty(); }, 30));
    const int32_t amv = ComputeNetId({30, 1.3f, 10});
    ASSERT_NE(book.Find(amv), nullptr);
    Enter(driver, Team::Team1, {28, 0.05f, 10.4f});
    RunFor(1);
    PropertyTable enter = Call(amv, VehicleCall::DriverState);
    enter.Set("enter", true);
    enter.Set("viewID", driver.ViewId());
    driver.SendEvent(EventCode::VehicleRpcEvent, enter);
    ASSERT_TRUE(Until([&] { return book.Find(amv)->DriverView == driver.ViewId(); }, 2));

    // An enemy bot stands still; the turret's shot from above the car strikes its body.
    zv_AIShooterAgent* target = nullptr;
    for (zv_AIShooterAgent* bot : server->Bots().Bots()) {
        if (!target && !bot->isDeath && bot->AITeam != Team::Team1) target = bot;
    }
    ASSERT_NE(target, nullptr);
    target->Agent->SetEnabled(false);
    RunFor(0.5);
    GameObject* part = nullptr;
    for (Collider* collider : target->Object().GetComponentsInChildren<Collider>()) {
        if (!part && collider->Object().Tag() == "BodyPart") part = &collider->Object();
    }
    ASSERT_NE(part, nullptr);
    const Vec3 muzzle{30, 4, 10};
    auto shoot = [&](Vec3 at) {
        PropertyTable shot = Call(amv, VehicleCall::TurretFire);
        WriteVehicleVector(shot, "p", muzzle);
        WriteVehicleVector(shot, "d", (at - muzzle).Normalized());
        shot.Set("owner", driver.ViewId());
        driver.SendEvent(EventCode::VehicleRpcEvent, shot);
        RunFor(0.3);
    };
    shoot(part->Position());
    EXPECT_EQ(log.Count(fmt::format("ServerVehicleHit | bot={}", target->AIName)), 1) << log.All();
    EXPECT_EQ(log.Count("dmg=10 weapon=Armoured car"), 1);
    // Past it, nothing.
    shoot(part->Position() + Vec3{0, 6, 0});
    EXPECT_EQ(log.Count(fmt::format("ServerVehicleHit | bot={}", target->AIName)), 1);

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
    const float before = book.Find(amv)->Health;
    DamageData burst;
    burst.Damage = 30;
    burst.Cause = DamageCause::Bot;
    burst.From = target->AIName;
    FindDamageable(*hull)->ReceiveDamage(burst);
    EXPECT_EQ(told, 1);
    EXPECT_FLOAT_EQ(book.Find(amv)->Health, before - 1.5f);
}

TEST_F(VehicleBotsTest, TheServersCopyOfADrivenCarRunsABotOverAtTwoMetresASecondAndNotSlower) {
    LogCapture log;
    ShooterProbe& driver = AddProbe("Dara");
    ZORVRoomInfo room = BotsRoom(100);
    room.sceneName = "VehicleYard";
    room.mapName = "Vehicle Yard";
    OpenAndStart(room);
    ASSERT_TRUE(Until([&] { return server->Bots().Bots().size() >= 2; }, 30));
    const int32_t car = ComputeNetId({0, 0.75f, 0});
    Enter(driver, Team::Team1, {-2.5f, 0.05f, 0});
    RunFor(1);
    PropertyTable enter = Call(car, VehicleCall::DriverState);
    enter.Set("enter", true);
    enter.Set("viewID", driver.ViewId());
    driver.SendEvent(EventCode::VehicleRpcEvent, enter);
    ASSERT_TRUE(Until([&] { return book.Find(car)->DriverView == driver.ViewId(); }, 2));
    // An enemy bot stands still.
    zv_AIShooterAgent* target = nullptr;
    for (zv_AIShooterAgent* bot : server->Bots().Bots()) {
        if (!target && !bot->isDeath && bot->AITeam != Team::Team1) target = bot;
    }
    ASSERT_NE(target, nullptr);
    target->Agent->SetEnabled(false);
    RunFor(0.5);
    const Vec3 victim = target->Object().Position();
    // The car's snapshots, every 0.08 s: towards a point 6 m short of the bot in hops, then on at that speed.
    Vec3 at = book.Find(car)->Position;
    Vec3 way = victim - at;
    way.y = 0;
    way = way.Normalized();
    const Quat heading = Quat::LookRotation(way, Vec3::Up());
    auto report = [&](Vec3 next, float speed) {
        PropertyTable snapshot;
        snapshot.Set("vid", car);
        WriteVehicleVector(snapshot, "p", next);
        WriteVehicleVector(snapshot, "d", next - at);
        WriteVehicleQuaternion(snapshot, "r", heading);
        snapshot.Set("ac", 1.f);
        snapshot.Set("st", 0.f);
        WriteVehicleVector(snapshot, "v", way * speed);
        driver.Session().Transport.SendEvent(EventCode::VehicleSnapshotEvent, snapshot, Delivery::Sequenced);
        at = next;
        RunFor(0.08);
    };
    const Vec3 start{victim.x - way.x * 6, at.y, victim.z - way.z * 6};
    while (Distance(at, start) > 0.01f) report(at + (start - at).Normalized() * std::min(4.f, Distance(at, start)), 1);
    auto drive = [&](float speed, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.08); ++i) report(at + way * speed * 0.08f, speed);
    };
    // At 1.9 m/s it meets the bot's body and nothing happens; at 2.2 m/s it runs it over, once, and stops it.
    drive(1.9f, 2.8);
    EXPECT_EQ(log.Count("dmg=110"), 0) << "slower than 2 m/s";
    drive(2.2f, 2);
    EXPECT_EQ(log.Count(fmt::format("ServerVehicleHit | bot={} ", target->AIName)), 1) << log.All();
    EXPECT_FALSE(target->Agent->IsActiveAndEnabled());
}

}  // namespace
}  // namespace pelmix::shooter::testing
