// A listen host: a player's own process serves the yard's match and drives its car. It keeps the same book of its
// vehicles as the dedicated server, its own seat and snapshots included, so a guest's forged run-over or snapshot
// changes nothing.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "platform/log/log_capture.h"
#include "shooter/core/game_data.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/player/health_manager.h"
#include "shooter/player/player_setup.h"
#include "shooter/vehicles/tests/yard_match.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/vehicles/vehicle_parts.h"
#include "shooter/vehicles/vehicle_wire.h"
#include "testing/shooter/rogue_probe.h"
#include "testing/shooter/runtime_fixture.h"
#include "testing/shooter/waiting.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

TEST(VehicleListenHost, ChecksItsGuestsRunOversAndSnapshotsAsTheServerDoes) {
    LogCapture log;
    VirtualLoop loop;
    // As offline play hosts the yard: the player's own world serves the room, one player being enough.
    YardPlayer host(loop, "Host", 7);
    for (auto& mode : GameDataOf(host.GameWorld).gameModes) mode.RequiredPlayersToStart = 1;
    ASSERT_TRUE(host.Session->Transport.StartServer(0, "127.0.0.1"));
    host.Session->RoomState.CreateRoom({.roomName = "Yard",
                                        .mapName = "Vehicle Yard",
                                        .sceneName = "VehicleYard",
                                        .maxPlayers = 8,
                                        .autoTeamSelection = true},
                                       0);
    host.Session->Lobby.MarkJoinedLobbyRoom();
    // The rogue knocks once the host is up: a handshake sent while a loaded machine still loads the yard may be
    // given up before the host reads it.
    std::optional<RogueProbe> guest;
    auto frame = [&] {
        if (guest) guest->Poll();
        loop.Advance(20ms);
        host.Frame();
    };
    auto until = [&](const std::function<bool()>& condition, int frames = 500) {
        for (int i = 0; i < frames && !condition(); ++i) {
            frame();
            std::this_thread::sleep_for(1ms);
        }
        return condition();
    };
    bool loaded = false;
    host.Assembly->Participant().Match().LoadScene("VehicleYard", [&](bool done) { loaded = done; });
    ASSERT_TRUE(until([&] { return loaded; }));
    ASSERT_TRUE(until([&] { return host.LocalPlayer() != nullptr; }, 1500));
    RogueProbe& rogue = guest.emplace(host.Session->Transport.Port());
    // The handshake crosses the loopback's sockets in real time, however slow a loaded machine makes the frames.
    ASSERT_TRUE(UntilInRealTime([&] { return rogue.Connected(); }, 10.0, frame));
    rogue.Register("Rogue");
    ASSERT_TRUE(until([&] { return rogue.Actor() >= 2; }));
    rogue.Join();
    ASSERT_TRUE(until([&] { return host.Session->RoomState.GetPlayer(rogue.Actor()) != nullptr; }));

    // The host takes the wheel of the parked car.
    const int32_t netId = ComputeNetId({0, 0.75f, 0});
    zv_VehicleManager* car = zv_VehicleNetwork::Of(host.GameWorld).GetVehicle(netId);
    ASSERT_NE(car, nullptr);
    host.LocalPlayer()->SetPosition({-2.5f, 0.05f, 0});
    until([] { return false; }, 10);
    car->OnPlayerEnterInTrigger(true, *car->triggers[0]);
    car->IntentToEnterInVehicle();
    ASSERT_EQ(car->vehiclePlayerState, VehicleLocalPlayerState::PlayerIn);
    until([] { return false; }, 25);
    const Vec3 parked = car->Object().Position();

    // The rogue says the car moved 30 m, and that it ran the host over.
    PropertyTable snapshot;
    snapshot.Set(std::string(VehicleKeys::NetId), netId);
    WriteVector3(snapshot, "p", parked + Vec3{30, 0, 0});
    WriteVector3(snapshot, "d", {});
    WriteQuaternion(snapshot, "r", Quat::Identity());
    WriteVector3(snapshot, "v", {});
    snapshot.Set(std::string(SnapshotKeys::Acceleration), 0.f);
    snapshot.Set(std::string(SnapshotKeys::Steering), 0.f);
    PropertyTable runOver;
    runOver.Set("cmd", 0);
    runOver.Set("viewId", host.LocalPlayer()->GetComponent<zv_LiteNetView>()->ViewID);
    runOver.Set("actor", host.Actor());
    runOver.Set("damage", 110);
    runOver.Set("cause", static_cast<int32_t>(DamageCause::Vehicle));
    runOver.Set("weapon", VehicleFigures::CarWeaponId);
    for (int i = 0; i < 3; ++i) {
        rogue.SendEvent(EventCode::VehicleSnapshotEvent, snapshot);
        rogue.SendEvent(EventCode::HealthEvent, runOver);
    }
    until([] { return false; }, 50);
    EXPECT_EQ(log.Count("a snapshot of a vehicle he does not move"), 1) << log.All();
    EXPECT_EQ(log.Count("a run-over by no vehicle that he moves by the victim"), 1) << log.All();
    EXPECT_LT(Distance(car->Object().Position(), parked), 1);
    EXPECT_EQ(host.LocalPlayer()->GetComponent<zv_PlayerHealthManager>()->GetHealth(), 100);
}

}  // namespace
}  // namespace pelmix::shooter
