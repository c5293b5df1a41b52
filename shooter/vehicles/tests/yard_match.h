// Players of the yard's match as the app's clients are, on a server: each world is the client's assembly, two start
// the match and the room puts them on opposite sides, and one walks up to a vehicle and takes its wheel. How a frame
// passes is the server's: a real program keeps real time, a server in the test's process the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/virtual_loop.h"
#include "shooter/assembly/match_assembly.h"
#include "shooter/client_assembly/client_match.h"
#include "shooter/match/game_manager.h"
#include "shooter/net/dedicated_server.h"
#include "shooter/net/frames.h"
#include "shooter/runtime/runtime.h"
#include "shooter/runtime/view.h"
#include "shooter/vehicles/vehicle_camera.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/vehicles/vehicle_parts.h"
#include "testing/shooter/operator_ready.h"

namespace pelmix::shooter {

// A player's machine in the yard's match: his world as the app makes it, with the whole content.
struct YardPlayer {
    YardPlayer(VirtualLoop& loop, const std::string& nick, uint64_t seed)
        : GameWorld({&loop, seed, Role::Client, PELMIX_SHOOTER_CONTENT}),
          Assembly(AssembleClientMatch(GameWorld, Random(seed), {.NickName = nick})),
          Runtime(Assembly->Participant().Runtime()),
          Session(&Assembly->Session()) {}
    ~YardPlayer() {
        Session->Transport.Stop();
        Assembly->Detach();
    }
    YardPlayer(const YardPlayer&) = delete;
    YardPlayer& operator=(const YardPlayer&) = delete;

    int32_t Actor() const { return Session->RoomState.LocalActorNumber(); }
    // His body, once spawned.
    GameObject* LocalPlayer() { return GameWorld.Service<zv_GameManager>().LocalPlayer; }
    // The operator is confirmed as the lobby's choice is.
    void Frame() {
        Session->Update();
        ConfirmOperatorInRoom(*Session);
        GameWorld.Frame();
    }

    World GameWorld;
    std::unique_ptr<zv_MatchAssembly> Assembly;
    zv_LiteNetRuntime& Runtime;
    zv_ShooterSession* Session;
};

class YardMatchTest : public ::testing::Test {
protected:
    static constexpr const char* Yard = "VehicleYard";
    ~YardMatchTest() override { Clients.clear(); }
    virtual uint16_t ServerPort() const = 0;
    // One frame for everybody, of 20 ms or, against a server that keeps real time, more on a slow machine.
    virtual void Step() = 0;
    // The match's length in seconds; below a round's shortest, the mode's own.
    int32_t MatchTime = 10;

    YardPlayer& Join(const std::string& nick) {
        Clients.push_back(std::make_unique<YardPlayer>(Loop, nick, Clients.size() + 2));
        YardPlayer& client = *Clients.back();
        client.Session->Transport.Connect("127.0.0.1", ServerPort());
        client.Session->Network.AddCallback(EventCode::VehicleSnapshotEvent, [this, &client](const PropertyTable& t) {
            snapshots.push_back({&client, t.ReadInt32(std::string(SenderActorKey), 0), Clock()});
        });
        client.Session->Network.AddCallback(EventCode::VehicleRpcEvent, [this, &client](const PropertyTable& t) {
            calls.push_back({&client, t, Clock()});
        });
        return client;
    }
    double Clock() const { return std::chrono::duration<double>(Loop.Now()).count(); }
    // Frames until the condition holds, for at most that much of the clients' time.
    bool Paced(const std::function<bool()>& condition, Duration limit) {
        for (const Duration end = Loop.Now() + limit; Loop.Now() <= end;) {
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
    void WalkTo(YardPlayer& who, Vec3 target) {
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
    static zv_VehicleManager* CarOf(YardPlayer& who, int32_t netId) {
        return zv_VehicleNetwork::Of(who.GameWorld).GetVehicle(netId);
    }
    // Two players in the yard's match, which the first makes and starts and the second joins: the room puts them on
    // opposite sides, and each body spawns as the match spawns it.
    void StartMatch(YardPlayer& a, YardPlayer& b) {
        ASSERT_TRUE(Paced(
            [&] { return a.Session->Transport.IsClientRegistered() && b.Session->Transport.IsClientRegistered(); },
            std::chrono::seconds(5)));
        a.Session->Lobby.SetPendingClientJoin(true);
        a.Session->Lobby.RequestCreateRoom({.roomName = "Yard",
                                            .mapName = "Vehicle Yard",
                                            .sceneName = Yard,
                                            .gameMode = GameMode::TDM,
                                            .time = MatchTime,
                                            .maxPlayers = 8,
                                            .autoTeamSelection = true});
        ASSERT_TRUE(Paced([&] { return a.Session->Lobby.HasJoinedLobbyRoom(); }, std::chrono::seconds(5)));
        b.Session->Lobby.SetPendingClientJoin(true);
        b.Session->Lobby.RequestJoinRoom();
        ASSERT_TRUE(Paced([&] { return b.Session->Lobby.HasJoinedLobbyRoom(); }, std::chrono::seconds(5)));
        a.Session->Lobby.RequestStartMatch();
        // The server counts down and starts the match at its own pace, which a loaded machine slows: the start
        // that it tells both is waited for as long as it takes, and then the spawns that follow it.
        const auto playing = [](YardPlayer& who) {
            return who.GameWorld.Service<zv_GameManager>().GameMatchState == MatchState::Playing;
        };
        ASSERT_TRUE(Paced([&] { return playing(a) && playing(b); }, std::chrono::seconds(90)));
        ASSERT_TRUE(Paced([&] { return a.LocalPlayer() && b.LocalPlayer(); }, std::chrono::seconds(20)));
    }

    // Walks up to the vehicle's door, where its prompt comes, and takes the wheel with a tap of the interact key;
    // the watcher sees him drive.
    zv_VehicleManager& TakeTheWheel(YardPlayer& who, YardPlayer& watcher, int32_t netId, Vec3 door) {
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

    // The thrower's grenade on the vehicle's hit box, as his machine reports it: a wreck everywhere.
    void Grenade(YardPlayer& thrower, int32_t netId) {
        DamageData grenade;
        grenade.Damage = 100;
        grenade.Cause = DamageCause::Explosion;
        grenade.ActorViewID = thrower.Runtime.FindPlayerViewByOwner(thrower.Actor())->ViewID;
        grenade.From = thrower.Session->Network.NickName();
        CarOf(thrower, netId)->Object().GetComponentInChildren<zv_VehicleHitBox>()->ReceiveDamage(grenade);
    }

    struct Snapshot {
        YardPlayer* To;
        int32_t From;
        double At;
    };
    struct Call {
        YardPlayer* To;
        PropertyTable Table;
        double At;
    };
    std::vector<Snapshot> snapshots;
    std::vector<Call> calls;
    // Two players in the yard's match, A at the wheel of that vehicle, which both see; A looks out through the
    // vehicle camera that his world makes at the seat.
    zv_VehicleManager& InTheYard(int32_t netId, Vec3 door) {
        A = &Join("Azar");
        B = &Join("Bahram");
        StartMatch(*A, *B);
        EXPECT_TRUE(Paced([&] { return CarOf(*A, netId) && CarOf(*B, netId); }, std::chrono::seconds(5)));
        return TakeTheWheel(*A, *B, netId, door);
    }

    VirtualLoop Loop;
    std::vector<std::unique_ptr<YardPlayer>> Clients;
    YardPlayer* A = nullptr;
    YardPlayer* B = nullptr;
};

// The match's server as the program makes it, with its book of the vehicles, in the test's process.
struct YardServer {
    explicit YardServer(VirtualLoop& loop)
        : world({&loop, 3, Role::Server, PELMIX_SHOOTER_CONTENT}),
          assembly(AssembleServerMatch(world, Random(4),
                                       {.DedicatedServer = true, .ListenAddress = "127.0.0.1", .OpenLobby = true})) {
        EXPECT_TRUE(bootstrap.StartDedicatedServer(assembly->Session()));
    }
    ~YardServer() {
        assembly->Session().Transport.Stop();
        assembly->Detach();
    }
    World world;
    std::unique_ptr<zv_MatchAssembly> assembly;
    zv_DedicatedServerBootstrap bootstrap{{.port = 0}};
};

// The yard's match against that server, on the virtual clock: a frame is 20 ms for the server and every client.
class InProcessYardTest : public YardMatchTest {
protected:
    ~InProcessYardTest() override { Clients.clear(); }
    uint16_t ServerPort() const override { return server.assembly->Session().Transport.Port(); }
    void Step() override {
        Loop.Advance(std::chrono::milliseconds(20));
        // The sockets are real: a moment for what was sent to arrive.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        server.assembly->Session().Update();
        server.world.Frame();
        for (auto& client : Clients) client->Frame();
    }
    YardServer server{Loop};
};

}  // namespace pelmix::shooter
