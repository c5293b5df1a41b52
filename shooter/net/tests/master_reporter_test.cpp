/*
 * Runs a server's reporter against a real master in the same process and checks what it sends,
 * when, and what the master then knows. Requests run on a worker pool while timers and answers run
 * on a virtual loop, so Pump and Pass alternate between the two. RecordingHttp keeps the traffic
 * for the checks, and FixedMaster replaces the master where only the interval matters. The last
 * tests cover the JSON that the client writes and reads, and the lobby's own questions.
 */
#include "shooter/net/master_reporter.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "platform/async/thread_pool.h"
#include "platform/async/virtual_loop.h"
#include "platform/json/json_value.h"
#include "services/shooter-master/master_server.h"
#include "testing/shooter/session_fixture.h"

namespace pelmix::shooter {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view Key = "deployment-key";

// The platform's client, remembering what was sent and what came back.
class RecordingHttp final : public IMasterHttp {
public:
    explicit RecordingHttp(Executor& worker) : _http(worker) {}

    Task<HttpResponse> Send(HttpRequest request, Duration timeout) override {
        // The request is copied before it is moved on. Sent therefore counts attempts, also those
        // still under way, while Statuses grows only when an answer is back.
        Sent.push_back(request);
        HttpResponse response = co_await _http.Send(std::move(request), timeout);
        Statuses.push_back(response.Status);
        co_return response;
    }
    HttpResponse SendBlocking(HttpRequest request, Duration timeout) override {
        // Blocking requests are recorded too, but leave no status, so the two lists cannot be
        // matched by index.
        Sent.push_back(request);
        return _http.SendBlocking(std::move(request), timeout);
    }
    int Count(std::string_view pathPart) const {
        return static_cast<int>(std::ranges::count_if(
            Sent, [&](const HttpRequest& request) { return request.Url.find(pathPart) != std::string::npos; }));
    }
    // Searches from the end and needs at least one match, since the result is dereferenced
    // unchecked; tests wait on Count first. The reference points into Sent and holds only until
    // the next request is added.
    const HttpRequest& Last(std::string_view pathPart) const {
        return *std::ranges::find_if(Sent.rbegin(), Sent.rend(), [&](const HttpRequest& request) {
            return request.Url.find(pathPart) != std::string::npos;
        });
    }

    std::vector<HttpRequest> Sent;
    std::vector<int> Statuses;

private:
    zv_WorkerMasterHttp _http;
};

// A dedicated server in the test's process that reports to a master of its own, both on a virtual clock.
class MasterReporterTest : public ShooterSessionTest {
protected:
    // Runs after all members are built, so the master already has its address although it is
    // declared further down.
    MasterReporterTest() { production.EnsureRuntime(master->Address(), std::string(Key), "", ""); }

    // Fills in the running master's address unless the test names one, and replaces any earlier
    // reporter, whose reference then no longer holds. The closing 10 is the player limit that
    // appears in the registration.
    zv_MasterServerReporter& Reporter(zv_ProductionServerArgs args = {.MasterKey = std::string(Key)}) {
        if (!args.HasMasterUrl()) args.MasterUrl = master->Address();
        reporter = std::make_unique<zv_MasterServerReporter>(Server, client, production, args, loop, loop, 10);
        reporter->Begin(Server.Transport.Port());
        return *reporter;
    }
    // Polls the sessions and runs what the requests' answers bring, until the condition holds.
    bool Pump(const std::function<bool()>& condition) {
        return Until([&] {
            loop.RunUntilIdle();
            return condition();
        });
    }
    // Moves the virtual clock on a step at a time, letting each request finish.
    void Pass(Duration time) {
        // Small steps let each answer be handled before later timers run. In one long jump, timers
        // could fire while an earlier request was still on the worker. Times are rounded up to the
        // next 250 ms.
        for (Duration passed{}; passed < time; passed += 250ms) {
            loop.Advance(250ms);
            Pump([&] { return requests.IsIdle(); });
        }
    }
    JsonValue LastHeartbeat() const { return JsonValue::Parse(http.Last("/heartbeat").Body); }

    VirtualLoop loop;
    // Separate from the reporter's loop, so that a test can let the master's time run out while
    // the server's clock stands still.
    VirtualLoop masterClock;
    // Lives outside the MasterServer, so the registrations survive when a test destroys and
    // rebuilds that object.
    MasterRegistry registry{masterClock};
    std::unique_ptr<MasterServer> master =
        std::make_unique<MasterServer>(HttpServerSettings{}, registry, std::string(Key));
    ThreadPool requests{1, "master"};
    RecordingHttp http{requests};
    zv_ProductionNetwork production;
    zv_MasterServerClient client{http, production};
    // Declared last and so destroyed first, while the client, the loop and the pool that it was
    // built on still exist.
    std::unique_ptr<zv_MasterServerReporter> reporter;
};

TEST_F(MasterReporterTest, RegistersAndReportsAnIdleServer) {
    zv_MasterServerReporter& reporter = Reporter();
    ASSERT_TRUE(Pump([&] { return http.Count("/heartbeat") == 1 && requests.IsIdle(); }));
    EXPECT_TRUE(reporter.IsRegistered());
    EXPECT_EQ(reporter.HeartbeatInterval(), 5s);
    const HttpRequest& registration = http.Last("/register");
    EXPECT_EQ(registration.Body,
              fmt::format(R"({{"publicHost":"127.0.0.1","port":{},"region":"default","maxPlayers":10}})",
                          Server.Transport.Port()));
    EXPECT_EQ(registration.Header("X-API-Key"), Key);
    EXPECT_EQ(http.Last("/heartbeat").Body,
              R"({"status":"idle","playerCount":0,"maxPlayers":10,"maxPing":500,"goal":100,"withBots":false,)"
              R"("roomName":null,"sceneName":null,"mapName":null,"gameMode":null,"publicHost":"127.0.0.1",)"
              R"("players":[]})");
    EXPECT_EQ(registry.ServerCount(), 1u);

    // One interval of 5 s brings exactly one more heartbeat.
    Pass(5s);
    EXPECT_EQ(http.Count("/heartbeat"), 2);
    reporter.Quit();
    // There is no Pump in between: the master must have been told by the time Quit returns.
    EXPECT_EQ(registry.ServerCount(), 0u) << "the server leaves at once when it quits";
}

TEST_F(MasterReporterTest, ReportsTheRoomAsItFillsAndStarts) {
    Reporter();
    ASSERT_TRUE(Pump([&] { return http.Count("/heartbeat") == 1; }));
    // The quotes and the backslash in the name have to survive being written as JSON and parsed
    // again. With a limit of 2, a single guest makes the room full.
    ShooterProbe& host = Creator({.roomName = "Arena \"7\" \\",
                                  .mapName = "Sangar Depot",
                                  .sceneName = "Sangar",
                                  .gameMode = GameMode::CTF,
                                  .goal = 3,
                                  .maxPing = 200,
                                  .maxPlayers = 2});
    // The room list went out: a heartbeat follows within a second, without waiting for the interval.
    Pass(1s);
    JsonValue beat = LastHeartbeat();
    EXPECT_EQ(beat["status"].AsString(), "waiting");
    EXPECT_EQ(beat["roomName"].AsString(), "Arena \"7\" \\");
    EXPECT_EQ(beat["gameMode"].AsString(), "CTF");
    EXPECT_EQ(beat["maxPing"].AsInt(), 200);
    EXPECT_EQ(registry.Rooms("default").size(), 1u);

    Joiner("Guest");
    Pass(1s);
    EXPECT_EQ(LastHeartbeat()["status"].AsString(), "full");
    // Its players by nick, whom their friends find in it.
    const auto statuses = registry.FriendStatuses({"Host", "Guest", "Nobody"});
    ASSERT_EQ(statuses.size(), 3u);
    EXPECT_TRUE(statuses[0].InRoom && statuses[1].InRoom) << LastHeartbeat()["players"].ToString();
    EXPECT_EQ(statuses[1].RoomName, "Arena \"7\" \\");
    EXPECT_FALSE(statuses[2].Online);
    host.StartMatch();
    ASSERT_TRUE(Pump([&] { return ServerLobby().IsMatchStarted(); }));
    // The start changes no room list: the next regular heartbeat tells it.
    Pass(5s);
    EXPECT_EQ(LastHeartbeat()["status"].AsString(), "in_match");
}

// The first burst falls right after a heartbeat and is gathered into one, making 2. After two
// quiet seconds the second burst sends one without the clock moving, making 3. About 3 s pass in
// all, less than the 5 s interval, so no regular heartbeat mixes in.
TEST_F(MasterReporterTest, RoomListChangesShareAtMostOneHeartbeatASecond) {
    Reporter();
    ASSERT_TRUE(Pump([&] { return http.Count("/heartbeat") == 1 && requests.IsIdle(); }));
    for (int i = 0; i < 20; ++i) ServerLobby().BroadcastEmptyRoomList();
    Pass(1s);
    EXPECT_EQ(http.Count("/heartbeat"), 2);
    loop.Advance(2s);
    for (int i = 0; i < 20; ++i) ServerLobby().BroadcastEmptyRoomList();
    Pump([&] { return requests.IsIdle(); });
    EXPECT_EQ(http.Count("/heartbeat"), 3) << "a change after a quiet second is told at once";
}

TEST_F(MasterReporterTest, KeepsTryingUntilTheMasterIsBackAndRegistersAgainWhenForgotten) {
    const std::string address = master->Address();
    const uint16_t port = master->Port();
    master.reset();
    // The address has to be passed in, because Reporter would otherwise ask the destroyed master
    // for it.
    zv_MasterServerReporter& reporter = Reporter({.MasterUrl = address, .MasterKey = std::string(Key)});
    // Tries at 0, 2, 6, 14, 30 and then every 30 s.
    Pass(65s);
    // The gaps double from 2 s to 16 s and then stay at 30 s, so the sixth try comes at 60 s. The
    // next is due at 90 s, within the 30 s passed below.
    EXPECT_EQ(http.Count("/register"), 6);
    EXPECT_FALSE(reporter.IsRegistered());

    // The new master takes the old port, so the address that the reporter keeps trying becomes
    // valid again.
    master = std::make_unique<MasterServer>(HttpServerSettings{.Port = port}, registry, std::string(Key));
    Pass(30s);
    ASSERT_TRUE(reporter.IsRegistered());
    const std::string first = reporter.ServerId();

    // A master that restarts forgets every server: the next heartbeat is refused, and the server registers anew.
    masterClock.Advance(16s);
    // Sixteen seconds without a heartbeat on the master's clock are enough for the registry to
    // drop the server, while the reporter still believes itself registered.
    EXPECT_EQ(registry.ServerCount(), 0u);
    // Six seconds are sure to contain one regular heartbeat, whose refusal sets off the new
    // registration.
    Pass(6s);
    EXPECT_TRUE(reporter.IsRegistered());
    EXPECT_NE(reporter.ServerId(), first);
    EXPECT_EQ(registry.ServerCount(), 1u);
}

TEST_F(MasterReporterTest, AWrongKeyIsRefusedAndAMissingOneSendsNothing) {
    Reporter({.MasterKey = "guess"});
    // The fixture's constructor gave production the right key, so the wrong one is put there as
    // well before the loop first runs.
    production.EnsureRuntime("", "guess", "", "");
    Pump([&] { return http.Count("/register") == 1 && requests.IsIdle(); });
    EXPECT_EQ(http.Statuses.at(0), 401);
    EXPECT_FALSE(reporter->IsRegistered());

    zv_ProductionNetwork keyless;
    zv_MasterServerClient keylessClient(http, keyless);
    zv_MasterServerReporter silent(Server, keylessClient, keyless, {.MasterUrl = master->Address()}, loop, loop, 10);
    silent.Begin(Server.Transport.Port());
    Pass(3s);
    // The wrong key is tried at 0 and 2 s, and its next try would come at 6 s, so any third
    // request would be from the reporter without a key.
    EXPECT_EQ(http.Count("/register"), 2) << "only the wrong key's retry";
}

// A master that answers at once, with the heartbeat interval that the test names.
class FixedMaster final : public IMasterHttp {
public:
    // Every request gets the same body, which serves as the answer to registrations and heartbeats
    // alike. No worker is involved, so the virtual loop alone drives the reporter.
    explicit FixedMaster(int32_t intervalMs) : _intervalMs(intervalMs) {}
    Task<HttpResponse> Send(HttpRequest request, Duration /*timeout*/) override {
        if (request.Url.ends_with("/heartbeat")) ++Heartbeats;
        co_return HttpResponse{
            .Body = fmt::format(R"({{"serverId":"s","serverSecret":"x","heartbeatIntervalMs":{}}})", _intervalMs)};
    }
    HttpResponse SendBlocking(HttpRequest /*request*/, Duration /*timeout*/) override { return {}; }
    int Heartbeats = 0;

private:
    int32_t _intervalMs;
};

TEST_F(ShooterSessionTest, TheHeartbeatKeepsTheMastersIntervalWithATwoSecondFloor) {
    struct Case {
        int32_t IntervalMs;
        int BeatsIn20Seconds;
    };
    // 0 leaves the configured 5 s; the first heartbeat goes at once.
    for (const Case& test : {Case{1500, 10}, Case{0, 4}, Case{10000, 2}}) {
        VirtualLoop loop;
        FixedMaster http(test.IntervalMs);
        zv_ProductionNetwork production;
        zv_MasterServerClient client(http, production);
        zv_MasterServerReporter reporter(Server, client, production, {.MasterUrl = "http://m", .MasterKey = "k"}, loop,
                                         loop, 10);
        reporter.Begin(Server.Transport.Port());
        loop.RunUntilIdle();
        // Stops just short of 20 s, where each of the three intervals would add another beat.
        loop.Advance(std::chrono::milliseconds(19'900));
        EXPECT_EQ(http.Heartbeats, test.BeatsIn20Seconds) << test.IntervalMs;
        reporter.Quit();
    }
}

TEST(MasterClientTest, WritesBodiesAsJsonAndReadsWhatTheMasterSends) {
    // Empty arguments are left out of the body instead of being sent as empty strings.
    EXPECT_EQ(zv_MasterServerClient::BuildAllocateJson("create", "default", "", ""),
              R"({"mode":"create","region":"default"})");
    EXPECT_EQ(zv_MasterServerClient::BuildAllocateJson("join", "default", "A\"\\\x01", ""),
              R"({"mode":"join","region":"default","roomName":"A\"\\\u0001"})");
    EXPECT_EQ(zv_MasterServerClient::BuildAllocateJson("quickplay", "eu", "", "TDM"),
              R"({"mode":"quickplay","region":"eu","gameMode":"TDM"})");

    EXPECT_FALSE(zv_MasterServerClient::ParseAllocate(""));
    EXPECT_FALSE(zv_MasterServerClient::ParseAllocate("<html>"));
    // Unknown fields such as x are skipped, and a missing port reads as 0.
    const auto spawning =
        zv_MasterServerClient::ParseAllocate(R"({"error":"starting","code":"SPAWNING","retryAfterMs":3000,"x":1})");
    ASSERT_TRUE(spawning);
    EXPECT_EQ(spawning->code, "SPAWNING");
    EXPECT_EQ(spawning->retryAfterMs, 3000);
    EXPECT_EQ(spawning->port, 0);

    EXPECT_TRUE(zv_MasterServerClient::ParseRooms("{}").empty());
    EXPECT_TRUE(zv_MasterServerClient::ParseRooms(R"({"rooms":null})").empty());
    // The bare 3 is not a room and is dropped without spoiling the valid entry before it.
    const auto rooms = zv_MasterServerClient::ParseRooms(R"({"rooms":[{"roomName":"A","port":7,"goal":5},3]})");
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].goal, 5);
}

// The lobby's own questions to the same master.
TEST_F(MasterReporterTest, TheLobbyReadsTheStatisticsAndTheOneRegion) {
    Reporter();
    ASSERT_TRUE(Pump([&] { return http.Count("/heartbeat") == 1 && requests.IsIdle(); }));
    std::optional<MasterStatisticsResult> statistics;
    std::optional<MasterRegionsResult> regions;
    // The coroutine uses the lambda's captures after it suspends, so the lambda is kept in a
    // variable that outlives the scope running it.
    const auto ask = [&]() -> Task<> {
        statistics = co_await client.FetchStatistics("phone a");
        regions = co_await client.FetchRegions();
    };
    Scope scope(loop, loop);
    scope.Spawn(ask());
    // The regions are fetched last, so once they are there the statistics are too and can be
    // dereferenced.
    ASSERT_TRUE(Pump([&] { return regions.has_value(); }));
    EXPECT_FALSE(statistics->Failed) << statistics->Error;
    EXPECT_EQ(statistics->Rooms, 0);
    // No probe has connected, so the one player counted is the client asking. His id goes into the
    // address with its space written as %20.
    EXPECT_EQ(statistics->PlayersInLobby, 1);
    EXPECT_EQ(statistics->Players, 1);
    EXPECT_EQ(http.Last("/stats").Url, master->Address() + "/api/v1/stats?client=phone%20a");
    EXPECT_THAT(regions->Codes, testing::ElementsAre("local"));
}

}  // namespace
}  // namespace pelmix::shooter
