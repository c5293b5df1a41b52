/*
 * Drives the master's API through Serve, without a socket, on a virtual loop whose time the tests
 * advance by hand. The fixture puts a fake fleet under a real registry and the registry under the
 * master, and its helpers turn a registration, a heartbeat or an allocation into one call.
 * Register returns the id and secret that the server's later heartbeats must carry. The tests tell
 * servers apart by port, and their timing checks rest on the sum of the advances so far, so an
 * advance added in the middle shifts what later lines expect.
 */
#include "services/shooter-master/master_server.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/async/virtual_loop.h"
#include "platform/json/json_value.h"

namespace pelmix::shooter {
namespace {

// Master is built with this value and Register sends it; if the two differed, registrations would
// get 401.
constexpr std::string_view Key = "deployment-key";

// Starts one more "server" each time it is asked, up to a limit, and says how many have not registered yet.
struct CountingFleet final : IMasterFleet {
    int Limit = 1;
    int Spawned = 0;
    int Registered = 0;
    int Starting() const override { return Spawned - Registered; }
    // At the limit the && stops before the increment, so a refused start leaves Spawned alone.
    // With Limit 1 the first call returns true and makes Spawned 1; the second returns false and
    // Spawned stays 1.
    bool SpawnOne() override { return Spawned < Limit && ++Spawned; }
    // Tests also register servers that this fleet never started. The cap keeps Starting() from
    // going negative: with Spawned 0, a registration leaves Registered at 0.
    void NoteRegistration() override { Registered = std::min(Registered + 1, Spawned); }
};

class MasterServerTest : public ::testing::Test {
protected:
    // The request's braces take the headers before the body, the reverse of the parameters here.
    HttpResponse Call(std::string method, std::string path, std::string body = {}, HttpPairs headers = {}) {
        return Master.Serve({std::move(method), std::move(path), std::move(headers), std::move(body)});
    }
    // Drops the status, so a test that checks it uses Call or Allocate.
    JsonValue CallJson(std::string method, std::string path, std::string body = {}, HttpPairs headers = {}) {
        return JsonValue::Parse(Call(std::move(method), std::move(path), std::move(body), std::move(headers)).Body);
    }

    struct Server {
        std::string Id;
        std::string Secret;
    };
    // Doubled braces in the format are fmt's escape for the single ones of the JSON.
    Server Register(int port, std::string_view region = "default") {
        const JsonValue reply = CallJson("POST", "/api/v1/servers/register",
                                         fmt::format(R"({{"publicHost":"127.0.0.1","port":{},"region":"{}",)"
                                                     R"("maxPlayers":10}})",
                                                     port, region),
                                         {{"X-API-Key", std::string(Key)}});
        return {reply["serverId"].AsString(), reply["serverSecret"].AsString()};
    }
    int Beat(const Server& server, const std::string& body) {
        return Call("POST", "/api/v1/servers/" + server.Id + "/heartbeat", body, {{"X-Server-Secret", server.Secret}})
            .Status;
    }
    // The room name goes into the JSON unescaped: a caller can pass JSON escapes in it, and must
    // escape a quote or a backslash himself.
    int BeatRoom(const Server& server, std::string_view room, std::string_view status = "waiting", int players = 1) {
        return Beat(server,
                    fmt::format(R"({{"status":"{}","playerCount":{},"maxPlayers":10,"maxPing":500,"goal":50,)"
                                R"("withBots":true,"roomName":"{}","sceneName":"Sangar","mapName":"Sangar Depot",)"
                                R"("gameMode":"TDM","publicHost":"127.0.0.1"}})",
                                status, players, room));
    }
    HttpResponse Allocate(std::string_view body) {
        return Call("POST", "/api/v1/matchmaking/allocate", std::string(body));
    }

    // The order matters: Registry takes Loop and Fleet, and Master takes Registry. Members are
    // built from the top and destroyed from the bottom, so each outlives its user.
    VirtualLoop Loop;
    CountingFleet Fleet;
    MasterRegistry Registry{Loop, &Fleet};
    MasterServer Master{{}, Registry, std::string(Key)};
};

TEST_F(MasterServerTest, RegistrationNeedsTheDeploymentKeyAndAnswersWithASecret) {
    const std::string body = R"({"publicHost":"127.0.0.1","port":7777,"region":"default","maxPlayers":10})";
    EXPECT_EQ(Call("POST", "/api/v1/servers/register", body).Status, 401);
    EXPECT_EQ(Call("POST", "/api/v1/servers/register", body, {{"X-API-Key", "guess"}}).Status, 401);
    // With the right key the request gets as far as its body, where the absent publicHost makes it
    // 400 instead of 401.
    EXPECT_EQ(Call("POST", "/api/v1/servers/register", R"({"port":7777})", {{"X-API-Key", std::string(Key)}}).Status,
              400);

    const JsonValue reply = CallJson("POST", "/api/v1/servers/register", body, {{"X-API-Key", std::string(Key)}});
    EXPECT_FALSE(reply["serverId"].AsString().empty());
    EXPECT_GE(reply["serverSecret"].AsString().size(), 32u);
    EXPECT_EQ(reply["heartbeatIntervalMs"].AsInt(), 5000);
    EXPECT_EQ(reply["region"].AsString(), "default");
    EXPECT_THROW(MasterServer({}, Registry, ""), std::invalid_argument);
}

// An unknown id is 404 even with a real secret, and a known id with a wrong secret is 401. The
// refused DELETE must leave the server registered, or the second one could not answer 200.
TEST_F(MasterServerTest, HeartbeatsAndLeavingCheckTheSecret) {
    const Server server = Register(7777);
    EXPECT_EQ(BeatRoom({server.Id, "wrong"}, "Arena"), 401);
    EXPECT_EQ(BeatRoom({"srv-none", server.Secret}, "Arena"), 404);
    EXPECT_EQ(Call("DELETE", "/api/v1/servers/" + server.Id, {}, {{"X-Server-Secret", "wrong"}}).Status, 401);
    EXPECT_EQ(Call("DELETE", "/api/v1/servers/" + server.Id, {}, {{"X-Server-Secret", server.Secret}}).Status, 200);
    EXPECT_EQ(BeatRoom(server, "Arena"), 404);
}

TEST_F(MasterServerTest, TheListHoldsRoomsOnlyAndForgetsASilentServer) {
    const Server idle = Register(7777);
    const Server busy = Register(7778);
    ASSERT_EQ(Beat(idle, R"({"status":"idle","roomName":null})"), 200);
    ASSERT_EQ(BeatRoom(busy, "Arena"), 200);

    JsonValue rooms = CallJson("GET", "/api/v1/rooms?region=default")["rooms"];
    ASSERT_EQ(rooms.AsList().size(), 1u);
    EXPECT_EQ(rooms.At(0)["roomName"].AsString(), "Arena");
    EXPECT_EQ(rooms.At(0)["port"].AsInt(), 7778);
    EXPECT_EQ(rooms.At(0)["goal"].AsInt(), 50);
    EXPECT_TRUE(rooms.At(0)["withBots"].AsBool());
    EXPECT_EQ(rooms.At(0)["mapName"].AsString(), "Sangar Depot");
    EXPECT_TRUE(CallJson("GET", "/api/v1/rooms?region=eu")["rooms"].AsList().empty());

    // The busy server beats at 0 s and 10 s, the idle one only at 0 s. At 16 s their silences are
    // 6 s and 16 s, so one server is left; at 26 s the busy one has been silent for 16 s too.
    Loop.Advance(10s);
    ASSERT_EQ(BeatRoom(busy, "Arena"), 200);
    Loop.Advance(6s);
    EXPECT_EQ(Registry.ServerCount(), 1u) << "the idle server fell silent 16 s ago";
    Loop.Advance(10s);
    EXPECT_TRUE(CallJson("GET", "/api/v1/rooms")["rooms"].AsList().empty());
    EXPECT_EQ(BeatRoom(busy, "Arena"), 404) << "a forgotten server is told to register again";
}

// Three servers but two rooms, with 4 + 1 = 5 players. At 6 s both phones count, the asking one
// included, so the total is 5 + 2 = 7.
TEST_F(MasterServerTest, StatisticsCountRoomsTheirPlayersAndClientsThatAskedLately) {
    BeatRoom(Register(7777), "Arena", "playing", 4);
    BeatRoom(Register(7778), "Depot", "waiting", 1);
    Register(7779);  // idle, no room
    CallJson("GET", "/api/v1/stats?client=phone-a");
    Loop.Advance(6s);
    const JsonValue stats = CallJson("GET", "/api/v1/stats?client=phone-b");
    EXPECT_EQ(stats["rooms"].AsInt(), 2);
    EXPECT_EQ(stats["playersInRooms"].AsInt(), 5);
    EXPECT_EQ(stats["playersInLobby"].AsInt(), 2);
    EXPECT_EQ(stats["players"].AsInt(), 7);
    Loop.Advance(4s);  // the first asked ten seconds ago
    EXPECT_EQ(CallJson("GET", "/api/v1/stats?client=phone-b")["playersInLobby"].AsInt(), 1);
    // A request without a client id still gets the numbers but adds nobody to the lobby.
    EXPECT_EQ(CallJson("GET", "/api/v1/stats")["playersInLobby"].AsInt(), 1);
    EXPECT_EQ(Call("GET", "/api/v1/stats?client=%01").Status, 400);
}

TEST_F(MasterServerTest, AFriendIsInTheRoomWhoseServerNamesHimOrOnlineWhileHisLobbyAsks) {
    const Server server = Register(7777);
    ASSERT_EQ(Beat(server, R"({"status":"playing","playerCount":2,"roomName":"Arena","sceneName":"Sangar",)"
                           R"("mapName":"Sangar","gameMode":"TDM","players":["Sara","Dara"]})"),
              200);
    CallJson("GET", "/api/v1/stats?client=phone-a&nick=Ali");
    const auto statuses = [&] {
        std::map<std::string, std::string> shown;
        // %2F is an encoded slash, the separator between names.
        const JsonValue answer = CallJson("GET", "/api/v1/friends?names=Dara%2FAli%2FRaha");
        for (const JsonValue& row : answer["friends"].AsList()) {
            // Builds one phrase per friend, such as "online in Arena", so a single comparison
            // covers all three fields. The map makes the order of the rows irrelevant.
            shown[row["name"].AsString()] = fmt::format("{}{}{}", row["online"].AsBool() ? "online" : "offline",
                                                        row["inRoom"].AsBool() ? " in " : "",
                                                        row["roomName"].IsNull() ? "" : row["roomName"].AsString());
        }
        return shown;
    };
    EXPECT_EQ(statuses(), (std::map<std::string, std::string>{
                              {"Dara", "online in Arena"}, {"Ali", "online"}, {"Raha", "offline"}}));
    // The phone that names another nick is no longer the first; a lobby silent for 10 s is gone.
    CallJson("GET", "/api/v1/stats?client=phone-a&nick=Raha");
    // A row absent from the answer would give an empty string here, which matches neither "online"
    // nor "offline".
    EXPECT_EQ(statuses()["Ali"], "offline");
    EXPECT_EQ(statuses()["Raha"], "online");
    Loop.Advance(10s);
    EXPECT_EQ(statuses()["Raha"], "offline");
    // The room's end takes its players out of it.
    ASSERT_EQ(Beat(server, R"({"status":"idle","roomName":null,"players":[]})"), 200);
    EXPECT_EQ(statuses()["Dara"], "offline");

    EXPECT_EQ(Beat(server, R"({"status":"idle","players":"Sara"})"), 400);
    EXPECT_EQ(Beat(server, R"({"status":"idle","players":["Sa\u0001ra"]})"), 400);
    EXPECT_EQ(Call("GET", "/api/v1/friends?names=Sa%01ra").Status, 400);
    std::string many;
    // Makes 101 names, p0 to p100, which is too many for one request.
    for (int i = 0; i < 101; ++i) many += "p" + std::to_string(i) + "/";
    EXPECT_EQ(Call("GET", "/api/v1/friends?names=" + many).Status, 400);
}

// Asking for "local" finds servers registered under other regions, here "default" and "eu", while
// "eu" still narrows the list to its own.
TEST_F(MasterServerTest, TheOneRegionIsLocalAndHoldsEveryServer) {
    const JsonValue regions = CallJson("GET", "/api/v1/regions")["regions"];
    ASSERT_EQ(regions.AsList().size(), 1u);
    EXPECT_EQ(regions.AsList()[0]["code"].AsString(), "local");
    BeatRoom(Register(7777, "default"), "Arena");
    BeatRoom(Register(7778, "eu"), "Depot");
    EXPECT_EQ(CallJson("GET", "/api/v1/rooms?region=local")["count"].AsInt(), 2);
    EXPECT_EQ(CallJson("GET", "/api/v1/rooms?region=eu")["count"].AsInt(), 1);
}

TEST_F(MasterServerTest, HeartbeatsRefuseControlCharactersAndOtherKinds) {
    const Server server = Register(7777);
    // The doubled backslash reaches the JSON as a single one, so the parser turns these names into
    // a control character and a line break.
    EXPECT_EQ(BeatRoom(server, "Ar\\u0001ena"), 400);
    EXPECT_EQ(BeatRoom(server, "Ar\\nena"), 400);
    EXPECT_EQ(Beat(server, R"({"status":"waiting","roomName":5})"), 400);
    EXPECT_EQ(Beat(server, "not json"), 400);
    // The JSON holds an escaped quote and an escaped backslash. Both are allowed, and the list
    // must escape them again for the name to come back unchanged.
    EXPECT_EQ(BeatRoom(server, "Ar\\\"ena \\\\ شب"), 200);
    EXPECT_EQ(CallJson("GET", "/api/v1/rooms")["rooms"].At(0)["roomName"].AsString(), "Ar\"ena \\ شب");
}

TEST_F(MasterServerTest, CreateHoldsAnIdleServerSoThatTwoCreatesGetTwoServers) {
    // With no server to start, a create that finds none idle gets NO_CAPACITY instead of SPAWNING.
    Fleet.Limit = 0;
    const Server first = Register(7777);
    const Server second = Register(7778);
    const JsonValue one = JsonValue::Parse(Allocate(R"({"mode":"create","region":"default"})").Body);
    const JsonValue two = JsonValue::Parse(Allocate(R"({"mode":"create","region":"default"})").Body);
    EXPECT_EQ(one["mode"].AsString(), "create");
    EXPECT_NE(one["port"].AsInt(), two["port"].AsInt());

    const HttpResponse third = Allocate(R"({"mode":"create","region":"default"})");
    EXPECT_EQ(third.Status, 503);
    EXPECT_EQ(JsonValue::Parse(third.Body)["code"].AsString(), "NO_CAPACITY");

    // A hold that was never used ends after 20 s, while heartbeats keep the server known.
    Loop.Advance(12s);
    Beat(first, R"({"status":"idle"})");
    Beat(second, R"({"status":"idle"})");
    // Now 21 s after the creates, so the 20 s holds are over, yet only 9 s after the last
    // heartbeats. Without those the servers would have been silent for 21 s and forgotten.
    Loop.Advance(9s);
    EXPECT_EQ(Allocate(R"({"mode":"create","region":"default"})").Status, 200);
}

TEST_F(MasterServerTest, CreateWithoutAnIdleServerStartsOneOfTheFleet) {
    const HttpResponse spawning = Allocate(R"({"mode":"create","region":"default"})");
    EXPECT_EQ(spawning.Status, 503);
    const JsonValue body = JsonValue::Parse(spawning.Body);
    EXPECT_EQ(body["code"].AsString(), "SPAWNING");
    EXPECT_EQ(body["retryAfterMs"].AsInt(), 3000);
    EXPECT_EQ(Fleet.Spawned, 1);
    EXPECT_EQ(Allocate(R"({"mode":"create","region":"default"})").Status, 503) << "still starting";
    EXPECT_EQ(Fleet.Spawned, 1);

    Register(7777);
    EXPECT_EQ(Allocate(R"({"mode":"create","region":"default"})").Status, 200);
    // The only server is held by the create before, and SpawnOne refuses beyond Limit, so the code
    // is no longer SPAWNING.
    const HttpResponse full = Allocate(R"({"mode":"create","region":"default"})");
    EXPECT_EQ(JsonValue::Parse(full.Body)["code"].AsString(), "NO_CAPACITY");
}

TEST_F(MasterServerTest, JoinAndQuickPlayFindRoomsByNameAndMode) {
    const Server server = Register(7777);
    // Reads only the error code, for the requests that are expected to fail.
    const auto codeOf = [&](std::string_view body) { return JsonValue::Parse(Allocate(body).Body)["code"].AsString(); };
    EXPECT_EQ(codeOf(R"({"mode":"join","region":"default","roomName":"Arena"})"), "NO_ROOM");
    EXPECT_EQ(codeOf(R"({"mode":"quickplay","region":"default","gameMode":"TDM"})"), "NO_ROOM");

    BeatRoom(server, "Arena");
    const JsonValue join = JsonValue::Parse(Allocate(R"({"mode":"join","region":"default","roomName":"Arena"})").Body);
    EXPECT_EQ(join["mode"].AsString(), "join");
    EXPECT_EQ(join["port"].AsInt(), 7777);
    EXPECT_EQ(join["roomName"].AsString(), "Arena");
    const JsonValue quick =
        JsonValue::Parse(Allocate(R"({"mode":"quickplay","region":"default","gameMode":"TDM"})").Body);
    EXPECT_EQ(quick["roomName"].AsString(), "Arena");
    EXPECT_EQ(codeOf(R"({"mode":"quickplay","region":"default","gameMode":"CTF"})"), "NO_ROOM");
    // The room exists, but its server registered under "default".
    EXPECT_EQ(codeOf(R"({"mode":"join","region":"eu","roomName":"Arena"})"), "NO_ROOM");

    // A full room or a match under way takes no quick player.
    BeatRoom(server, "Arena", "waiting", 10);
    // First 10 of 10 players while still waiting, then 2 of 10 with a match running: either one
    // alone rules the room out.
    EXPECT_EQ(codeOf(R"({"mode":"quickplay","region":"default"})"), "NO_ROOM");
    BeatRoom(server, "Arena", "in_match", 2);
    EXPECT_EQ(codeOf(R"({"mode":"quickplay","region":"default"})"), "NO_ROOM");
    // An unknown mode is a bad request, not a missing room.
    EXPECT_EQ(Allocate(R"({"mode":"fight","region":"default"})").Status, 400);
}

}  // namespace
}  // namespace pelmix::shooter
