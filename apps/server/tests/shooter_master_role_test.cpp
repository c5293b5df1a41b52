/*
 * Runs the master and its match servers as child processes, while probes, lobby clients and
 * widgets play the phones inside the test's own process. StartMaster comes first, because the
 * other helpers need its Url. Tests then watch the system from outside: through the master's HTTP
 * answers, through lines in the processes' output, and through what the probes have seen. Most
 * waits go through Until, which also keeps the probes' connections moving.
 */
#include <gmock/gmock.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>
#include <set>
#include <thread>

#include "platform/async/system_clock.h"
#include "platform/async/thread_pool.h"
#include "platform/http/http_client.h"
#include "platform/json/json_value.h"
#include "protocol/ticket/ticket.h"
#include "shooter/net/frame_queue.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/net/lobby_statistics.h"
#include "shooter/net/master_client.h"
#include "shooter/net/session.h"
#include "testing/process/child_process.h"
#include "testing/shooter/memory_lobby_preferences.h"
#include "testing/shooter/shooter_probe.h"
#include "testing/shooter/waiting.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

constexpr const char* KeyVariable = "PELMIX_SHOOTER_MASTER_KEY";
constexpr const char* Key = "deployment-key";
constexpr const char* TicketSecret = "the fleet's ticket secret";

// The real master and real match servers, with probes in the test's process.
struct ShooterMasterRole : testing::Test {
    // Port 0 lets the system choose. A test that restarts the master passes MasterPort, so that
    // servers started with the old Url reach the new process.
    void StartMaster(std::vector<std::string> flags = {}, uint16_t port = 0) {
        std::vector<std::string> command{"pelmix-server", "shooter-master", "--port", std::to_string(port)};
        command.insert(command.end(), flags.begin(), flags.end());
        // The fleet's servers take the ticket secret from the master's environment.
        Master.emplace(command, ChildProcess::Environment{{KeyVariable, Key}, {TicketSecretVariable, TicketSecret}});
        MasterPort = Master->WaitUntilListening();
        Url = "http://127.0.0.1:" + std::to_string(MasterPort);
    }
    // The master must be running, as its Url goes into the command. Servers is a list, so the
    // reference returned here stays valid when more servers are started.
    ChildProcess& StartServer(std::vector<std::string> flags = {}, const std::string& key = Key) {
        std::vector<std::string> command{"pelmix-server", "shooter", "--bind",    "127.0.0.1", "-port", "0",
                                         "-masterUrl",    Url,       "-openLobby"};
        command.insert(command.end(), flags.begin(), flags.end());
        return Servers.emplace_back(command, ChildProcess::Environment{{KeyVariable, key}});
    }
    JsonValue Rooms() const { return JsonValue::Parse(SendHttpRequest({.Url = Url + "/api/v1/rooms"}).Body)["rooms"]; }
    // The body is parsed whatever the status, because a refusal carries its reason in "code". The
    // status is written only for a caller that passes a place for it.
    JsonValue Allocate(const std::string& body, int* status = nullptr) const {
        const HttpResponse response =
            SendHttpRequest({.Method = "POST", .Url = Url + "/api/v1/matchmaking/allocate", .Body = body});
        if (status) *status = response.Status;
        return JsonValue::Parse(response.Body);
    }
    // Polls the probes until the condition holds, for at most the limit.
    bool Until(const std::function<bool()>& condition, std::chrono::seconds limit = 20s) {
        // The probes are updated in here, on the test's own thread, so a test that waits for a
        // probe in another way would see no progress.
        return UntilInRealTime(
            condition, limit,
            [&] {
                for (auto& probe : Probes) probe->Update(5ms);
            },
            0ms);
    }
    // An empty result means that the room is not in the list, which tests use to see that it has
    // gone.
    std::string RoomStatus(const std::string& room) const {
        const JsonValue rooms = Rooms();
        for (const JsonValue& entry : rooms.AsList()) {
            if (entry["roomName"].AsString() == room) return entry["status"].AsString();
        }
        return {};
    }
    ShooterProbe& Probe(const std::string& nick, uint16_t port) {
        // The number is taken before the probe is added, so the first probe gets 1. Each probe is
        // held by pointer, which keeps the returned reference good when the vector grows.
        ShooterProbe& probe = *Probes.emplace_back(std::make_unique<ShooterProbe>(Clock, nick, Probes.size() + 1));
        probe.Connect("127.0.0.1", port);
        EXPECT_TRUE(Until([&] { return probe.Registered(); }));
        return probe;
    }

    // Members are destroyed from the last to the first: the probes go before the match servers,
    // those before the master, and the clock that the probes were given goes last.
    SystemClock Clock;
    std::optional<ChildProcess> Master;
    uint16_t MasterPort = 0;
    std::string Url;
    std::list<ChildProcess> Servers;
    std::vector<std::unique_ptr<ShooterProbe>> Probes;
};

TEST_F(ShooterMasterRole, AServerRegistersReportsItsRoomAndComesBackAfterTheMastersRestart) {
    StartMaster();
    ChildProcess& server = StartServer({"-noBots", "-mode", "ctf", "-maxPlayers", "10"});
    const uint16_t port = server.WaitUntilListening();
    server.WaitForLine("[DedicatedServer] Listening on UDP");
    server.WaitForLine("[MasterReporter] Registered as");
    EXPECT_TRUE(Rooms().AsList().empty()) << "an idle server has no room to list";

    // This key differs from the master's, so the registration is turned down with 401.
    ChildProcess& intruder = StartServer({}, "guess");
    EXPECT_THAT(intruder.WaitForLine("[MasterReporter] Registration attempt 1 failed"), HasSubstr("401"));

    // "join" finds nothing until the room exists, then its server.
    int status = 0;
    EXPECT_EQ(Allocate(R"({"mode":"join","region":"default","roomName":"Arena"})", &status)["code"].AsString(),
              "NO_ROOM");
    EXPECT_EQ(status, 404);
    ShooterProbe& host = Probe("Host", port);
    host.CreateRoom({.roomName = "Arena", .sceneName = "Sangar", .maxPlayers = 10});
    // Both are waited for, since they come by different ways: the probe hears from the match
    // server, while the list changes only when that server has reported to the master.
    ASSERT_TRUE(Until([&] { return host.Joined() && RoomStatus("Arena") == "waiting"; }));
    const JsonValue join = Allocate(R"({"mode":"join","region":"default","roomName":"Arena"})");
    EXPECT_EQ(join["port"].AsInt(), port);

    ShooterProbe& guest = Probe("Guest", port);
    guest.JoinRoom();
    ASSERT_TRUE(Until([&] { return guest.Joined(); }));
    host.StartMatch();
    ASSERT_TRUE(Until([&] { return RoomStatus("Arena") == "in_match"; }, 10s));
    server.WaitForLine("[DedicatedServer] Loading simulation map 'Sangar'");
    EXPECT_THAT(server.Output(), testing::Not(HasSubstr("did not load")));

    // A new master knows nobody; the next heartbeat is refused and the server registers again.
    Master->Stop();
    // The port has to be the old one, because the running server keeps the master's address that
    // it was started with.
    StartMaster({}, MasterPort);
    // The new master began with an empty list, so the room and its "in_match" can only have come
    // from the server's own report.
    ASSERT_TRUE(Until([&] { return RoomStatus("Arena") == "in_match"; }, 20s));
    EXPECT_THAT(server.Output(), HasSubstr("no longer knows"));

    // A server that is stopped in the ordinary way tells the master that it leaves, so the list is
    // checked at once, without the wait that a killed server needs.
    server.Stop();
    EXPECT_THAT(Master->Output(), HasSubstr("left."));
    EXPECT_TRUE(Rooms().AsList().empty());
}

TEST_F(ShooterMasterRole, AKilledServersRoomLeavesTheListWithinTwentySeconds) {
    StartMaster();
    ChildProcess& server = StartServer();
    const uint16_t port = server.WaitUntilListening();
    server.WaitForLine("[MasterReporter] Registered as");
    ShooterProbe& host = Probe("Host", port);
    host.CreateRoom({.roomName = "Doomed", .sceneName = "Sangar"});
    ASSERT_TRUE(Until([&] { return RoomStatus("Doomed") == "waiting"; }));

    // Killed like this, the server cannot say goodbye, and only its silence tells the master.
    server.Stop(SIGKILL);
    const auto killed = std::chrono::steady_clock::now();
    ASSERT_TRUE(Until([&] { return RoomStatus("Doomed").empty(); }, 20s));
    const auto gone = std::chrono::steady_clock::now() - killed;
    // If the last heartbeat was 5 s old at the kill, a room that goes after 10 s went after 15 s
    // of silence. A sooner end would mean that the master gives up on servers too early.
    EXPECT_GE(gone, 10s) << "the last heartbeat came at most five seconds before the kill";
    EXPECT_LT(gone, 20s);
}

TEST_F(ShooterMasterRole, TwoCreatesGetTwoServersAndAnEmptyFleetStartsOne) {
    // The fleet starts with no server and may grow to one, so the first request has nothing to be
    // given.
    StartMaster({"--fleet", "0", "--fleet-max", "1"});
    int status = 0;
    // This request is refused, yet it is also what makes the master start a server.
    const JsonValue spawning = Allocate(R"({"mode":"create","region":"default"})", &status);
    EXPECT_EQ(status, 503);
    EXPECT_EQ(spawning["code"].AsString(), "SPAWNING");
    EXPECT_EQ(spawning["retryAfterMs"].AsInt(), 3000);
    JsonValue first;
    ASSERT_TRUE(Until(
        [&] {
            // Asks again on each poll, as a waiting client would, until the new server has
            // registered and is handed out.
            first = Allocate(R"({"mode":"create","region":"default"})", &status);
            return status == 200;
        },
        10s));
    EXPECT_GT(first["port"].AsInt(), 0);
    // The master hands out the fleet's server once it has registered, a moment before the server reads that it has:
    // only then can it leave the master on its way out.
    Master->WaitForLine("[MasterReporter] Registered as");

    // This server is started by the test and not by the master, so it adds room without counting
    // against the fleet's limit of one.
    StartServer().WaitForLine("[MasterReporter] Registered as");
    const JsonValue second = Allocate(R"({"mode":"create","region":"default"})");
    EXPECT_GT(second["port"].AsInt(), 0);
    EXPECT_NE(second["port"].AsInt(), first["port"].AsInt());
    // Both servers have been handed out by now, and the master may not start another.
    EXPECT_EQ(Allocate(R"({"mode":"create","region":"default"})")["code"].AsString(), "NO_CAPACITY")
        << "the fleet is at its limit";

    // The fleet's servers stop with the master, and leave it first.
    EXPECT_EQ(Master->Stop(), 0);
    // The fleet's servers write into their master's output, which is why their lines are looked
    // for there.
    EXPECT_THAT(Master->Output(), HasSubstr("[MasterReporter] Unregistered"));
}

// Gone, or a zombie that the process which took it in after its parent's end has yet to reap.
bool Ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // Without a stat file to read, the process is gone altogether.
    if (!std::getline(stat, line)) return true;
    // The state follows the name, which stands in parentheses and may itself hold spaces or a
    // parenthesis, so the last one counts. In "17 (a) b) Z 1" it is at index 8, and the state is
    // at index 10.
    const size_t name = line.rfind(')');
    return name == std::string::npos || line.substr(name + 2, 1) == "Z";
}

// The sockets that the process has open, as "socket:[inode]".
std::set<std::string> SocketsOf(pid_t pid) {
    std::set<std::string> sockets;
    // The process must still be there, as the iterator throws when it cannot open the directory. A
    // descriptor closed between listing and reading only gives an empty target, which is left out.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (target.starts_with("socket:")) sockets.insert(target);
    }
    return sockets;
}

TEST_F(ShooterMasterRole, TheFleetEndsWithItsMasterEvenAKilledOneAndLeavesItsPortFree) {
    // After the killed master, the next one takes its port again.
    for (const int signal : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        // In the first round MasterPort is still 0 and the system picks a port. The second round
        // asks for that same port, and so starts only if nothing from the first still holds it.
        StartMaster({"--fleet", "2"}, MasterPort);
        constexpr std::string_view Started = "[Master] Started game server ";
        Master->WaitForLine("(2 of at most");
        const std::string output = Master->Output();
        std::vector<pid_t> fleet;
        // Reads the process id after each such text: "Started game server 4321 (" gives 4321, as
        // stoi stops at the first character that is not a digit.
        for (size_t at = output.find(Started); at != std::string::npos; at = output.find(Started, at + 1)) {
            fleet.push_back(std::stoi(output.substr(at + Started.size())));
        }
        ASSERT_EQ(fleet.size(), 2u);
        // Both have registered, and so are past their start.
        ASSERT_TRUE(Until([&] {
            const std::string now = Master->Output();
            // The first and the last match differ only when the line is there at least twice. With
            // no match both are npos, and so equal.
            return now.find("[MasterReporter] Registered as") != now.rfind("[MasterReporter] Registered as");
        }));

        // A server that held its master's sockets would keep a killed master's port taken, and its callers hanging on
        // it, for as long as it lived.
        const std::set<std::string> masters = SocketsOf(Master->Id());
        for (const pid_t server : fleet) {
            std::vector<std::string> shared;
            // The intersection needs both ranges sorted, which std::set gives.
            std::ranges::set_intersection(SocketsOf(server), masters, std::back_inserter(shared));
            EXPECT_THAT(shared, testing::IsEmpty()) << "game server " << server;
        }

        Master->Stop(signal);
        // The game servers are the master's children and not the test's, so the test cannot wait
        // on them and looks them up by process id instead.
        for (const pid_t server : fleet) {
            EXPECT_TRUE(Until([&] { return Ended(server); }, 10s)) << "game server " << server;
        }
    }
}

// Reads as empty and forgets what is written, so the lobby finds no earlier choice of the
// player's.
struct NoPreferences final : shooter::ILobbyPreferences {
    std::string GetString(const std::string& /*key*/) const override { return {}; }
    void SetString(const std::string& /*key*/, const std::string& /*value*/) override {}
};

TEST_F(ShooterMasterRole, TheLobbyIsToldToWaitWhileTheFleetStartsAServerAndThenGetsIt) {
    using namespace shooter;
    StartMaster({"--fleet", "0", "--fleet-max", "1"});
    ShooterProbe& player = *Probes.emplace_back(std::make_unique<ShooterProbe>(Clock, "Player", 9));
    const TicketSigner tickets(Clock, TicketSecret);
    // The ticket is handed over before the source returns, so nothing is left pending. It is
    // signed with the secret that the fleet's servers take from the master.
    player.Session().Lobby.SetTicketSource([&](std::function<void(const std::string&)> done) {
        done(tickets.Sign({"u-player"}));
        return Subscription();
    });
    FrameQueue frames;
    ThreadPool requests(1, "master");
    zv_WorkerMasterHttp http(requests);
    zv_ProductionNetwork production;
    auto& config = production.EnsureRuntime(Url, "", "", "");
    config.useProductionMaster = true;
    // With a fallback, a lobby that failed to reach the master could look as if it had succeeded.
    config.fallbackToLocalOnError = false;
    config.localFallbackPort = 1;  // No local server is looked for.
    zv_MasterServerClient client(http, production);
    ILobbyScreens screens;
    NoPreferences preferences;
    zv_Lobby lobby(player.Session(), production, client, Clock, frames, screens, preferences, {});
    lobby.Start();

    const auto asked = std::chrono::steady_clock::now();
    lobby.CreateRoom({.roomName = "Fresh", .sceneName = "Sangar"});
    ASSERT_TRUE(Until(
        [&] {
            // What is queued for a frame runs only when the test calls this, so the wait has to do
            // it as well as update the probes.
            frames.RunPending();
            return player.Joined();
        },
        20s));
    const auto waited = std::chrono::steady_clock::now() - asked;
    // The lower bound tells a lobby that was made to wait and asked again from one that was given
    // a server at once.
    EXPECT_GE(waited, 5s) << "the first answer was SPAWNING";
    EXPECT_LT(waited, 12s);
    EXPECT_THAT(Master->Output(), HasSubstr("[Master] Started game server"));
    lobby.Disconect();
    // A killed master takes its fleet with it.
    EXPECT_EQ(Master->Stop(SIGKILL), 128 + SIGKILL);
}

TEST(ShooterMasterRoleStart, RefusesToStartWithoutAKey) {
    // The variable is set but empty, which has to count as having no key.
    ChildProcess master({"pelmix-server", "shooter-master", "--port", "0"}, {{KeyVariable, ""}});
    EXPECT_NE(master.Wait(), 0);
    EXPECT_THAT(master.Output(), HasSubstr(KeyVariable));
}

// Two phones' statistics widgets and a region selector against the real master, with a server's room in it.
TEST_F(ShooterMasterRole, TheStatisticsWidgetCountsThePhonesThatAskAndTheOneRegionIsLocal) {
    using namespace shooter;
    StartMaster();
    ChildProcess& server = StartServer();
    server.WaitForLine("[MasterReporter] Registered as");
    ShooterProbe& host = Probe("Host", server.WaitUntilListening());
    host.CreateRoom({.roomName = "Busy", .sceneName = "Sangar"});
    ASSERT_TRUE(Until([&] { return RoomStatus("Busy") == "waiting"; }));

    FrameQueue frames;
    ThreadPool requests(1, "master");
    // Each object here is given the ones above it, so this order also keeps them alive until their
    // users are gone.
    zv_WorkerMasterHttp http(requests);
    zv_ProductionNetwork production;
    production.EnsureRuntime(Url, "", "", "").useProductionMaster = true;
    zv_MasterServerClient client(http, production);
    std::vector<std::unique_ptr<zv_RealtimeStatistics>> widgets;
    for (const char* phone : {"phone-a", "phone-b"}) {
        // The two names differ, so the master can tell the phones apart and count two.
        widgets.push_back(std::make_unique<zv_RealtimeStatistics>(client, Clock, frames, phone));
        widgets.back()->RandomTime = 0.3;
        widgets.back()->Enable();
    }
    // The second phone's first answer already counts the first; the first's next refresh counts both.
    ASSERT_TRUE(Until(
        [&] {
            frames.RunPending();
            return widgets[1]->AllPlayerInLobby == 2;
        },
        5s));
    widgets[0]->Refresh();
    ASSERT_TRUE(Until(
        [&] {
            frames.RunPending();
            // The ping is waited for too, because stoi below throws on an empty text.
            return widgets[0]->AllPlayerInLobby == 2 && !widgets[0]->PingText.empty();
        },
        5s));
    const zv_RealtimeStatistics& seen = *widgets[0];
    EXPECT_TRUE(seen.RootShown);
    EXPECT_EQ(seen.AllRooms, 1);
    EXPECT_EQ(seen.AllPlayerInRoom, 1);
    // Two phones in the lobby and the host in his room make three.
    EXPECT_EQ(seen.AllPlayers, 3);
    EXPECT_EQ(seen.AllPlayerInLobbyText, "<b>PLAYERS IN LOBBY:</b> 2");
    EXPECT_EQ(seen.AllRoomText, "<b>ROOMS CREATED:</b> 1");
    EXPECT_LT(std::stoi(seen.PingText), 1000);

    // The stored region is not one that this master offers, so loading has to replace it with
    // "local", both in the selector and in the preferences.
    MemoryLobbyPreferences preferences({{"preferredregion", "eu"}});
    zv_RegionSelector regions(client, preferences, Clock, frames);
    regions.Load();
    ASSERT_TRUE(Until(
        [&] {
            frames.RunPending();
            return !regions.Regions.empty();
        },
        5s));
    EXPECT_EQ(regions.Regions, std::vector<std::string>{"local"});
    EXPECT_EQ(regions.Selected, "local");
    EXPECT_EQ(preferences.Values.at("preferredregion"), "local");
}

}  // namespace
}  // namespace pelmix
