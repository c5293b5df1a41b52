/*
 * Builds the worlds for tests of the networked runtime: each participant has a world with test
 * templates, a runtime, a match and a session. Clients join a server over loopback, and Until
 * drives everyone, moving the shared clock 20 ms a frame and serving the server before the
 * clients. StartMatch takes two clients from connecting to the loaded match scene.
 */
#include "testing/shooter/runtime_fixture.h"
#include "testing/shooter/waiting.h"

#include <thread>

namespace pelmix::shooter {

using namespace std::chrono_literals;

// Any team but Team2 starts on the first side, and the side's first spawn is used, so a level
// needs at least one for it. Without a level the player starts at the origin, raised by
// SpawnHeight.
void TestMatch::SpawnLocalPlayer(Team team) {
    const Level* level = CurrentLevel(_runtime.GameWorld());
    const std::string side = team == Team::Team2 ? "Team2" : "Team1";
    const Vec3 spawn = level ? level->SpawnsOf(side).front()->Position : Vec3{};
    _player = _runtime.Instantiate(Template, spawn + Vec3{0, SpawnHeight, 0}, Quat::Identity(), team);
    _joined = _player != nullptr;
}

Participant::Participant(VirtualLoop& loop, bool server, const std::string& nick, const std::string& clientId)
    : GameWorld({.Time = &loop,
                 .Seed = 1,
                 .Kind = server ? Role::Server : Role::Client,
                 .ContentFolder = PELMIX_SHOOTER_CONTENT}),
      Runtime(zv_LiteNetRuntime::Of(GameWorld)),
      Match(Runtime) {
    // The player's template as the match will have it: the body with a network component and a gun.
    JsonValue player = *GameWorld.Service<Resources>().Json("templates/MPlayer");
    // The lists are taken out, extended and then set back below. The type names put in them must
    // match those registered with the factory further down, before anything is instantiated from
    // these templates.
    JsonValue components = player["components"];
    components.Add(JsonValue::Object({{"type", "RecordingPlayer"}}));
    JsonValue gun = JsonValue::Object(
        {{"name", "Gun"}, {"components", JsonValue::List({JsonValue::Object({{"type", "TestGun"}})})}});
    JsonValue children = player["children"];
    children.Add(gun);
    player.Set("components", components);
    player.Set("children", children);
    GameWorld.Service<Resources>().Put("templates/TestPlayer", player);
    // A bot: the same body with a brain that walks the navigation mesh.
    JsonValue bot = *GameWorld.Service<Resources>().Json("templates/MPlayer");
    JsonValue brain = bot["components"];
    brain.Add(JsonValue::Object({{"type", "RecordingBot"}}));
    brain.Add(JsonValue::Object({{"type", "NavAgent"}, {"updatePosition", false}}));
    bot.Set("components", brain);
    GameWorld.Service<Resources>().Put("templates/TestBot", bot);
    auto& factory = GameWorld.Service<ComponentFactory>();
    factory.Register("RecordingPlayer",
                     [](GameObject& object, const JsonValue&) { object.AddComponent<RecordingPlayer>(); });
    factory.Register("RecordingBot", [](GameObject& object, const JsonValue&) { object.AddComponent<RecordingBot>(); });
    factory.Register("TestGun", [](GameObject& object, const JsonValue&) { object.AddComponent<TestGun>(); });

    Session = std::make_unique<zv_ShooterSession>(
        loop, Random(server ? 7 : 11), Runtime,
        ShooterSessionSettings{.GameData = {.UsingWaitingRoom = false},
                               .DedicatedServer = server,
                               .ServerDisplayName = server ? "Pelmix Server" : "DedicatedServer",
                               .ConfiguredClientId = clientId,
                               .NickName = nick,
                               .ListenAddress = "127.0.0.1"});
    Runtime.Attach(*Session);
    // The match is bound to the runtime while Sangar is the scene and unbound for any other. The
    // callback holds `this`, so the participant must stay where it was built; AddClient keeps it
    // behind a pointer.
    Runtime.SceneLoaded.push_back(
        [this](const std::string& scene) { Runtime.SetMatch(scene == "Sangar" ? &Match : nullptr); });
    if (server) {
        zv_DedicatedServerConfig config;
        // Port 0 lets the system pick a free port; StartMatch reads it back from the transport.
        config.port = 0;
        Bootstrap = std::make_unique<zv_DedicatedServerBootstrap>(config);
        EXPECT_TRUE(Bootstrap->StartDedicatedServer(*Session));
    }
}

Participant::~Participant() {
    // The runtime lets go of the match before either is destroyed, and then the traffic stops.
    Runtime.SetMatch(nullptr);
    Session->Transport.Stop();
}

std::vector<zv_LiteNetView*> Participant::ViewsOf(int32_t owner) const {
    std::vector<zv_LiteNetView*> views;
    for (zv_LiteNetView* view : Runtime.Views()) {
        if (view->OwnerActorNumber == owner) views.push_back(view);
    }
    return views;
}

RuntimeTest::RuntimeTest() : Server(Loop, true, "", "") {}

Participant& WorldsTest::AddClient(const std::string& nick, uint16_t serverPort) {
    // The nickname doubles as the client id. The connection is begun here but not waited for.
    auto& client = *Clients.emplace_back(std::make_unique<Participant>(Loop, false, nick, nick));
    client.Session->Transport.Connect("127.0.0.1", serverPort);
    return client;
}

bool WorldsTest::Until(const std::function<bool()>& condition, Duration limit) {
    return UntilOnLoop(Loop, condition, limit, [this] {
        Loop.Advance(20ms);
        // The sockets are real: a moment for what was sent to arrive.
        std::this_thread::sleep_for(200us);
        ServerFrame();
        for (auto& client : Clients) client->Frame();
    });
}

void WorldsTest::Run(Duration time) {
    // A condition that is never met makes Until run for the whole time.
    Until([] { return false; }, time);
}

void RuntimeTest::StartMatch(const ZORVRoomInfo& info) {
    WorldsTest::StartMatch(Server.Session->Transport.Port(), info);
    // The base class waits for the two clients; the server's own scene is waited for here.
    ASSERT_TRUE(Until([&] { return Server.Bootstrap->MatchSceneLoaded(); }));
}

void WorldsTest::StartMatch(uint16_t serverPort, const ZORVRoomInfo& info) {
    Participant& host = AddClient("Host", serverPort);
    // `host` stays valid when the second client grows the list, since the list holds pointers.
    Participant& guest = AddClient("Guest", serverPort);
    ASSERT_TRUE(Until(
        [&] { return host.Session->Transport.IsClientRegistered() && guest.Session->Transport.IsClientRegistered(); }));
    host.Session->Lobby.SetPendingClientJoin(true);
    host.Session->Lobby.RequestCreateRoom(info);
    ASSERT_TRUE(Until([&] { return host.Session->Lobby.HasJoinedLobbyRoom(); }));
    // The guest asks after the host is in, so that there is a room to join.
    guest.Session->Lobby.SetPendingClientJoin(true);
    guest.Session->Lobby.RequestJoinRoom();
    ASSERT_TRUE(Until([&] { return guest.Session->Lobby.HasJoinedLobbyRoom(); }));
    host.Session->Lobby.RequestStartMatch();
    ASSERT_TRUE(Until([&] {
        return host.Session->Lobby.IsMatchStarted() && guest.Session->Lobby.IsMatchStarted() &&
               host.Runtime.ActiveSceneName() == "Sangar" && guest.Runtime.ActiveSceneName() == "Sangar";
    }));
}

}  // namespace pelmix::shooter
