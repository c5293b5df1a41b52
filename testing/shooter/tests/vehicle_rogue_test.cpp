// A rogue client against the vehicles of the real `pelmix-server shooter`: two honest players and a rogue in a
// started match in the yard. None of his vehicle calls or snapshots reaches an honest client, and a newcomer still
// joins.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include <fmt/format.h>

#include "shooter/net/frames.h"
#include "shooter/vehicles/vehicle_calls.h"
#include "testing/shooter/shooter_server_test.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;
using namespace shooter;

class VehicleRogueTest : public ShooterServerTest {
protected:
    VehicleRogueTest() : host(Honest("Host")), guest(Honest("Dara")) {
        host.CreateRoom({.roomName = "Yard", .sceneName = "VehicleYard"});
        EXPECT_TRUE(Until([&] { return host.Joined(); }));
        guest.JoinRoom();
        EXPECT_TRUE(Until([&] { return guest.Joined(); }));
        rogue = &AddRogue();
        rogue->Register("Rogue");
        EXPECT_TRUE(Until([&] { return rogue->Actor() >= 2; }));
        rogue->Join();
        rogue->ConfirmOperator();
        EXPECT_TRUE(Until([&] { return host.Session().RoomState.HumanPlayerList().size() == 3; }));
        host.StartMatch();
        EXPECT_TRUE(
            Until([&] { return server.Output().find("Vehicle " + std::to_string(car) + " at") != std::string::npos; }));
    }

    PropertyTable Call(VehicleCall call, std::initializer_list<std::pair<std::string, PropertyValue>> entries) {
        PropertyTable table;
        for (const auto& [key, value] : entries) table.Set(key, value);
        table.Set("vid", car);
        table.Set("call", static_cast<int32_t>(call));
        return table;
    }
    PropertyTable Snapshot(float x, float speed) {
        PropertyTable table;
        table.Set("vid", car);
        for (auto [key, value] : {std::pair{"px", x},
                                  {"py", 0.75f},
                                  {"pz", 0.f},
                                  {"dx", 0.f},
                                  {"dy", 0.f},
                                  {"dz", 0.f},
                                  {"rx", 0.f},
                                  {"ry", 0.f},
                                  {"rz", 0.f},
                                  {"rw", 1.f},
                                  {"ac", 1.f},
                                  {"st", 0.f},
                                  {"vx", speed},
                                  {"vy", 0.f},
                                  {"vz", 0.f}}) {
            table.Set(key, value);
        }
        return table;
    }
    int32_t RogueView() const { return rogue->Actor() * 100000 + 1000; }
    // A vehicle's id as the server logged it at its place.
    int32_t IdAt(const std::string& place) const {
        const std::string output = server.Output();
        const size_t at = output.find(" at " + place + ".");
        if (at == std::string::npos) return 0;
        const size_t start = output.rfind("Vehicle ", at) + 8;
        return std::stoi(output.substr(start, at - start));
    }

    // The id that every machine derives from the yard's first car at (0, 0.75, 0).
    const int32_t car = 508772;
    // And from its helicopter at (-20, 0.75, -24).
    const int32_t helicopter = 2146068020;
    ShooterProbe& host;
    ShooterProbe& guest;
    RogueProbe* rogue = nullptr;
};

TEST_F(VehicleRogueTest, NoForgedCallOrSnapshotReachesAnHonestClient) {
    const float nan = std::nanf("");
    // Snapshots of a car he does not drive, and absurd ones.
    for (const PropertyTable& snapshot : {Snapshot(1, 5), Snapshot(nan, 5), Snapshot(1, 500), Snapshot(1000, 5)}) {
        rogue->SendEvent(EventCode::VehicleSnapshotEvent, snapshot, Delivery::Sequenced);
    }
    // The wheel for another's player, a seat the car lacks, the server's own calls, absurd damage, a crash that
    // only the driver's machine reports, and a call aimed at one player.
    const int32_t hostView = host.ViewId();
    rogue->SendEvent(EventCode::VehicleRpcEvent,
                     Call(VehicleCall::DriverState, {{"enter", true}, {"viewID", hostView}}));
    rogue->SendEvent(
        EventCode::VehicleRpcEvent,
        Call(VehicleCall::SeatChange, {{"seatID", int32_t{99}}, {"enter", true}, {"viewID", RogueView()}}));
    for (VehicleCall call : {VehicleCall::VehicleInit, VehicleCall::Respawn, VehicleCall::SeatRefused}) {
        rogue->SendEvent(EventCode::VehicleRpcEvent,
                         Call(call, {{"state", int32_t{2}}, {"driverID", RogueView()}, {"seatID", int32_t{-1}}}));
    }
    auto damage = [&](int32_t amount, int32_t cause) {
        return Call(
            VehicleCall::VehicleDamage,
            {{"d", amount}, {"gi", int32_t{0}}, {"vi", RogueView()}, {"c", cause}, {"f", std::string("Rogue")}});
    };
    rogue->SendEvent(EventCode::VehicleRpcEvent, damage(10000, 0));
    rogue->SendEvent(EventCode::VehicleRpcEvent, damage(20, 8));
    rogue->SendTargeted(host.Actor(), EventCode::VehicleRpcEvent, damage(30, 0));
    // A run-over of the host by a car that he does not drive.
    PropertyTable runOver;
    for (auto [key, value] : {std::pair{"cmd", int32_t{0}},
                              {"viewId", hostView},
                              {"actor", host.Actor()},
                              {"damage", int32_t{110}},
                              {"cause", int32_t{8}},
                              {"weapon", int32_t{300}}}) {
        runOver.Set(key, value);
    }
    rogue->SendEvent(EventCode::HealthEvent, runOver);
    // And the kill line of that run-over, which the server refused: nobody died.
    PropertyTable killLine;
    for (auto [key, value] : {std::pair<const char*, PropertyValue>{"type", int32_t{0}},
                              {"left", std::string("Rogue")},
                              {"right", std::string("Host")},
                              {"gunid", int32_t{300}},
                              {"headshot", false}}) {
        killLine.Set(key, value);
    }
    rogue->SendEvent(EventCode::KillFeedEvent, killLine);
    // The blast of a wreck on the host, which only the server decides.
    PropertyTable wreckBlast = runOver;
    wreckBlast.Set("damage", int32_t{84});
    wreckBlast.Set("cause", int32_t{3});
    rogue->SendEvent(EventCode::HealthEvent, wreckBlast);
    // A hit of the armoured car's turret and the blast of a tank's shell on the host, of weapons he never fired.
    for (auto [cause, weapon] : {std::pair{int32_t{0}, int32_t{301}}, {int32_t{3}, int32_t{302}}}) {
        PropertyTable hit = runOver;
        hit.Set("damage", int32_t{40});
        hit.Set("cause", cause);
        hit.Set("weapon", weapon);
        rogue->SendEvent(EventCode::HealthEvent, hit);
    }
    // The helicopter's gun, which he does not fly, and a shot with no direction.
    for (float way : {1.f, std::nanf("")}) {
        PropertyTable shot = Call(VehicleCall::HeliGunFire, {{"owner", RogueView()}});
        shot.Set("vid", helicopter);
        for (auto [key, value] :
             {std::pair{"px", -20.f}, {"py", 0.f}, {"pz", -21.f}, {"dx", 0.f}, {"dy", 0.f}, {"dz", way}}) {
            shot.Set(key, value);
        }
        rogue->SendEvent(EventCode::VehicleRpcEvent, shot);
    }
    // The armoured car's turret and the tank's cannon, which he drives neither, and their looks.
    ASSERT_TRUE(Until([&] { return IdAt("(-30, 1.3, -50)") != 0; }));
    const int32_t amv = IdAt("(30, 1.3, 10)");
    PropertyTable turretShot = Call(VehicleCall::AMVTurretFire, {{"owner", RogueView()}});
    turretShot.Set("vid", amv);
    for (auto [key, value] :
         {std::pair{"px", 30.f}, {"py", 2.5f}, {"pz", 12.f}, {"dx", 0.f}, {"dy", 0.f}, {"dz", 1.f}}) {
        turretShot.Set(key, value);
    }
    PropertyTable turretLook = Call(VehicleCall::AMVTurretLook, {{"lx", 0.f}, {"ly", 0.f}, {"lz", 1.f}});
    turretLook.Set("vid", amv);
    const int32_t tank = IdAt("(-30, 1.3, -50)");
    PropertyTable tankLook = Call(VehicleCall::TankLook, {{"ty", 90.f}, {"bp", 5.f}});
    tankLook.Set("vid", tank);
    PropertyTable tankShot = Call(VehicleCall::TankFire, {{"actor", RogueView()}});
    tankShot.Set("vid", tank);
    for (auto [key, value] : {std::pair{"dx", 0.f},
                              {"dy", 0.f},
                              {"dz", 1.f},
                              {"qx", 0.f},
                              {"qy", 0.f},
                              {"qz", 0.f},
                              {"qw", 1.f},
                              {"px", -30.f},
                              {"py", 2.6f},
                              {"pz", -45.f}}) {
        tankShot.Set(key, value);
    }
    for (const PropertyTable& call : {turretShot, turretLook, tankLook, tankShot})
        rogue->SendEvent(EventCode::VehicleRpcEvent, call);
    // A well-formed enter, but his player stands nowhere in the match.
    rogue->SendEvent(EventCode::VehicleRpcEvent,
                     Call(VehicleCall::DriverState, {{"enter", true}, {"viewID", RogueView()}}));
    Settle(1s);
    for (ShooterProbe* honest : {&host, &guest}) {
        EXPECT_EQ(honest->CountFrom(EventCode::VehicleSnapshotEvent, rogue->Actor()), 0);
        EXPECT_EQ(honest->CountFrom(EventCode::VehicleRpcEvent, rogue->Actor()), 0);
        EXPECT_EQ(honest->CountFrom(EventCode::HealthEvent, rogue->Actor()), 0);
        EXPECT_EQ(honest->CountFrom(EventCode::KillFeedEvent, rogue->Actor()), 0);
    }
    // The server answered the refused enter to him alone, and logged each kind once.
    EXPECT_EQ(host.Count(EventCode::VehicleRpcEvent), 0);
    EXPECT_GE(rogue->Count(EventCode::VehicleRpcEvent), 2);
    const std::string output = server.Output();
    EXPECT_NE(output.find("a snapshot of a vehicle he does not move"), std::string::npos);
    EXPECT_NE(output.find(fmt::format("Dropped code 234 from actor {}", rogue->Actor())), std::string::npos);
    EXPECT_NE(output.find("a seat change for another's player"), std::string::npos);
    EXPECT_NE(output.find("dropped: a run-over"), std::string::npos);
    EXPECT_NE(output.find(fmt::format("Dropped code 106 from actor {}", rogue->Actor())), std::string::npos);
    EXPECT_NE(output.find("dropped: a vehicle's hit without its shot"), std::string::npos);
    EXPECT_NE(output.find(fmt::format("Dropped code 205 from actor {}: its table did not pass", rogue->Actor())),
              std::string::npos);

    // A newcomer still joins, and hears the car's state from the server.
    ShooterProbe& newcomer = Honest("Newcomer");
    newcomer.JoinRoom();
    EXPECT_TRUE(Until([&] { return newcomer.Joined(); }, 2s));
}

}  // namespace
}  // namespace pelmix
