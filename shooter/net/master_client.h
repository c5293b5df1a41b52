// The master server's HTTP API as the shooter speaks it: players ask for a game server and for the room list, game
// servers register, beat and leave. Every request runs off the calling thread and its answer resumes the caller's task
// on its own executor; bodies are written and read as JSON by the platform.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/async/date_time.h"
#include "platform/async/task.h"
#include "platform/http/http_message.h"
#include "shooter/net/production_network.h"

namespace pelmix {
class Executor;
}

namespace pelmix::shooter {

// Sends one request. The servers and headless players use the platform's client on worker threads; the phone's client
// uses its own network classes.
class IMasterHttp {
public:
    virtual ~IMasterHttp() = default;
    // Resumes on the awaiting task's executor. Status 0 means no answer came, and the body says why.
    virtual Task<HttpResponse> Send(HttpRequest request, Duration timeout) = 0;
    // Waits in place: only for the last request while the program quits.
    virtual HttpResponse SendBlocking(HttpRequest request, Duration timeout) = 0;
};

// The platform's client on threads of its own.
class zv_WorkerMasterHttp final : public IMasterHttp {
public:
    explicit zv_WorkerMasterHttp(Executor& worker) : _worker(worker) {}
    Task<HttpResponse> Send(HttpRequest request, Duration timeout) override;
    HttpResponse SendBlocking(HttpRequest request, Duration timeout) override;

private:
    Executor& _worker;
};

struct MasterAllocateResponse {
    std::string mode;
    std::string serverId;
    std::string host;
    int32_t port = 0;
    std::string roomName;
    std::string error;
    std::string code;
    int32_t retryAfterMs = 0;
};

struct MasterRoomEntry {
    std::string serverId;
    std::string host;
    int32_t port = 0;
    std::string region;
    std::string roomName;
    std::string mapName;
    std::string sceneName;
    std::string gameMode;
    int32_t playerCount = 0;
    int32_t maxPlayers = 0;
    std::string status;
    bool withBots = false;
    int32_t maxPing = 0;
    int32_t goal = 0;
    bool isOpen = false;
};

struct MasterRegisterResponse {
    std::string serverId;
    std::string serverSecret;
    int32_t heartbeatIntervalMs = 0;
    std::string region;
};

// What a game server reports in each heartbeat; the empty texts travel as null.
struct MasterHeartbeatBody {
    std::string status = "idle";
    int32_t playerCount = 0;
    int32_t maxPlayers = 16;
    int32_t maxPing = 500;
    int32_t goal = 100;
    bool withBots = false;
    std::string roomName;
    std::string sceneName;
    std::string mapName;
    std::string gameMode;
    std::string publicHost;
    // The room's players by nick, whose friends find them in it.
    std::vector<std::string> players;
};

// The answer of an allocation: the record, when the master sent one that parses; after a failure the error is never
// empty.
struct MasterAllocateResult {
    std::optional<MasterAllocateResponse> Record;
    std::string Error;
    bool Failed = false;
};

struct MasterRoomsResult {
    std::vector<MasterRoomEntry> Rooms;
    std::string Error;
    bool Failed = false;
};

// The lobby's statistics: rooms, and players in rooms and in the lobby.
struct MasterStatisticsResult {
    int32_t Rooms = 0;
    int32_t Players = 0;
    int32_t PlayersInRooms = 0;
    int32_t PlayersInLobby = 0;
    std::string Error;
    bool Failed = false;
};

// Where a friend is, as the master knows: in a room of a match server, or in the lobby.
struct MasterFriendPresence {
    std::string Name;
    bool Online = false;
    bool InRoom = false;
    std::string RoomName;
    bool operator==(const MasterFriendPresence&) const = default;
};

struct MasterFriendsResult {
    std::vector<MasterFriendPresence> Friends;
    std::string Error;
    bool Failed = false;
};

struct MasterRegionsResult {
    std::vector<std::string> Codes;
    std::string Error;
    bool Failed = false;
};

struct MasterRegisterResult {
    std::optional<MasterRegisterResponse> Record;
    std::string Error;
};

class zv_MasterServerClient {
public:
    static constexpr Duration AllocateTimeout = 10s;
    static constexpr Duration RoomListTimeout = 8s;
    static constexpr Duration StatisticsTimeout = 8s;
    static constexpr Duration RegisterTimeout = 10s;
    static constexpr Duration HeartbeatTimeout = 8s;
    static constexpr Duration UnregisterTimeout = 5s;
    static constexpr Duration BlockingUnregisterTimeout = 3s;

    // The production state gives the master's address, the region and the key at each request.
    zv_MasterServerClient(IMasterHttp& http, const zv_ProductionNetwork& production)
        : _http(http), _production(production) {}

    Task<MasterAllocateResult> Allocate(std::string mode, std::string roomName, std::string gameMode);
    Task<MasterAllocateResult> AllocateCreate() { return Allocate("create", {}, {}); }
    Task<MasterAllocateResult> AllocateJoin(std::string roomName) { return Allocate("join", std::move(roomName), {}); }
    Task<MasterAllocateResult> AllocateQuickPlay(std::string gameMode) {
        return Allocate("quickplay", {}, std::move(gameMode));
    }
    Task<MasterRoomsResult> FetchRooms();
    // Asking counts the client among the lobby's players for the next ten seconds.
    // `nick`, when given, is the name this phone's player goes by in the lobby, where his friends find him.
    Task<MasterStatisticsResult> FetchStatistics(std::string clientId, std::string nick = {});
    Task<MasterFriendsResult> FetchFriends(std::vector<std::string> names);
    Task<MasterRegionsResult> FetchRegions();
    Task<MasterRegisterResult> RegisterGameServer(std::string publicHost, int32_t port, int32_t maxPlayers);
    // The answer's status (0 when none came) and the error text, empty on success.
    Task<std::pair<int, std::string>> SendHeartbeat(std::string serverId, std::string serverSecret,
                                                    std::string jsonBody);
    Task<> UnregisterGameServer(std::string serverId, std::string serverSecret);
    void UnregisterGameServerBlocking(const std::string& serverId, const std::string& serverSecret);

    static std::optional<MasterAllocateResponse> ParseAllocate(std::string_view json);
    static std::vector<MasterRoomEntry> ParseRooms(std::string_view json);
    static std::optional<MasterRegisterResponse> ParseRegister(std::string_view json);
    static std::string BuildAllocateJson(std::string_view mode, std::string_view region, std::string_view roomName,
                                         std::string_view gameMode);
    static std::string BuildRegisterJson(std::string_view publicHost, int32_t port, std::string_view region,
                                         int32_t maxPlayers);
    static std::string BuildHeartbeatJson(const MasterHeartbeatBody& body);
    // A request succeeded when an answer came with a status below 400; else why not.
    static std::optional<std::string> FailureOf(const HttpResponse& response);

private:
    IMasterHttp& _http;
    const zv_ProductionNetwork& _production;
};

}  // namespace pelmix::shooter
