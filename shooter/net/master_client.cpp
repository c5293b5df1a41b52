/*
 * Turns the shooter's calls to the master server into HTTP requests, and the JSON answers into
 * plain records. A request takes the address, region and key from the production state at the
 * moment it is made, goes out through the IMasterHttp that the client was given, and has its
 * outcome reported as an error text in the result. The client remembers nothing between requests:
 * a game server must hand the id and secret from RegisterGameServer back to the heartbeat and
 * unregister calls. Building and parsing of bodies is kept in static functions that need no
 * connection.
 */
#include "shooter/net/master_client.h"

#include "platform/async/wait.h"
#include "platform/http/http_client.h"
#include "platform/json/json.h"
#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/text/encoding.h"

namespace pelmix::shooter {
namespace {

// The first status that counts as a failure. Anything from 1 to 399 passes as success, so a 302
// that reaches FailureOf is treated like a 200.
constexpr int FirstFailingStatus = 400;

// Gives a value only for text that parses and whose top level is an object. Empty text, malformed
// text and valid JSON of another kind, such as `[1]`, all end as nullopt, so callers need one
// check before they look up fields.
std::optional<JsonValue> ParseObject(std::string_view text) {
    if (text.empty()) return std::nullopt;
    try {
        JsonValue json = JsonValue::Parse(text);
        if (json.IsObject()) return json;
    } catch (const JsonError&) {
    }
    return std::nullopt;
}

// Zero is the fallback given to AsInt, and it matches the defaults of the integer fields in the
// response records.
int32_t IntOf(const JsonValue& json, std::string_view name) {
    return static_cast<int32_t>(json[name].AsInt(0));
}

// Copies the fields as the master sent them, with no range checks. Zero limits and empty names get
// their defaults later, in zv_MasterServerRoomAdapter::ToRoomInfo.
MasterRoomEntry RoomOf(const JsonValue& json) {
    return {
        .serverId = json["serverId"].AsString(),
        .host = json["host"].AsString(),
        .port = IntOf(json, "port"),
        .region = json["region"].AsString(),
        .roomName = json["roomName"].AsString(),
        .mapName = json["mapName"].AsString(),
        .sceneName = json["sceneName"].AsString(),
        .gameMode = json["gameMode"].AsString(),
        .playerCount = IntOf(json, "playerCount"),
        .maxPlayers = IntOf(json, "maxPlayers"),
        .status = json["status"].AsString(),
        .withBots = json["withBots"].AsBool(),
        .maxPing = IntOf(json, "maxPing"),
        .goal = IntOf(json, "goal"),
        .isOpen = json["isOpen"].AsBool(),
    };
}

JsonValue TextOrNull(const std::string& text) {
    return text.empty() ? JsonValue(nullptr) : JsonValue(text);
}

}  // namespace

// The request is moved into the closure because the work runs on the worker executor, apart from
// the caller's stack. Taking it by value also keeps it alive in the coroutine frame until then.
Task<HttpResponse> zv_WorkerMasterHttp::Send(HttpRequest request, Duration timeout) {
    co_return co_await RunOn(_worker,
                             [request = std::move(request), timeout] { return SendHttpRequest(request, timeout); });
}

// Runs the request on the calling thread and does not touch the worker executor, so it needs no
// task to be resumed. The caller is held until an answer or the timeout.
HttpResponse zv_WorkerMasterHttp::SendBlocking(HttpRequest request, Duration timeout) {
    return SendHttpRequest(request, timeout);
}

// Checks status 0 first, since it is below the failing limit and would otherwise pass as success.
// There the body is the reason, with "No answer" when it is empty. From 400 up the text holds just
// the status, for example "HTTP/1.1 503"; a caller that wants details from the body must parse it
// itself, as Allocate does.
std::optional<std::string> zv_MasterServerClient::FailureOf(const HttpResponse& response) {
    if (response.Status == 0) return response.Body.empty() ? "No answer" : response.Body;
    if (response.Status >= FirstFailingStatus) return fmt::format("HTTP/1.1 {}", response.Status);
    return std::nullopt;
}

// Mode and region are always written, while an empty room name or game mode leaves its key out
// altogether. AllocateCreate thus sends two keys, and AllocateJoin("Alpha") sends those two and
// roomName.
std::string zv_MasterServerClient::BuildAllocateJson(std::string_view mode, std::string_view region,
                                                     std::string_view roomName, std::string_view gameMode) {
    JsonValue body = JsonValue::Object({{"mode", mode}, {"region", region}});
    if (!roomName.empty()) body.Set("roomName", roomName);
    if (!gameMode.empty()) body.Set("gameMode", gameMode);
    return body.ToString();
}

std::string zv_MasterServerClient::BuildRegisterJson(std::string_view publicHost, int32_t port, std::string_view region,
                                                     int32_t maxPlayers) {
    return JsonValue::Object(
               {{"publicHost", publicHost}, {"port", port}, {"region", region}, {"maxPlayers", maxPlayers}})
        .ToString();
}

// The four texts about the room go through TextOrNull, so their keys stay present with null when
// there is nothing to say. Status and publicHost are written as they stand.
std::string zv_MasterServerClient::BuildHeartbeatJson(const MasterHeartbeatBody& body) {
    return JsonValue::Object(
               {
                   {"status", body.status},
                   {"playerCount", std::max(0, body.playerCount)},
                   {"maxPlayers", body.maxPlayers},
                   {"maxPing", body.maxPing},
                   {"goal", body.goal},
                   {"withBots", body.withBots},
                   {"roomName", TextOrNull(body.roomName)},
                   {"sceneName", TextOrNull(body.sceneName)},
                   {"mapName", TextOrNull(body.mapName)},
                   {"gameMode", TextOrNull(body.gameMode)},
                   {"publicHost", body.publicHost},
                   {"players", JsonValue::List(JsonValue::Elements(body.players.begin(), body.players.end()))},
               })
        .ToString();
}

// Nullopt means that the text was no JSON object. An object with unexpected content still gives a
// record, so a caller must look at host, port and error before using it.
std::optional<MasterAllocateResponse> zv_MasterServerClient::ParseAllocate(std::string_view text) {
    const auto json = ParseObject(text);
    if (!json) return std::nullopt;
    return MasterAllocateResponse{
        .mode = (*json)["mode"].AsString(),
        .serverId = (*json)["serverId"].AsString(),
        .host = (*json)["host"].AsString(),
        .port = IntOf(*json, "port"),
        .roomName = (*json)["roomName"].AsString(),
        .error = (*json)["error"].AsString(),
        .code = (*json)["code"].AsString(),
        .retryAfterMs = IntOf(*json, "retryAfterMs"),
    };
}

// Gives an empty list both when there are no rooms and when the answer has no list under "rooms".
// Elements that are not objects are skipped, and the others keep the master's order, which the
// room directory later relies on.
std::vector<MasterRoomEntry> zv_MasterServerClient::ParseRooms(std::string_view text) {
    std::vector<MasterRoomEntry> rooms;
    const auto json = ParseObject(text);
    if (!json || !(*json)["rooms"].IsList()) return rooms;
    for (const JsonValue& room : (*json)["rooms"].AsList()) {
        if (room.IsObject()) rooms.push_back(RoomOf(room));
    }
    return rooms;
}

// A record here does not yet prove a registration: the reporter also requires a non-empty serverId
// before it accepts one.
std::optional<MasterRegisterResponse> zv_MasterServerClient::ParseRegister(std::string_view text) {
    const auto json = ParseObject(text);
    if (!json) return std::nullopt;
    return MasterRegisterResponse{
        .serverId = (*json)["serverId"].AsString(),
        .serverSecret = (*json)["serverSecret"].AsString(),
        .heartbeatIntervalMs = IntOf(*json, "heartbeatIntervalMs"),
        .region = (*json)["region"].AsString(),
    };
}

// The texts come by value because the coroutine outlives the call that starts it; references to a
// caller's temporaries would dangle after the first suspension.
Task<MasterAllocateResult> zv_MasterServerClient::Allocate(std::string mode, std::string roomName,
                                                           std::string gameMode) {
    const HttpResponse response =
        co_await _http.Send({.Method = "POST",
                             .Url = _production.MasterUrl() + "/api/v1/matchmaking/allocate",
                             .Headers = {{"Content-Type", "application/json"}},
                             .Body = BuildAllocateJson(mode, _production.Region(), roomName, gameMode)},
                            AllocateTimeout);
    // Parsed before the status is judged, because a refusal may carry a JSON body whose code and
    // retryAfterMs the caller needs.
    MasterAllocateResult result{.Record = ParseAllocate(response.Body)};
    if (const auto failure = FailureOf(response)) {
        // A failure always leaves a record with an error. The master's own text wins over the
        // status text: a 503 whose body holds a code but no error keeps the code and gets
        // "HTTP/1.1 503". On a status below 400 with an unreadable body, Failed stays false and
        // Record is empty, so callers test both.
        if (!result.Record) result.Record.emplace();
        if (result.Record->error.empty()) result.Record->error = *failure;
        result.Error = result.Record->error;
        result.Failed = true;
    }
    co_return result;
}

Task<MasterRoomsResult> zv_MasterServerClient::FetchRooms() {
    const HttpResponse response = co_await _http.Send(
        {.Url = _production.MasterUrl() + "/api/v1/rooms?region=" + PercentEncode(_production.Region())},
        RoomListTimeout);
    // Only the status decides Failed. An answer below 400 that ParseRooms cannot read comes back
    // as a successful, empty list.
    if (const auto failure = FailureOf(response)) co_return MasterRoomsResult{.Error = *failure, .Failed = true};
    co_return MasterRoomsResult{.Rooms = ParseRooms(response.Body)};
}

Task<MasterStatisticsResult> zv_MasterServerClient::FetchStatistics(std::string clientId, std::string nick) {
    std::string url = _production.MasterUrl() + "/api/v1/stats?client=" + PercentEncode(clientId);
    // Without a nick the parameter is left out, not sent empty.
    if (!nick.empty()) url += "&nick=" + PercentEncode(nick);
    const HttpResponse response = co_await _http.Send({.Url = std::move(url)}, StatisticsTimeout);
    if (const auto failure = FailureOf(response)) co_return MasterStatisticsResult{.Error = *failure, .Failed = true};
    const auto json = ParseObject(response.Body);
    // Unlike the room list, an unreadable answer is a failure here, since four zeros would look
    // like real statistics.
    if (!json) co_return MasterStatisticsResult{.Error = "The statistics are no JSON object.", .Failed = true};
    co_return MasterStatisticsResult{.Rooms = IntOf(*json, "rooms"),
                                     .Players = IntOf(*json, "players"),
                                     .PlayersInRooms = IntOf(*json, "playersInRooms"),
                                     .PlayersInLobby = IntOf(*json, "playersInLobby")};
}

Task<MasterFriendsResult> zv_MasterServerClient::FetchFriends(std::vector<std::string> names) {
    std::string joined;
    // The separator is put in front of each name once something has been joined, so "Ann" and
    // "Bob" become "Ann/Bob" with no slash at the end. The joined text is then encoded as one
    // parameter.
    for (const std::string& name : names) joined += (joined.empty() ? "" : "/") + name;
    const HttpResponse response = co_await _http.Send(
        {.Url = _production.MasterUrl() + "/api/v1/friends?names=" + PercentEncode(joined)}, StatisticsTimeout);
    if (const auto failure = FailureOf(response)) co_return MasterFriendsResult{.Error = *failure, .Failed = true};
    const auto json = ParseObject(response.Body);
    if (!json || !(*json)["friends"].IsList()) {
        co_return MasterFriendsResult{.Error = "The friends are no JSON list.", .Failed = true};
    }
    MasterFriendsResult result;
    for (const JsonValue& row : (*json)["friends"].AsList()) {
        // A row without a text name cannot be matched to a friend, so it is dropped and the other
        // rows are kept.
        if (!row.IsObject() || !row["name"].IsString()) continue;
        result.Friends.push_back({.Name = row["name"].AsString(),
                                  .Online = row["online"].AsBool(false),
                                  .InRoom = row["inRoom"].AsBool(false),
                                  .RoomName = row["roomName"].IsString() ? row["roomName"].AsString() : ""});
    }
    co_return result;
}

Task<MasterRegionsResult> zv_MasterServerClient::FetchRegions() {
    const HttpResponse response =
        co_await _http.Send({.Url = _production.MasterUrl() + "/api/v1/regions"}, StatisticsTimeout);
    if (const auto failure = FailureOf(response)) co_return MasterRegionsResult{.Error = *failure, .Failed = true};
    // An unreadable body is no failure here: Codes stays empty and Failed false. Entries without a
    // text code are skipped.
    MasterRegionsResult result;
    const auto json = ParseObject(response.Body);
    if (json && (*json)["regions"].IsList()) {
        for (const JsonValue& region : (*json)["regions"].AsList()) {
            if (region.IsObject() && region["code"].IsString()) result.Codes.push_back(region["code"].AsString());
        }
    }
    co_return result;
}

// Registration is authorised by the shared API key; the later calls for this server use the secret
// that the answer brings. The result has no Failed flag, so success is judged by Record.
Task<MasterRegisterResult> zv_MasterServerClient::RegisterGameServer(std::string publicHost, int32_t port,
                                                                     int32_t maxPlayers) {
    const HttpResponse response =
        co_await _http.Send({.Method = "POST",
                             .Url = _production.MasterUrl() + "/api/v1/servers/register",
                             .Headers = {{"Content-Type", "application/json"}, {"X-API-Key", _production.ApiKey()}},
                             .Body = BuildRegisterJson(publicHost, port, _production.Region(), maxPlayers)},
                            RegisterTimeout);
    if (const auto failure = FailureOf(response)) co_return MasterRegisterResult{.Error = *failure};
    co_return MasterRegisterResult{.Record = ParseRegister(response.Body)};
}

// Hands back the raw status beside the text because the reporter must tell 401 and 404, which end
// the registration, from other failures, after which it simply beats on.
Task<std::pair<int, std::string>> zv_MasterServerClient::SendHeartbeat(std::string serverId, std::string serverSecret,
                                                                       std::string jsonBody) {
    const HttpResponse response = co_await _http.Send(
        {.Method = "POST",
         .Url = _production.MasterUrl() + "/api/v1/servers/" + PercentEncode(serverId) + "/heartbeat",
         .Headers = {{"Content-Type", "application/json"}, {"X-Server-Secret", serverSecret}},
         .Body = std::move(jsonBody)},
        HeartbeatTimeout);
    co_return std::pair(response.Status, FailureOf(response).value_or(""));
}

// The answer is dropped, so a caller learns nothing of a failure.
Task<> zv_MasterServerClient::UnregisterGameServer(std::string serverId, std::string serverSecret) {
    co_await _http.Send({.Method = "DELETE",
                         .Url = _production.MasterUrl() + "/api/v1/servers/" + PercentEncode(serverId),
                         .Headers = {{"X-Server-Secret", serverSecret}}},
                        UnregisterTimeout);
}

void zv_MasterServerClient::UnregisterGameServerBlocking(const std::string& serverId, const std::string& serverSecret) {
    // Without both the id and the secret there is no registration to remove, and an empty id would
    // give a URL that names no server.
    if (serverId.empty() || serverSecret.empty()) return;
    const HttpResponse response =
        _http.SendBlocking({.Method = "DELETE",
                            .Url = _production.MasterUrl() + "/api/v1/servers/" + PercentEncode(serverId),
                            .Headers = {{"X-Server-Secret", serverSecret}}},
                           BlockingUnregisterTimeout);
    // The program is quitting, so a failure is only logged and not tried again.
    if (const auto failure = FailureOf(response)) Log::Warning("[MasterReporter] Unregister failed: {}", *failure);
}

}  // namespace pelmix::shooter
