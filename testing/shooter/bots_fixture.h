// A dedicated server as the program makes it, by the match's assembly (its runtime, the match over it, the players'
// checks, the modes and the bots; the vehicles and the operators' checks where a test asks), and scripted clients, on
// one virtual clock in the test's process over real loopback sockets.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/async/virtual_loop.h"
#include "shooter/bots/bot_host.h"
#include "shooter/client_assembly/client_match.h"
#include "shooter/match/match_participant.h"
#include "shooter/net/dedicated_server.h"
#include "shooter/net/session.h"
#include "shooter/runtime/runtime.h"
#include "testing/shooter/shooter_probe.h"

namespace pelmix::shooter::testing {

// What of the content the worlds take unless a test asks for more: the vehicles and the operators' checks have tests
// of their own.
inline const MatchContent BotsContent{.Vehicles = false, .Operators = false};

class BotsServer {
public:
    BotsServer(VirtualLoop& loop, uint64_t seed, MatchContent content = BotsContent);
    ~BotsServer();
    World world;
    std::unique_ptr<zv_MatchAssembly> assembly;
    zv_MatchParticipant& match;
    zv_LiteNetRuntime& runtime;
    zv_ShooterSession* session;
    zv_DedicatedServerBootstrap bootstrap{{.port = 0}};
    zv_BotsHost& Bots() { return zv_BotsHost::Of(world); }
};

// A client as the app makes it, by the match's assembly with the server's parts of the content: its runtime, the match
// over it, its HUD and the bots' side, which shows the server's bots.
class BotsClient {
public:
    BotsClient(VirtualLoop& loop, const std::string& nick, uint64_t seed, MatchContent content = BotsContent);
    ~BotsClient();
    World world;
    std::unique_ptr<zv_MatchAssembly> assembly;
    zv_MatchParticipant& match;
    zv_LiteNetRuntime& runtime;
    zv_ShooterSession* session = nullptr;
    zv_BotsHost& Bots() { return zv_BotsHost::Of(world); }
    // As a listen host: serves the room and loads its match, one player being enough; its player takes the team the
    // room gives him. False when the scene did not load within 10 s of the frames that `until` runs.
    bool HostRoom(ZORVRoomInfo room, const std::function<bool(const std::function<bool()>&, double)>& until);
};

class BotsTest : public ::testing::Test {
protected:
    explicit BotsTest(uint64_t seed = 7, MatchContent content = BotsContent);
    ~BotsTest() override;

    ShooterProbe& AddProbe(const std::string& nick);
    // A probe's player in the match: his team, and his body spawned at that place.
    void Enter(ShooterProbe& probe, Team team, Vec3 at);
    void Frame();
    bool Until(const std::function<bool()>& condition, double seconds);
    void RunFor(double seconds);
    // Until the bots that spawned now are past their spawn protection, and shots hurt them.
    void PastSpawnProtection();
    // The first probe makes the room and starts its match; nobody takes a team.
    void OpenAndStart(const ZORVRoomInfo& info);

    VirtualLoop loop;
    std::unique_ptr<BotsServer> server;
    std::vector<std::unique_ptr<ShooterProbe>> probes;
    std::vector<std::unique_ptr<BotsClient>> clients;
    BotsClient& AddClient(const std::string& nick);
};

// A probe's side and his player's spawn at that place, as his client asks for them.
void SendSpawn(ShooterProbe& probe, Team team, Vec3 at);

// Sangar, team deathmatch to `goal`, 10 places, with bots.
ZORVRoomInfo BotsRoom(int32_t goal = 10);

}  // namespace pelmix::shooter::testing
