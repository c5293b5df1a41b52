/*
 * Runs the lobby against a master server over HTTP and game servers in the test's own process, and
 * checks where a create, a join, a search or a quit leads the player. Two kinds of time meet: the
 * lobby runs on a virtual loop that Frame moves on, while the sessions use the system clock and
 * the HTTP requests run on worker threads. A test sets up servers and rooms, starts a lobby and
 * then steps frames until a condition holds. The tests change the master's listings by direct
 * calls on its registry.
 */
#include "shooter/net/lobby_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "platform/async/system_clock.h"
#include "platform/async/thread_pool.h"
#include "platform/async/virtual_loop.h"
#include "services/shooter-master/master_server.h"
#include "shooter/net/dedicated_server.h"
#include "shooter/net/keys.h"
#include "testing/shooter/memory_lobby_preferences.h"
#include "testing/shooter/shooter_probe.h"
#include "testing/shooter/waiting.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view Key = "deployment-key";

// Keeps the last thing asked of each screen, so an empty string means that it was not asked for
// yet. The popup's retry is dropped, so nothing is ever retried from it.
struct RecordingScreens final : ILobbyScreens {
    void ShowConnectionPopup(const std::string& text, std::function<void()> /*retry*/) override { Popup = text; }
    void OpenPasswordPrompt(const RoomListEntry& room) override { PasswordAskedFor = room.Name; }
    std::string Popup;
    void LoadScene(const std::string& scene) override { LoadedScene = scene; }
    std::string PasswordAskedFor;
    std::string LoadedScene;
};

// A dedicated server in the test's process, which the test lists with the master as its reporter would.
struct GameServer {
    explicit GameServer(const Clock& clock)
        : Session(clock, Random(7), World, {.DedicatedServer = true, .ListenAddress = "127.0.0.1"}) {
        EXPECT_TRUE(Bootstrap.StartDedicatedServer(Session));
    }
    int32_t Port() const { return Session.Transport.Port(); }

    // World and Bootstrap stand before Session because members are built in this order and
    // destroyed in reverse: the session is constructed with the world, and the constructor's body
    // uses both Bootstrap and Session.
    IShooterWorld World;
    // Port 0 lets the system pick a free port, so several servers can run side by side. Port()
    // reads the picked one from the transport.
    zv_DedicatedServerBootstrap Bootstrap{{.port = 0}};
    zv_ShooterSession Session;
    MasterRegistration Listing;
};

// The fleet of a master that starts a game server in the test when it is asked for one. The master asks on its own
// thread while the test reads the counts.
struct TestFleet final : IMasterFleet {
    std::function<void()> Spawn;
    std::atomic<int> Spawned = 0;
    std::atomic<int> Registered = 0;
    // One spawned and none registered gives 1, a server on its way; its registration brings this
    // back to 0.
    int Starting() const override { return Spawned - Registered; }
    bool SpawnOne() override {
        // Grants one server a test. It only counts: the test itself has to add the server
        // afterwards.
        if (Spawned > 0) return false;
        ++Spawned;
        return true;
    }
    // Servers that a test lists without a spawn register too. The cap keeps them from making
    // Starting() negative: with Spawned at 0, min(0 + 1, 0) stays 0.
    void NoteRegistration() override { Registered = std::min(Registered + 1, Spawned.load()); }
};

class LobbyControllerTest : public ::testing::Test {
protected:
    LobbyControllerTest() {
        auto& config = production.EnsureRuntime(master->Address(), "", "", "");
        config.useProductionMaster = true;
        config.localOnlyMode = false;
        config.localFallbackPort = 1;  // Nothing listens there unless a test says so.
        config.allocateRetryDelaySeconds = 2;
    }

    // An unlisted server runs but is unknown to the master, so a lobby can reach it only by a
    // configured port. The returned reference stays good when more servers are added, as the
    // vector holds pointers.
    GameServer& AddServer(bool listed = true) {
        auto& server = *Servers.emplace_back(std::make_unique<GameServer>(systemClock));
        if (listed) server.Listing = registry.Register("127.0.0.1", server.Port(), "default", 10);
        return server;
    }
    // Sends the heartbeat in the server's place, so it has to be called after a change that the
    // master should see. It reports any room as waiting, even one whose match runs.
    void ReportRoom(GameServer& server) {
        const auto& room = server.Session.RoomState.CurrentRoom();
        registry.Heartbeat(server.Listing.ServerId, server.Listing.ServerSecret,
                           {.Status = room ? "waiting" : "idle",
                            .PlayerCount = server.Session.Lobby.ResolveBroadcastPlayerCount(),
                            .MaxPlayers = 10,
                            .RoomName = room ? room->Name : ""});
    }
    // A host on the server makes the room, and the server's next heartbeat tells the master of it.
    void HostRoom(GameServer& server, const ZORVRoomInfo& room) {
        ShooterProbe& host = AddProbe("Host");
        host.Connect("127.0.0.1", static_cast<uint16_t>(server.Port()));
        // A failed ASSERT leaves only this helper, so the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(Until([&] { return host.Registered(); }));
        host.CreateRoom(room);
        ASSERT_TRUE(Until([&] { return host.Joined(); }));
        ReportRoom(server);
    }
    ShooterProbe& AddProbe(const std::string& nick) {
        return *Probes.emplace_back(std::make_unique<ShooterProbe>(systemClock, nick, Probes.size() + 11));
    }
    zv_Lobby& Lobby(LobbySettings settings = {}) {
        // A second call replaces the fixture's lobby and destroys the earlier one, so a reference
        // from an earlier call must not be used after it.
        lobby = std::make_unique<zv_Lobby>(player.Session(), production, client, loop, loop, screens, preferences,
                                           std::move(settings));
        return *lobby;
    }

    // One frame of everybody: the sessions are polled, the lobby's clock moves on and the answers come in.
    void Frame() {
        // Covers the fixture's servers, probes and player only. A test that builds a session on
        // its own stack has to update that one itself, inside its condition.
        for (auto& server : Servers) server->Session.Update(1ms);
        for (auto& probe : Probes) probe->Update();
        player.Update();
        loop.Advance(zv_Lobby::FrameStep);
        loop.RunUntilIdle();
        // The workers need real time, which the virtual clock does not give them. Without this
        // sleep the frames could use up a wait's virtual seconds before an answer has arrived.
        if (!requests.IsIdle()) std::this_thread::sleep_for(1ms);
        // Takes in what a worker posted during the sleep, so that it counts in this frame.
        loop.RunUntilIdle();
    }
    bool Until(const std::function<bool()>& condition, Duration limit = 30s) {
        return UntilOnLoop(loop, condition, limit, [this] { Frame(); });
    }
    bool IsShown(const std::string& room) const {
        // Reads the fixture's lobby, so Lobby() must have been called before; a lobby on a test's
        // stack is not looked at.
        return std::ranges::any_of(lobby->ShownRooms(), [&](const RoomListEntry& entry) { return entry.Name == room; });
    }
    bool PlayerIsIn(const GameServer& server) {
        // All servers share one address, so the port tells which of them the player has joined.
        return player.Joined() && player.Session().Transport.ConnectPort() == server.Port();
    }

    // The order of these members matters: the lobby comes last and is destroyed first, while the
    // session, client, loop, screens and preferences it was given still exist. Likewise the
    // registry outlives the master server, and the thread pool outlives the HTTP client built on
    // it.
    SystemClock systemClock;
    VirtualLoop loop;
    // Apart from the lobby's loop, and not moved on by Frame: the seconds a lobby waits do not
    // pass on the registry's clock.
    VirtualLoop masterClock;
    TestFleet fleet;
    MasterRegistry registry{masterClock, &fleet};
    // Held by pointer so that a test can take the master down in the middle by resetting it.
    std::unique_ptr<MasterServer> master =
        std::make_unique<MasterServer>(HttpServerSettings{}, registry, std::string(Key));
    ThreadPool requests{2, "master"};
    zv_WorkerMasterHttp http{requests};
    zv_ProductionNetwork production;
    zv_MasterServerClient client{http, production};
    std::vector<std::unique_ptr<GameServer>> Servers;
    std::vector<std::unique_ptr<ShooterProbe>> Probes;
    ShooterProbe player{systemClock, "Player", 3};
    MemoryLobbyPreferences preferences;
    RecordingScreens screens;
    std::unique_ptr<zv_Lobby> lobby;
};

TEST_F(LobbyControllerTest, ACreateThatABusyServerRefusesGoesOnceToAnotherServer) {
    GameServer& busy = AddServer();
    GameServer& free = AddServer();
    // The master still takes the first one for idle, but a player has just made a room there.
    ShooterProbe& other = AddProbe("Other");
    other.Connect("127.0.0.1", static_cast<uint16_t>(busy.Port()));
    ASSERT_TRUE(Until([&] { return other.Registered(); }));
    other.CreateRoom({.roomName = "Taken", .sceneName = "Sangar"});
    ASSERT_TRUE(Until([&] { return other.Joined(); }));

    zv_Lobby& lobby = Lobby();
    lobby.Start();
    lobby.CreateRoom({.roomName = "Mine", .sceneName = "Sangar", .maxPlayers = 10});
    ASSERT_TRUE(Until([&] { return PlayerIsIn(free); }));
    // Both names are checked: the create reached the second server, and the refused attempt left
    // the first one's room as it was.
    EXPECT_EQ(free.Session.RoomState.CurrentRoom()->Name, "Mine");
    EXPECT_EQ(busy.Session.RoomState.CurrentRoom()->Name, "Taken");
}

TEST_F(LobbyControllerTest, WithTheMasterDownACreateFallsBackToALocalServer) {
    GameServer& local = AddServer(false);
    auto& config = production.EnsureRuntime("", "", "", "");
    config.localFallbackPort = local.Port();
    // Gone before the lobby starts, so already the first request fails. The local server was added
    // unlisted, which leaves the fallback port as the way to it.
    master.reset();

    zv_Lobby& lobby = Lobby();
    lobby.Start();
    const Duration started = loop.Now();
    lobby.CreateRoom({.roomName = "Local", .sceneName = "Sangar"});
    ASSERT_TRUE(Until([&] { return PlayerIsIn(local); }));
    EXPECT_EQ(local.Session.RoomState.CurrentRoom()->Name, "Local");
    // The bound equals the fixture's retry delay of 2 s, so waiting out a single retry would break
    // it.
    EXPECT_LT(loop.Now() - started, 2s) << "an unreachable master is not asked again";
}

TEST_F(LobbyControllerTest, AMasterThatIsStartingAServerIsAskedAgainFiveSecondsLater) {
    zv_Lobby& lobby = Lobby();
    lobby.Start();
    const Duration started = loop.Now();
    lobby.CreateRoom({.roomName = "Fresh", .sceneName = "Sangar"});
    // No server is listed, so the master turns to the fleet. SpawnOne only counts, and the line
    // below plays the new server coming up and registering.
    ASSERT_TRUE(Until([&] { return fleet.Spawned == 1; }));
    GameServer& spawned = AddServer();
    ASSERT_TRUE(Until([&] { return PlayerIsIn(spawned); }));
    // The server is listed almost at once, yet the player arrives only after 5 s, so the lobby
    // waits its time out before asking again. The upper bound shows that the second request is
    // enough.
    EXPECT_GE(loop.Now() - started, 5s);
    EXPECT_LT(loop.Now() - started, 6s);
}

TEST_F(LobbyControllerTest, ARoomThatVanishesFromTheMasterLeavesTheList) {
    GameServer& server = AddServer();
    ASSERT_NO_FATAL_FAILURE(HostRoom(server, {.roomName = "Arena", .sceneName = "Sangar"}));

    zv_Lobby& lobby = Lobby();
    lobby.Start();
    ASSERT_TRUE(Until([&] { return IsShown("Arena"); }));
    // Copied, because the list it comes from loses the row below and the copy is used after that.
    const RoomListEntry listed = lobby.ShownRooms().front();
    EXPECT_EQ(listed.Properties->ReadInt32(Keys::MasterServerPortKey, 0), server.Port());

    // The master forgets the server while its session and room still run, so the row can vanish
    // only through the master's answers.
    registry.Unregister(server.Listing.ServerId, server.Listing.ServerSecret);
    ASSERT_TRUE(Until([&] { return !IsShown("Arena"); }));
    // A pick of the row that is gone joins nothing and asks for the list again.
    lobby.MasterSession.UpdateRoomDirectory({});
    // With the directory emptied and the row's properties replaced by an empty table, neither can
    // say which server holds the room. The failure is set within the call, as no frame runs before
    // the check.
    RoomListEntry gone = listed;
    gone.Properties = MakeTable();
    lobby.JoinRoom(gone);
    EXPECT_EQ(lobby.LastFailure(), "[Production] This room is no longer available.");
}

// A lobby that is on a game server's line gets its rooms' counts from there: the last room to vanish from the master
// leaves its list as well.
TEST_F(LobbyControllerTest, TheLastRoomToVanishLeavesTheListOfALobbyOnAServersLine) {
    GameServer& server = AddServer();
    ASSERT_NO_FATAL_FAILURE(HostRoom(server, {.roomName = "Arena", .sceneName = "Sangar"}));
    player.Connect("127.0.0.1", static_cast<uint16_t>(server.Port()));
    ASSERT_TRUE(Until([&] { return player.Registered(); }));

    zv_Lobby& lobby = Lobby();
    lobby.Start();
    ASSERT_TRUE(Until([&] { return IsShown("Arena"); }));
    // Secures what the test is about: were the line already down, this would only repeat the test
    // before it.
    ASSERT_TRUE(player.Session().Transport.IsClientConnected());
    registry.Unregister(server.Listing.ServerId, server.Listing.ServerSecret);
    EXPECT_TRUE(Until([&] { return !IsShown("Arena"); }));
}

TEST_F(LobbyControllerTest, APrivateRoomIsJoinedWithItsPassword) {
    GameServer& server = AddServer();
    ASSERT_NO_FATAL_FAILURE(HostRoom(server, {.roomName = "Secret", .sceneName = "Sangar", .password = "sesame"}));

    zv_Lobby& lobby = Lobby();
    lobby.Start();
    ASSERT_TRUE(Until([&] { return IsShown("Secret"); }));
    // The master's list does not say that the room has a password; the server's refusal opens the prompt.
    lobby.JoinRoom(lobby.ShownRooms().front());
    ASSERT_TRUE(Until([&] { return screens.PasswordAskedFor == "Secret"; }));
    EXPECT_FALSE(player.Joined());
    // Typed at once: the server takes one join a connection in each of its intervals, which its real clock counts, and
    // the player's session holds a sooner one back until it may go. The frames keep to the real time meanwhile.
    const auto answered = [&](const std::function<bool()>& condition) {
        return UntilInRealTime(condition, 10s, [this] { Frame(); }, zv_Lobby::FrameStep);
    };
    ASSERT_TRUE(lobby.SetRoomPassworld("guess"));
    // A wrong password never leads to a join, so the end of the attempt is seen by the pending
    // join being cleared. Only then is the failure's reason read.
    ASSERT_TRUE(answered([&] { return !player.Session().Lobby.HasPendingClientJoin(); }));
    EXPECT_EQ(player.Session().Lobby.LastJoinFailure(), zv_LiteNetLobby::WrongPasswordReason);
    EXPECT_FALSE(player.Joined());

    // Opens the password window again for the second try. Once the right password has gone in, the
    // window is closed and a further call returns false.
    lobby.CheckRoomPassword(lobby.ShownRooms().front());
    ASSERT_TRUE(lobby.SetRoomPassworld("sesame"));
    ASSERT_TRUE(answered([&] { return PlayerIsIn(server); }));
    EXPECT_FALSE(lobby.SetRoomPassworld("sesame")) << "the window is closed";
}

TEST_F(LobbyControllerTest, AutoMatchJoinsAWaitingRoomOrMakesAPublicOne) {
    GameServer& server = AddServer();
    ASSERT_NO_FATAL_FAILURE(HostRoom(server, {.roomName = "Open", .sceneName = "Sangar"}));

    zv_Lobby& lobby = Lobby();
    lobby.Start();
    lobby.AutoMatch();
    ASSERT_TRUE(Until([&] { return PlayerIsIn(server); }));
    EXPECT_FALSE(lobby.IsSeekingMatch());

    // With no waiting room left, the search makes a public room on a free server.
    GameServer& free = AddServer();
    // The room is full by this heartbeat alone. It saves the test from filling it with players and
    // leaves the search no waiting room to pick.
    registry.Heartbeat(server.Listing.ServerId, server.Listing.ServerSecret,
                       {.Status = "full", .PlayerCount = 10, .MaxPlayers = 10, .RoomName = "Open"});
    // Ends the first join completely; otherwise the player would still count as joined to the
    // first server when the second search begins.
    player.Session().Transport.Stop();
    player.Session().Lobby.ClearRuntimeSession();
    lobby.AutoMatch();
    ASSERT_TRUE(Until([&] { return PlayerIsIn(free) && free.Session.RoomState.CurrentRoom(); }));
    // The name carries the first two letters of the nick, here Pl from Player.
    EXPECT_TRUE(free.Session.RoomState.CurrentRoom()->Name.starts_with("[PUBLIC] Pl"));
}

// A client world that keeps the way back into a match, as the phone's preferences do.
struct SavingWorld final : IShooterWorld {
    // An empty endpoint is stored too, which is how a saved way back is forgotten.
    void SaveReconnectEndpoint(const std::optional<ReconnectEndpoint>& endpoint) override { Saved = endpoint; }
    std::optional<ReconnectEndpoint> SavedReconnectEndpoint() const override { return Saved; }
    std::optional<ReconnectEndpoint> Saved;
};

TEST_F(LobbyControllerTest, QuittingDuringAMatchKeepsTheWayBackAndQuittingTheLobbyForgetsIt) {
    GameServer& server = AddServer();
    SavingWorld world;
    zv_ShooterSession session(systemClock, Random(5), world, {.NickName = "Quitter"});
    auto& config = production.EnsureRuntime("", "", "", "");
    config.useProductionMaster = false;
    zv_Lobby lobby(session, production, client, loop, loop, screens, preferences, {.LiteNetUdpPort = server.Port()});
    lobby.Start();
    ASSERT_TRUE(Until([&] {
        session.Update();
        return lobby.connectionState == LobbyConnectionState::Connected;
    }));
    // Planted by hand so that there is something to forget: the quit outside a match has to clear
    // it.
    world.Saved = ReconnectEndpoint{"127.0.0.1", 1};
    lobby.OnApplicationQuit();
    EXPECT_FALSE(world.Saved) << "no match was running";

    // A second lobby on the same session, which goes on to host a match; the first one has had its
    // quit.
    zv_Lobby again(session, production, client, loop, loop, screens, preferences, {.LiteNetUdpPort = server.Port()});
    again.Start();
    ASSERT_TRUE(Until([&] {
        session.Update();
        return again.connectionState == LobbyConnectionState::Connected;
    }));
    again.CreateRoom({.roomName = "Match", .sceneName = "Sangar"});
    ASSERT_TRUE(Until([&] {
        session.Update();
        return session.Lobby.HasJoinedLobbyRoom();
    }));
    session.Lobby.RequestStartMatch();
    ASSERT_TRUE(Until([&] {
        session.Update();
        // The start is a request to the server, so the quit has to wait until the client itself
        // knows that the match runs; before that it would count as a quit from the lobby.
        return session.Lobby.IsMatchStarted();
    }));
    again.OnApplicationQuit();
    ASSERT_TRUE(world.Saved);
    // The first quit left nothing saved, so this endpoint was written by the second one. Its port
    // is the server's and not the planted 1.
    EXPECT_EQ(world.Saved->Port, server.Port());
}

TEST_F(LobbyControllerTest, WithoutTheMasterTheLobbyPlaysOnItsConfiguredServer) {
    GameServer& server = AddServer(false);
    production.EnsureRuntime("", "", "", "").useProductionMaster = false;
    zv_Lobby& lobby = Lobby({.LiteNetUdpPort = server.Port()});
    lobby.Start();
    ASSERT_TRUE(Until([&] { return lobby.connectionState == LobbyConnectionState::Connected; }));
    // An empty name makes the lobby build one from the nick, which is Player here.
    lobby.CreateRoom({.roomName = "", .sceneName = "Sangar"});
    ASSERT_TRUE(Until([&] { return PlayerIsIn(server); }));
    EXPECT_TRUE(server.Session.RoomState.CurrentRoom()->Name.starts_with("Room_Player_"));

    // Nobody at the configured address: after 15 s the lobby says so and offers a retry.
    zv_Lobby alone(AddProbe("Alone").Session(), production, client, loop, loop, screens, preferences,
                   {.LiteNetUdpPort = 1});
    alone.Start();
    const Duration started = loop.Now();
    // Both lobbies write to the same screens, so this relies on the first one having shown no
    // popup. The limit of 20 s leaves room for the 15 s and still catches a popup that comes much
    // too late.
    ASSERT_TRUE(Until([&] { return !screens.Popup.empty(); }, 20s));
    EXPECT_GE(loop.Now() - started, 15s);
    EXPECT_EQ(screens.Popup,
              "Could not connect to server at 127.0.0.1:1.\n\nStart the game fleet (ports 9051+) and try again.");
    EXPECT_EQ(alone.connectionState, LobbyConnectionState::Disconnected);
}

TEST_F(LobbyControllerTest, AListenHostMakesTheRoomThatAClientJoins) {
    production.EnsureRuntime("", "", "", "").useProductionMaster = false;
    IShooterWorld world;
    zv_ShooterSession session(systemClock, Random(4), world, {.NickName = "Host", .ListenAddress = "127.0.0.1"});
    zv_Lobby host(session, production, client, loop, loop, screens, preferences,
                  {.NetworkBackend = zv_NetworkBackend::LiteNetUdpHost, .LiteNetUdpPort = 0});
    host.Start();
    // Checked without a single frame: for a listen host, Start opens the server and reports
    // Connected before it returns, and CreateRoom below makes and joins the room in the same way.
    ASSERT_TRUE(session.Transport.IsServer());
    EXPECT_EQ(host.connectionState, LobbyConnectionState::Connected);
    host.CreateRoom({.roomName = "Home", .sceneName = "Sangar"});
    ASSERT_TRUE(session.RoomState.CurrentRoom());
    EXPECT_TRUE(session.Lobby.HasJoinedLobbyRoom());

    ShooterProbe& guest = AddProbe("Guest");
    // The settings asked for port 0, so the guest needs the port that the transport really got.
    guest.Connect("127.0.0.1", session.Transport.Port());
    const auto until = [&](const std::function<bool()>& condition) {
        return Until([&] {
            session.Update();
            return condition();
        });
    };
    ASSERT_TRUE(until([&] { return guest.Registered(); }));
    guest.JoinRoom();
    ASSERT_TRUE(until([&] { return guest.Joined(); }));
    EXPECT_EQ(guest.Session().RoomState.CurrentRoom()->Name, "Home");
}

TEST_F(LobbyControllerTest, NamesAndAutoMatchRooms) {
    // A stored name is planted while remembering is off, so that its use further down would show.
    preferences.Values["playername"] = "Stored";
    zv_Lobby& lobby = Lobby({.RememberPlayerName = false});
    lobby.SetNickName("  Ali\n ");
    EXPECT_EQ(player.Session().Network.NickName(), "Ali");
    // The room's name takes two characters of the nick. Ali gives Al, and a nick of one letter is
    // filled up with 0. The letter used below takes two bytes in UTF-8, so a count by bytes would
    // leave the 0 out.
    EXPECT_TRUE(lobby.BuildAutoMatchRoom().roomName.starts_with("[PUBLIC] Al"));
    lobby.SetNickName("ب");
    EXPECT_TRUE(lobby.BuildAutoMatchRoom().roomName.starts_with("[PUBLIC] ب0"));

    // With no name set, one has to be generated; it must be a Guest name and not the stored one.
    player.Session().Network.SetNickName("");
    lobby.GeneratePlayerName();
    EXPECT_TRUE(lobby.CachePlayerName().starts_with("Guest")) << "a stored name is not used again";
    EXPECT_TRUE(zv_Lobby::IsMasterUnreachableError("Couldn't connect to server"));
    // An HTTP status line is an answer, so the master was reached even though it refused.
    EXPECT_FALSE(zv_Lobby::IsMasterUnreachableError("HTTP/1.1 503"));
}

TEST_F(LobbyControllerTest, OfflinePlayHostsAMatchWithBotsOnTheLoopback) {
    zv_Lobby& lobby = Lobby();
    // No Start and no frame: the server, the room, the join and the scene load all have to be done
    // when this call returns.
    lobby.PlayOffline();
    EXPECT_TRUE(player.Session().Transport.IsServer());
    const auto& room = player.Session().RoomState.CurrentRoom();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->Name, "Offline Room");
    EXPECT_TRUE(ReadRoomBool(room->CustomProperties->Find(Keys::WithBotsKey)));
    EXPECT_EQ(room->CustomProperties->ReadString(Keys::GameModeKey), "FFA");
    // Room for the bots: the largest room the lobby offers, which they fill beside the player.
    EXPECT_EQ(room->MaxPlayers, 10);
    EXPECT_TRUE(player.Session().Lobby.HasJoinedLobbyRoom()) << "the match would not read the room's mode";
    EXPECT_EQ(screens.LoadedScene, "Sangar");
}

TEST_F(LobbyControllerTest, ASessionEndedForANewerOneIsToldAndDoesNotComeBack) {
    GameServer& server = AddServer();
    zv_Lobby& lobby = Lobby();
    lobby.Start();
    lobby.CreateRoom({.roomName = "Mine", .sceneName = "Sangar"});
    ASSERT_TRUE(Until([&] { return PlayerIsIn(server); }));
    // What the server's notice leads to on the client.
    player.Session().Lobby.MarkSessionReplaced();
    ASSERT_TRUE(Until([&] { return !screens.Popup.empty(); }, 2s));
    EXPECT_EQ(screens.Popup, "Your account has connected from another game session.");
    EXPECT_EQ(lobby.connectionState, LobbyConnectionState::Disconnected);
    // The condition never holds, so this only runs 5 s of frames, and its result is ignored. It
    // gives an automatic reconnect the time to show itself before the checks.
    Until([] { return false; }, 5s);
    EXPECT_FALSE(player.Session().Transport.IsRunning());
    EXPECT_FALSE(player.Joined());
}

}  // namespace
}  // namespace pelmix::shooter
