/*
 * Keeps a game server listed with the master for as long as it runs. Begin starts RegisterRoutine,
 * which retries until the master gives an id and then starts HeartbeatLoop; a heartbeat answered
 * with 401 or 404 leads through RegisterAgain back to registration. Broadcasts of the room list
 * ask for extra heartbeats between the regular ones. All these tasks run in one scope and share
 * the registered flag, the id and the secret, and Quit stops them before it takes the server off
 * the list.
 */
#include "shooter/net/master_reporter.h"

#include "platform/log/log.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {
namespace {

// These two statuses mean that the master does not accept this id and secret, which only a new
// registration can mend.
constexpr int UnauthorisedStatus = 401;
constexpr int NotFoundStatus = 404;

double Seconds(Duration duration) {
    return std::chrono::duration<double>(duration).count();
}

}  // namespace

// The public host comes from the arguments, else from the configuration, else it is the loopback
// address; Begin may still override it. A maxPlayers of 0 or less becomes the default.
zv_MasterServerReporter::zv_MasterServerReporter(zv_ShooterSession& session, zv_MasterServerClient& client,
                                                 zv_ProductionNetwork& production, zv_ProductionServerArgs args,
                                                 Clock& clock, Executor& executor, int32_t maxPlayers)
    : _session(session),
      _client(client),
      _production(production),
      _args(std::move(args)),
      _clock(clock),
      _maxPlayers(maxPlayers > 0 ? maxPlayers : DefaultMaxPlayers),
      _scope(clock, executor) {
    _publicHost = _args.PublicHost;
    if (_publicHost.empty() && _production.Config()) _publicHost = _production.Config()->defaultPublicHost;
    if (_publicHost.empty()) _publicHost = zv_ProductionNetwork::LoopbackAddress;
    // Broadcasts may come before registration; RequestImmediateHeartbeat ignores them until then.
    _session.Callbacks.RoomListBroadcast.push_back([this] { RequestImmediateHeartbeat(); });
}

// Only stops the tasks. The master is told of the departure by Quit alone.
zv_MasterServerReporter::~zv_MasterServerReporter() {
    _closed = true;
    _scope.Cancel();
}

void zv_MasterServerReporter::Begin(int32_t port, const std::string& hostOverride) {
    _listenPort = port;
    if (!hostOverride.empty()) _publicHost = hostOverride;
    // The arguments are handed over before the URL and the key are read back, because the two
    // checks below depend on them. If either is empty, nothing is registered, and heartbeat
    // requests and Quit then have no effect.
    _production.EnsureRuntime(_args.MasterUrl, _args.MasterKey, _args.Region, _publicHost);
    const std::string url = _production.MasterUrl();
    if (url.empty()) {
        Log::Info("[MasterReporter] No master URL configured. Skipping master registration.");
        return;
    }
    if (_production.ApiKey().empty()) {
        Log::Warning("[MasterReporter] No master key configured (-masterKey or {}). Skipping master registration.",
                     zv_ProductionServerArgs::KeyVariable);
        return;
    }
    Log::Info("[MasterReporter] Registering with master at {} (UDP {}, public {}).", url, port, _publicHost);
    _scope.Spawn(RegisterRoutine());
}

Task<> zv_MasterServerReporter::RegisterRoutine() {
    // One restart of the master must not unlist a server for good: it tries for ever, less often as it fails.
    Duration delay = FirstRetryDelay;
    for (int attempt = 1; !_closed; ++attempt) {
        const MasterRegisterResult result = co_await _client.RegisterGameServer(_publicHost, _listenPort, _maxPlayers);
        // Quit may have come while the request was under way; a late answer must not mark a
        // closing server as registered.
        if (_closed) co_return;
        // A record without an id counts as a failed attempt and is retried like any other.
        if (result.Record && !result.Record->serverId.empty()) {
            _serverId = result.Record->serverId;
            _serverSecret = result.Record->serverSecret;
            const int32_t intervalMs = result.Record->heartbeatIntervalMs;
            const double configured = _production.Config() ? _production.Config()->heartbeatIntervalSeconds : 5.0;
            // The master's interval has priority when it is at least 1 ms: 2500 gives 2.5 s, while
            // 0 falls back to the configured seconds, or to 5 without a configuration.
            _heartbeatInterval = intervalMs >= 1
                                     ? std::chrono::milliseconds(intervalMs)
                                     : std::chrono::duration_cast<Duration>(std::chrono::duration<double>(configured));
            // Set after the id, the secret and the interval, since heartbeats use them once this
            // is true.
            _registered = true;
            Log::Info("[MasterReporter] Registered as {} ({}:{}).", _serverId, _publicHost, _listenPort);
            _scope.Spawn(HeartbeatLoop());
            co_return;
        }
        Log::Warning("[MasterReporter] Registration attempt {} failed: {}. Trying again in {} s.", attempt,
                     result.Error, Seconds(delay));
        co_await Delay(delay);
        // The wait doubles after each failure, so it runs 1, 2, 4 times the first delay until
        // LongestRetryDelay caps it.
        delay = std::min(delay * 2, LongestRetryDelay);
    }
}

// The first beat goes out at once, so the master learns the server's state without waiting for an
// interval. The interval has a lower bound, so a tiny value from the master cannot flood it with
// requests.
Task<> zv_MasterServerReporter::HeartbeatLoop() {
    if (!co_await SendHeartbeatOnce()) co_return RegisterAgain();
    const Duration wait = std::max(ShortestHeartbeatInterval, _heartbeatInterval);
    while (_registered) {
        co_await Delay(wait);
        if (!_registered) co_return;
        if (!co_await SendHeartbeatOnce()) co_return RegisterAgain();
    }
}

// False means only that the master refused the registration. No answer, a 500 and having nothing
// to send all give true, because the next beat may well succeed.
Task<bool> zv_MasterServerReporter::SendHeartbeatOnce() {
    if (!_registered || _serverId.empty()) co_return true;
    // Noted before sending, so the spacing of immediate heartbeats counts from the start of a
    // request and not from its answer.
    _lastHeartbeat = _clock.Now();
    // A copy, because the member may be cleared or replaced while the request is awaited.
    const std::string serverId = _serverId;
    const auto [status, error] = co_await _client.SendHeartbeat(
        serverId, _serverSecret, zv_MasterServerClient::BuildHeartbeatJson(BuildHeartbeat()));
    // An answer that belongs to an earlier registration says nothing of this one.
    if (serverId != _serverId) co_return true;
    co_return status != UnauthorisedStatus&& status != NotFoundStatus;
}

void zv_MasterServerReporter::RegisterAgain() {
    // Several heartbeats can be under way at once; the first refusal clears the flag, and later
    // calls stop here and do not start another routine.
    if (!_registered || _closed) return;
    Log::Warning("[MasterReporter] The master no longer knows {}. Registering again.", _serverId);
    _registered = false;
    _serverId.clear();
    _serverSecret.clear();
    _scope.Spawn(RegisterRoutine());
}

// Sends at once if the last beat is old enough, else waits for the rest of the spacing: after 30%
// of it has passed, 70% remains. The body is built when the beat is sent, so it holds the state of
// that moment.
void zv_MasterServerReporter::RequestImmediateHeartbeat() {
    if (!_registered || _immediatePending) return;
    const Duration since = _clock.Now() - _lastHeartbeat;
    if (since >= ImmediateHeartbeatSpacing) return _scope.Spawn(ImmediateHeartbeat());
    // Changes that come close together share one heartbeat, which reports the last of them.
    _immediatePending = true;
    _scope.After(ImmediateHeartbeatSpacing - since, [this] {
        // Cleared before the beat is sent, so a change that follows can ask for another one.
        _immediatePending = false;
        _scope.Spawn(ImmediateHeartbeat());
    });
}

Task<> zv_MasterServerReporter::ImmediateHeartbeat() {
    if (!co_await SendHeartbeatOnce()) RegisterAgain();
}

void zv_MasterServerReporter::Quit() {
    // Read before the flag is cleared, and it makes a second Quit do nothing. The tasks are
    // cancelled first, then the request blocks this thread for its timeout at most.
    const bool wasRegistered = _registered;
    _closed = true;
    _registered = false;
    _scope.Cancel();
    if (wasRegistered && !_serverId.empty()) {
        _client.UnregisterGameServerBlocking(_serverId, _serverSecret);
        Log::Info("[MasterReporter] Unregistered {}.", _serverId);
    }
}

// A started match outranks the player count. Otherwise, in a room for 8, 7 humans give "waiting"
// and 8 give "full"; a room without humans is "idle", which the lobby's list hides when no players
// are counted.
std::string zv_MasterServerReporter::ResolveStatus() const {
    if (_session.Lobby.IsMatchStarted()) return "in_match";
    const int32_t humans = _session.Lobby.ResolveBroadcastPlayerCount();
    const auto& room = _session.RoomState.CurrentRoom();
    if (room && humans > 0) return humans < room->MaxPlayers ? "waiting" : "full";
    return "idle";
}

MasterHeartbeatBody zv_MasterServerReporter::BuildHeartbeat() const {
    MasterHeartbeatBody body{.status = ResolveStatus(),
                             .playerCount = std::max(0, _session.Lobby.ResolveBroadcastPlayerCount()),
                             .maxPlayers = _maxPlayers,
                             .publicHost = _publicHost};
    const auto& room = _session.RoomState.CurrentRoom();
    // Without a room the name stays empty and the limits keep their defaults.
    if (!room) return body;
    const PropertyTable& properties = *room->CustomProperties;
    body.maxPlayers = room->MaxPlayers;
    body.maxPing = properties.ReadInt32(Keys::MaxPing, 500);
    body.goal = properties.ReadInt32(Keys::RoomGoal, 100);
    body.withBots = ReadRoomBool(properties.Find(Keys::WithBotsKey));
    // An empty room is named only while places are held for players who may reconnect. Otherwise
    // the name stays empty, and the lobby's list skips entries without one.
    if (body.playerCount > 0 || _session.Lobby.HasActorsReservedForReconnect()) body.roomName = room->Name;
    body.sceneName = properties.ReadString(Keys::SceneNameKey);
    body.mapName = properties.ReadString(Keys::CustomSceneName);
    body.gameMode = properties.ReadString(Keys::GameModeKey);
    // Nicks are sent only along with a room name, since friends are to be found in that room;
    // players without a nick are left out.
    if (!body.roomName.empty()) {
        for (const PlayerPtr& player : _session.RoomState.HumanPlayerList()) {
            if (!player->NickName.empty()) body.players.push_back(player->NickName);
        }
    }
    return body;
}

}  // namespace pelmix::shooter
