/*
 * Builds a server and its clients in one process and drives them by hand, frame by frame. Frame()
 * advances the shared virtual clock, exchanges network messages and then steps the worlds; the
 * waits are loops over it. A test adds a probe, opens the room through it, and then lets players
 * enter.
 */
#include "testing/shooter/bots_fixture.h"

#include "shooter/core/game_data.h"
#include "shooter/match/match_host.h"
#include "shooter/net/diagnostics.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "testing/shooter/waiting.h"

namespace pelmix::shooter::testing {
namespace {

constexpr auto FrameTime = std::chrono::milliseconds(20);

}  // namespace

ZORVRoomInfo BotsRoom(int32_t goal) {
    return {.roomName = "Bots",
            .mapName = "Sangar Depot",
            .sceneName = "Sangar",
            .gameMode = GameMode::TDM,
            .goal = goal,
            .time = 600,
            .maxPlayers = 10,
            .withBots = true,
            .roundStyle = RoundStyle::OneMacht};
}

// The assembly comes before `match`, `runtime` and `session`, which all point into it. It draws
// from seed + 1, so with the fixture's default of 7 the world is seeded with 7 and the assembly
// with 8.
BotsServer::BotsServer(VirtualLoop& loop, uint64_t seed, MatchContent content)
    : world({.Time = &loop, .Seed = seed, .Kind = Role::Server, .ContentFolder = PELMIX_SHOOTER_CONTENT}),
      assembly(AssembleServerMatch(
          world, Random(seed + 1),
          {.DedicatedServer = true, .ServerDisplayName = "Shooter Server", .ListenAddress = "127.0.0.1"},
          std::move(content))),
      match(assembly->Participant()),
      runtime(match.Runtime()),
      session(&assembly->Session()) {
    // One player is enough to start each mode, so a lone probe can begin a match.
    for (auto& mode : GameDataOf(world).gameModes) mode.RequiredPlayersToStart = 1;
    EXPECT_TRUE(bootstrap.StartDedicatedServer(*session));
}

BotsServer::~BotsServer() {
    session->Transport.Stop();
    assembly->Detach();
}

BotsClient::BotsClient(VirtualLoop& loop, const std::string& nick, uint64_t seed, MatchContent content)
    : world({.Time = &loop, .Seed = seed, .Kind = Role::Client, .ContentFolder = PELMIX_SHOOTER_CONTENT}),
      assembly(AssembleClientMatch(world, Random(seed), {.NickName = nick}, std::move(content))),
      match(assembly->Participant()),
      runtime(match.Runtime()),
      session(&assembly->Session()) {}

// The room is taken by value, so the team selection set here doesn't reach the caller's copy.
// Loading finishes through a callback, which is why `until` has to run frames; a transport that
// can't start returns false before anything is created.
bool BotsClient::HostRoom(ZORVRoomInfo room, const std::function<bool(const std::function<bool()>&, double)>& until) {
    for (auto& mode : GameDataOf(world).gameModes) mode.RequiredPlayersToStart = 1;
    if (!session->Transport.StartServer(0, "127.0.0.1")) return false;
    room.autoTeamSelection = true;
    session->RoomState.CreateRoom(room, 0);
    session->Lobby.MarkJoinedLobbyRoom();
    bool loaded = false;
    match.Match().LoadScene(room.sceneName, [&](bool done) { loaded = done; });
    return until([&] { return loaded; }, 10);
}

BotsClient::~BotsClient() {
    session->Transport.Stop();
    assembly->Detach();
}

BotsClient& BotsTest::AddClient(const std::string& nick) {
    // The seed is computed before the client is added: the first gets 20, the second 21. Probes
    // count from 2 in the same way.
    clients.push_back(std::make_unique<BotsClient>(loop, nick, clients.size() + 20));
    BotsClient& client = *clients.back();
    client.session->Transport.Connect("127.0.0.1", server->session->Transport.Port());
    // Registration must finish before the lobby is asked for the room. The room must already be
    // open, or the join below has nothing to enter.
    EXPECT_TRUE(Until([&] { return client.session->Transport.IsClientRegistered(); }, 10)) << nick;
    client.session->Lobby.SetPendingClientJoin(true);
    client.session->Lobby.RequestJoinRoom();
    EXPECT_TRUE(Until([&] { return client.session->Lobby.HasJoinedLobbyRoom(); }, 10)) << nick;
    return client;
}

// The bots' combat lines, which the tests read, are written while their switch is on.
BotsTest::BotsTest(uint64_t seed, MatchContent content)
    : server(std::make_unique<BotsServer>(loop, seed, std::move(content))) {
    zv_LiteNetDiagnostics::Enabled = true;
}

// The diagnostics switch is static and would carry over into the next test. Clients and probes go
// before the server they are connected to.
BotsTest::~BotsTest() {
    zv_LiteNetDiagnostics::Enabled = false;
    clients.clear();
    probes.clear();
    server.reset();
}

ShooterProbe& BotsTest::AddProbe(const std::string& nick) {
    probes.push_back(std::make_unique<ShooterProbe>(loop, nick, probes.size() + 2));
    ShooterProbe& probe = *probes.back();
    probe.Connect("127.0.0.1", server->session->Transport.Port());
    EXPECT_TRUE(Until([&] { return probe.Registered(); }, 10)) << nick;
    return probe;
}

// The team property is sent ahead of the spawn, which names the same team by number.
void SendSpawn(ShooterProbe& probe, Team team, Vec3 at) {
    auto& network = probe.Session().Network;
    PropertyTable side;
    side.Set(std::string(Keys::TeamKey), std::string(TeamName(team)));
    network.SetPlayerProperties(network.LocalPlayer(), side);
    probe.SendSpawn(probe.ViewId(), static_cast<int32_t>(team), {at.x, at.y, at.z});
}

// Returns once the server itself has the body, not merely when the request has left the probe. A
// failed assertion ends only this helper, and the calling test goes on.
void BotsTest::Enter(ShooterProbe& probe, Team team, Vec3 at) {
    SendSpawn(probe, team, at);
    ASSERT_TRUE(Until([&] { return server->runtime.FindView(probe.ViewId()) != nullptr; }, 5)) << "no body";
}

// The clock moves once, by 20 ms, so a virtual second takes 50 frames. The three network passes
// cost no game time and give a request and its answer a chance to cross real sockets within one
// frame: what a probe sends in one pass can be read by the server in the next.
void BotsTest::Frame() {
    loop.Advance(FrameTime);
    for (int i = 0; i < 3; ++i) {
        server->session->Update(std::chrono::milliseconds(i == 0 ? 1 : 0));
        for (auto& probe : probes) probe->Update();
        for (auto& client : clients) client->session->Update();
    }
    server->world.Frame();
    for (auto& client : clients) client->world.Frame();
}

bool BotsTest::Until(const std::function<bool()>& condition, double seconds) {
    return UntilOnLoop(loop, condition, seconds, [this] { Frame(); });
}

// The condition never holds, so the whole time is spent, and the false result is expected.
void BotsTest::RunFor(double seconds) {
    Until([] { return false; }, seconds);
}

void BotsTest::PastSpawnProtection() {
    RunFor(GameDataOf(server->world).SpawnProtectedTime + 0.1);
}

// Needs a probe added beforehand, since it takes the first. The match is awaited on the server's
// side, so bots and rules can be examined there as soon as this returns without a failure.
void BotsTest::OpenAndStart(const ZORVRoomInfo& info) {
    ShooterProbe& host = *probes.front();
    host.CreateRoom(info);
    ASSERT_TRUE(Until([&] { return host.Joined(); }, 10)) << "the room was not made";
    host.StartMatch();
    ASSERT_TRUE(Until([&] { return server->match.Host().InMatch(); }, 15)) << "the match did not begin";
}

}  // namespace pelmix::shooter::testing
