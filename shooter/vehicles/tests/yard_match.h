// Players of the yard's match as the app's clients are, on a server: each joins with the players' and the vehicles'
// sides, two start the match on opposite sides, and one walks up to a vehicle and takes its wheel. How a frame
// passes is the server's: a real program keeps real time, a server in the test's process the virtual clock.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shooter/net/frames.h"
#include "shooter/player/player_setup.h"
#include "shooter/vehicles/vehicle_camera.h"
#include "shooter/vehicles/vehicle_link.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/vehicles/vehicle_parts.h"
#include "shooter/weapons/pick_ups.h"
#include "shooter/weapons/weapon_pools.h"
#include "testing/shooter/runtime_fixture.h"

namespace pelmix::shooter {

class YardMatchTest : public WorldsTest {
protected:
    static constexpr const char* Yard = "VehicleYard";
    virtual uint16_t ServerPort() const = 0;
    // One frame of 20 ms for everybody.
    virtual void Step() = 0;
    // The match's length in seconds; below a round's shortest, the mode's own.
    int32_t MatchTime = 10;

    Participant& Join(const std::string& nick) {
        Participant& client = AddClient(nick, ServerPort());
        RegisterVehicleComponents(client.GameWorld);
        RegisterWeaponComponents(client.GameWorld);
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
    bool Paced(const std::function<bool()>& condition, Duration limit) {
        for (Duration passed{}; passed <= limit; passed += std::chrono::milliseconds(20)) {
            if (condition()) return true;
            Step();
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
            Paced(std::chrono::milliseconds(400));
        }
        Paced(std::chrono::milliseconds(600));
    }
    static zv_VehicleManager* CarOf(Participant& who, int32_t netId) {
        return zv_VehicleNetwork::Of(who.GameWorld).GetVehicle(netId);
    }
    // Two players in the yard's match, on opposite sides.
    void StartMatch(Participant& a, Participant& b) {
        ASSERT_TRUE(Paced(
            [&] { return a.Session->Transport.IsClientRegistered() && b.Session->Transport.IsClientRegistered(); },
            std::chrono::seconds(5)));
        a.Session->Lobby.SetPendingClientJoin(true);
        a.Session->Lobby.RequestCreateRoom({.roomName = "Yard", .sceneName = Yard, .time = MatchTime});
        ASSERT_TRUE(Paced([&] { return a.Session->Lobby.HasJoinedLobbyRoom(); }, std::chrono::seconds(5)));
        b.Session->Lobby.SetPendingClientJoin(true);
        b.Session->Lobby.RequestJoinRoom();
        ASSERT_TRUE(Paced([&] { return b.Session->Lobby.HasJoinedLobbyRoom(); }, std::chrono::seconds(5)));
        a.Session->Lobby.RequestStartMatch();
        ASSERT_TRUE(Paced([&] { return a.Runtime.ActiveSceneName() == Yard && b.Runtime.ActiveSceneName() == Yard; },
                          std::chrono::seconds(10)));
        a.Match.SpawnLocalPlayer(Team::Team1);
        b.Match.SpawnLocalPlayer(Team::Team2);
        ASSERT_TRUE(Paced([&] { return a.Match.LocalPlayer() && b.Match.LocalPlayer(); }, std::chrono::seconds(5)));
    }

    // Walks up to the vehicle's door, where its prompt comes, and takes the wheel with a tap of the interact key;
    // the watcher sees him drive.
    zv_VehicleManager& TakeTheWheel(Participant& who, Participant& watcher, int32_t netId, Vec3 door) {
        zv_VehicleManager& vehicle = *CarOf(who, netId);
        // Steps back from the door and walks up to it again at a walker's pace: the vehicle's area is entered
        // before its door, as a player coming on foot enters them.
        Vec3 out = door - vehicle.Object().Position();
        out.y = 0;
        out = out.Normalized();
        WalkTo(who, door);
        if (zv_LiteNetView* own = who.Runtime.FindPlayerViewByOwner(who.Actor())) {
            for (const float way : {1.f, -1.f}) {
                for (int step = 0; step < 25; ++step) {
                    own->Object().SetPosition(own->Object().Position() + out * (0.1f * way));
                    Step();
                }
            }
        }
        EXPECT_TRUE(Paced([&] { return who.GameWorld.Service<zv_VehicleUI>().PromptShown; }, std::chrono::seconds(1)));
        who.GameWorld.Service<Input>().Tap(KeyCode::E);
        EXPECT_TRUE(Paced([&] { return vehicle.vehiclePlayerState == VehicleLocalPlayerState::PlayerIn; },
                          std::chrono::seconds(1)));
        EXPECT_TRUE(Paced([&] { return CarOf(watcher, netId)->vehicleOwnedBy == VehicleOwnedBy::UseByRemote; },
                          std::chrono::seconds(2)));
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
    // Two players in the yard's match, A at the wheel of that vehicle, which both see; A looks out through the
    // vehicle camera if asked, which his world makes at the seat as a drawing client's does.
    zv_VehicleManager& InTheYard(int32_t netId, Vec3 door, bool camera = false) {
        A = &Join("Azar");
        B = &Join("Bahram");
        StartMatch(*A, *B);
        EXPECT_TRUE(Paced([&] { return CarOf(*A, netId) && CarOf(*B, netId); }, std::chrono::seconds(5)));
        if (camera) AttachVehicleClientParts(A->GameWorld);
        return TakeTheWheel(*A, *B, netId, door);
    }
    Participant* A = nullptr;
    Participant* B = nullptr;
};

}  // namespace pelmix::shooter
