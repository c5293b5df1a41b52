/*
 * Turns the master's HTTP requests into registry calls and the results into JSON. Serve picks a
 * handler by path and method; the handler checks the input, calls the registry and maps its
 * verdict or outcome to a status code. Registering needs the master's API key, while heartbeats
 * and unregistering need the secret that registration handed out. The handlers keep no state of
 * their own between requests, so the registry must outlive this object.
 */
#include "services/shooter-master/master_server.h"

#include <algorithm>
#include <stdexcept>

#include "platform/crypto/crypto.h"
#include "platform/json/json.h"
#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"

namespace pelmix::shooter {
namespace {

constexpr std::string_view ServersPath = "/api/v1/servers/";
constexpr std::string_view HeartbeatSuffix = "/heartbeat";
// Counted in bytes, so text outside ASCII reaches the limit with fewer characters.
constexpr size_t MaxTextLength = 128;
// A room has at most this many players, a friend list this many names.
constexpr size_t MostRoomPlayers = 255;
constexpr size_t MostFriendsAsked = 100;

HttpResponse Json(int status, const JsonValue& body) {
    return {.Status = status, .Body = body.ToString(), .ContentType = "application/json"};
}

HttpResponse Error(int status, std::string_view code, std::string_view error) {
    return Json(status, JsonValue::Object({{"error", error}, {"code", code}}));
}

// Room names, maps and hosts travel into every player's list: a control character there is refused.
bool IsCleanText(std::string_view text) {
    if (text.size() > MaxTextLength) return false;
    // The cast matters where char is signed: the bytes of UTF-8 letters from 0x80 up would be
    // negative there, hence below 0x20, and be refused.
    return std::ranges::none_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// A member that is a string, or empty for null or a missing one; nothing for another kind or unclean text.
std::optional<std::string> TextMember(const JsonValue& body, std::string_view name) {
    const JsonValue& value = body[name];
    if (value.IsNull()) return std::string();
    if (!value.IsString() || !IsCleanText(value.AsString())) return std::nullopt;
    return value.AsString();
}

// Numbers out of range are pulled to the nearest bound, not refused: with bounds 1 and 255, 0
// becomes 1 and 300 becomes 255. Clamping happens in 64 bits, before the narrowing, so a huge
// value cannot wrap into the range.
int32_t IntMember(const JsonValue& body, std::string_view name, int32_t fallback, int32_t low, int32_t high) {
    const int64_t value = body[name].AsInt(fallback);
    return static_cast<int32_t>(std::clamp<int64_t>(value, low, high));
}

// Malformed JSON and well-formed JSON of another kind, such as a list, give the same empty result,
// so callers have one case to answer.
std::optional<JsonValue> ParseObject(const std::string& text) {
    try {
        JsonValue body = JsonValue::Parse(text);
        if (body.IsObject()) return body;
    } catch (const JsonError&) {
    }
    return std::nullopt;
}

// Lets clients tell "none reported" by null instead of by an empty string.
JsonValue TextOrNull(const std::string& text) {
    return text.empty() ? JsonValue(nullptr) : JsonValue(text);
}

// "isOpen" is derived from both the status and the count: 15 of 16 players is open unless the
// status is "full", and 16 of 16 is closed whatever the status says.
JsonValue RoomEntry(const MasterServerState& server) {
    return JsonValue::Object({
        {"serverId", server.ServerId},
        {"host", server.PublicHost},
        {"port", server.Port},
        {"region", server.Region},
        {"roomName", TextOrNull(server.RoomName)},
        {"mapName", TextOrNull(server.MapName)},
        {"sceneName", TextOrNull(server.SceneName)},
        {"gameMode", TextOrNull(server.GameMode)},
        {"playerCount", server.PlayerCount},
        {"maxPlayers", server.MaxPlayers},
        {"status", server.Status},
        {"withBots", server.WithBots},
        {"maxPing", server.MaxPing},
        {"goal", server.Goal},
        {"isOpen", server.Status != "full" && server.PlayerCount < server.MaxPlayers},
    });
}

// The two failures differ for the game server: 404 means that its entry is gone and it must
// register again, 401 that the entry exists but the secret does not match. The return after the
// switch covers a value outside the enum.
HttpResponse VerdictAnswer(MasterVerdict verdict) {
    switch (verdict) {
        case MasterVerdict::Ok: return Json(200, JsonValue::Object({{"ok", true}}));
        case MasterVerdict::UnknownServer: return Error(404, "UNKNOWN_SERVER", "No server of that id is registered.");
        case MasterVerdict::WrongSecret: return Error(401, "BAD_SECRET", "The server secret is wrong.");
    }
    return Error(500, "INTERNAL", "Unknown verdict.");
}

}  // namespace

// An empty key is refused at construction, as it would equal an empty X-API-Key header. The
// request handler captures `this`, so the object has to stay where it was built.
MasterServer::MasterServer(const HttpServerSettings& settings, MasterRegistry& registry, std::string apiKey)
    : _registry(registry),
      _apiKey(apiKey.empty() ? throw std::invalid_argument("the master's API key is empty") : std::move(apiKey)),
      _server(settings, {.OnRequest = [this](const HttpRequest& request) { return Serve(request); }}) {}

// Fixed paths answer a wrong method with 405. Below the servers prefix, a wrong method or a
// malformed path falls through to the common 404.
HttpResponse MasterServer::Serve(const HttpRequest& request) const {
    const std::string_view path = request.Path();
    if (path == "/api/v1/rooms") {
        return request.Method == "GET" ? ListRooms(request) : Error(405, "METHOD", "Use GET.");
    }
    if (path == "/api/v1/stats") {
        return request.Method == "GET" ? Statistics(request) : Error(405, "METHOD", "Use GET.");
    }
    if (path == "/api/v1/friends") {
        return request.Method == "GET" ? Friends(request) : Error(405, "METHOD", "Use GET.");
    }
    if (path == "/api/v1/regions") {
        if (request.Method != "GET") return Error(405, "METHOD", "Use GET.");
        const JsonValue local = JsonValue::Object({{"code", MasterRegistry::LocalRegion}, {"name", "Local"}});
        return Json(200, JsonValue::Object({{"regions", JsonValue::List({local})}}));
    }
    if (path == "/api/v1/matchmaking/allocate") {
        return request.Method == "POST" ? Allocate(request) : Error(405, "METHOD", "Use POST.");
    }
    // Has to be tested before the servers prefix, which this path also starts with; the branch
    // below would answer it with 404.
    if (path == "/api/v1/servers/register") {
        return request.Method == "POST" ? RegisterServer(request) : Error(405, "METHOD", "Use POST.");
    }
    if (path.starts_with(ServersPath)) {
        std::string_view rest = path.substr(ServersPath.size());
        // For "/api/v1/servers/srv-1-ab/heartbeat" the rest is "srv-1-ab/heartbeat", and cutting
        // the suffix leaves the id "srv-1-ab".
        if (rest.ends_with(HeartbeatSuffix) && request.Method == "POST") {
            rest.remove_suffix(HeartbeatSuffix.size());
            // An id is a single path segment: "a/b/heartbeat" and "/heartbeat" with nothing before
            // it both end in the 404.
            if (!rest.empty() && rest.find('/') == std::string_view::npos) return Heartbeat(std::string(rest), request);
        } else if (!rest.empty() && rest.find('/') == std::string_view::npos && request.Method == "DELETE") {
            return Unregister(std::string(rest), request);
        }
    }
    return Error(404, "NOT_FOUND", "No such endpoint.");
}

HttpResponse MasterServer::RegisterServer(const HttpRequest& request) const {
    // Checked before the body is parsed, so a caller without the key costs no parsing and learns
    // nothing about its body.
    if (!SecretsEqual(request.Header("X-API-Key"), _apiKey)) return Error(401, "BAD_KEY", "The API key is wrong.");
    const auto body = ParseObject(request.Body);
    if (!body) return Error(400, "BAD_BODY", "The body is no JSON object.");
    const auto host = TextMember(*body, "publicHost");
    const auto region = TextMember(*body, "region");
    // Read without IntMember, whose clamping would turn 70000 into 65535 and register an address
    // that nobody listens on. A missing port becomes 0 and fails the range test below.
    const int64_t port = (*body)["port"].AsInt(0);
    // An unset optional means unusable text and is refused. An empty host is refused too, but an
    // empty region is allowed and becomes "default".
    if (!host || host->empty() || !region || port < 1 || port > 65535) {
        return Error(400, "BAD_BODY", "A server needs a public host, a port and a region.");
    }
    const int32_t maxPlayers = IntMember(*body, "maxPlayers", 16, 1, 255);
    const MasterRegistration registration =
        _registry.Register(*host, static_cast<int32_t>(port), region->empty() ? "default" : *region, maxPlayers);
    Log::Info("[Master] Registered {} at {}:{}.", registration.ServerId, *host, port);
    // The secret leaves the master only in this answer; the server has to keep it and send it as
    // X-Server-Secret from then on.
    return Json(200, JsonValue::Object({
                         {"serverId", registration.ServerId},
                         {"serverSecret", registration.ServerSecret},
                         {"heartbeatIntervalMs", MasterRegistry::HeartbeatIntervalMs},
                         {"region", region->empty() ? "default" : *region},
                     }));
}

HttpResponse MasterServer::Heartbeat(const std::string& serverId, const HttpRequest& request) const {
    const auto body = ParseObject(request.Body);
    if (!body) return Error(400, "BAD_BODY", "The body is no JSON object.");
    // Each heartbeat is a full report, not a change to the last one: a member left out falls back
    // to its default. A server that omits "roomName" is therefore taken to have no room.
    MasterHeartbeat beat;
    const auto status = TextMember(*body, "status");
    const auto room = TextMember(*body, "roomName");
    const auto scene = TextMember(*body, "sceneName");
    const auto map = TextMember(*body, "mapName");
    const auto mode = TextMember(*body, "gameMode");
    if (!status || !room || !scene || !map || !mode) return Error(400, "BAD_BODY", "A text member is unusable.");
    // An empty status must become "idle", because IsIdle compares with that word and the server
    // would otherwise never be free for a "create".
    beat.Status = status->empty() ? "idle" : *status;
    beat.RoomName = *room;
    beat.SceneName = *scene;
    beat.MapName = *map;
    beat.GameMode = *mode;
    beat.PlayerCount = IntMember(*body, "playerCount", 0, 0, 255);
    beat.MaxPlayers = IntMember(*body, "maxPlayers", 16, 1, 255);
    beat.MaxPing = IntMember(*body, "maxPing", 500, 0, 100'000);
    beat.Goal = IntMember(*body, "goal", 100, 0, 1'000'000);
    beat.WithBots = (*body)["withBots"].AsBool(false);
    // Missing or null players leave the list empty; another kind, or more than 255 entries,
    // refuses the whole heartbeat, and the registry keeps its former state.
    if (const JsonValue& players = (*body)["players"]; !players.IsNull()) {
        if (!players.IsList() || players.AsList().size() > MostRoomPlayers) {
            return Error(400, "BAD_BODY", "The players are no short list.");
        }
        for (const JsonValue& player : players.AsList()) {
            if (!player.IsString() || !IsCleanText(player.AsString())) {
                return Error(400, "BAD_BODY", "A player's nick is unusable.");
            }
            // Empty nicks are dropped without an error, so the list can be shorter than the
            // reported player count.
            if (!player.AsString().empty()) beat.Players.push_back(player.AsString());
        }
    }
    // Id and secret are judged only here, after the body: an unusable body gives 400 even for an
    // unknown server.
    return VerdictAnswer(_registry.Heartbeat(serverId, request.Header("X-Server-Secret"), beat));
}

HttpResponse MasterServer::Unregister(const std::string& serverId, const HttpRequest& request) const {
    const MasterVerdict verdict = _registry.Unregister(serverId, request.Header("X-Server-Secret"));
    // Only a successful departure is logged; a repeated one finds no entry and is answered with
    // 404.
    if (verdict == MasterVerdict::Ok) Log::Info("[Master] {} left.", serverId);
    return VerdictAnswer(verdict);
}

HttpResponse MasterServer::ListRooms(const HttpRequest& request) const {
    JsonValue::Elements rooms;
    for (const MasterServerState& server : _registry.Rooms(request.Query("region"))) rooms.push_back(RoomEntry(server));
    // Taken before the list is moved from, after which its size could no longer be relied on.
    const auto count = rooms.size();
    return Json(200, JsonValue::Object({{"rooms", JsonValue::List(std::move(rooms))}, {"count", count}}));
}

// This query also keeps a client present: each call with a client id renews its place in the
// lobby, and 10 s without one ends it. The id and the nick become keys in the registry, so both
// are checked first.
HttpResponse MasterServer::Statistics(const HttpRequest& request) const {
    const std::string client = request.Query("client");
    if (!IsCleanText(client)) return Error(400, "BAD_CLIENT", "The client id is unusable.");
    const std::string nick = request.Query("nick");
    if (!IsCleanText(nick)) return Error(400, "BAD_NICK", "The nick is unusable.");
    const MasterStatistics statistics = _registry.Statistics(client, nick);
    return Json(200, JsonValue::Object({
                         {"rooms", statistics.Rooms},
                         {"players", statistics.Players()},
                         {"playersInRooms", statistics.PlayersInRooms},
                         {"playersInLobby", statistics.PlayersInLobby},
                     }));
}

// The friend list's names, joined with "/": where each of them is.
HttpResponse MasterServer::Friends(const HttpRequest& request) const {
    const std::string joined = request.Query("names");
    std::vector<std::string> names;
    for (std::string& name : Split(joined, "/")) {
        if (!IsCleanText(name)) return Error(400, "BAD_NAMES", "A name is unusable.");
        // Empty pieces are skipped and do not count towards the limit: "a//b" asks for two names.
        if (!name.empty()) names.push_back(std::move(name));
    }
    if (names.size() > MostFriendsAsked) return Error(400, "BAD_NAMES", "Too many names.");
    JsonValue::Elements friends;
    // Repeated names are not merged; the answer has one entry for each name asked, in the same
    // order.
    for (const MasterFriendStatus& status : _registry.FriendStatuses(names)) {
        friends.push_back(JsonValue::Object({{"name", status.Name},
                                             {"online", status.Online},
                                             {"inRoom", status.InRoom},
                                             {"roomName", TextOrNull(status.RoomName)}}));
    }
    return Json(200, JsonValue::Object({{"friends", JsonValue::List(std::move(friends))}}));
}

// Every text member is checked whatever the mode, so an unusable "gameMode" refuses a "create" as
// well. A missing mode reads as empty and ends in BAD_MODE.
HttpResponse MasterServer::Allocate(const HttpRequest& request) const {
    const auto body = ParseObject(request.Body);
    if (!body) return Error(400, "BAD_BODY", "The body is no JSON object.");
    const auto mode = TextMember(*body, "mode");
    const auto region = TextMember(*body, "region");
    const auto room = TextMember(*body, "roomName");
    const auto gameMode = TextMember(*body, "gameMode");
    if (!mode || !region || !room || !gameMode) return Error(400, "BAD_BODY", "A text member is unusable.");

    MasterAllocation allocation;
    if (*mode == "create") {
        allocation = _registry.AllocateCreate(*region);
    } else if (*mode == "join") {
        allocation = _registry.AllocateJoin(*region, *room);
    } else if (*mode == "quickplay") {
        allocation = _registry.AllocateQuickPlay(*region, *gameMode);
    } else {
        return Error(400, "BAD_MODE", "The mode is create, join or quickplay.");
    }

    using Outcome = MasterAllocation::Outcome;
    // The server in the allocation is filled in only for Outcome::Server; the other outcomes leave
    // it at its defaults.
    switch (allocation.Result) {
        case Outcome::Server:
            // After a "create" the room name is an empty string, as the server was idle when
            // chosen; unlike in the room list, it is not turned into null.
            return Json(200, JsonValue::Object({
                                 {"mode", allocation.Mode},
                                 {"serverId", allocation.Server.ServerId},
                                 {"host", allocation.Server.PublicHost},
                                 {"port", allocation.Server.Port},
                                 {"roomName", allocation.Server.RoomName},
                             }));
        case Outcome::NoRoom: return Error(404, "NO_ROOM", "No room fits.");
        // Nothing is reserved for this caller: it has to ask again, here after 3000 ms, and
        // another "create" may get the new server first.
        case Outcome::Spawning:
            return Json(503, JsonValue::Object({
                                 {"error", "A game server is starting; retry soon."},
                                 {"code", "SPAWNING"},
                                 {"retryAfterMs", MasterRegistry::SpawnRetryAfterMs},
                             }));
        case Outcome::NoCapacity: return Error(503, "NO_CAPACITY", "Every game server is busy.");
    }
    // Reached only by a value outside the enum, as every outcome returns above.
    return Error(500, "INTERNAL", "Unknown allocation.");
}

}  // namespace pelmix::shooter
