// The server's side of a player's return: his actor, player and statistics are kept while a match runs, and an
// otherwise empty match is held for a while.
#include "platform/log/log.h"
#include "shooter/net/keys.h"
#include "shooter/net/lobby.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {

// True means that the actor is kept for his return: his admission and his player record stay as
// they are. False means that nothing was reserved, as for a drop before the start or by someone
// not in the room.
bool zv_LiteNetLobby::HandleServerPlayerDisconnect(int32_t actor) {
    if (!IsServerSide() || !IsMatchStarted() || actor < 2) return false;
    // Only a player of the match is worth keeping.
    if (!IsActorAdmittedToRoom(actor)) return false;
    _disconnectedActors.insert(actor);
    Log::Info("[LiteNetLobby] Actor {} disconnected during match; stats reserved for reconnect.", actor);
    // Elimination and demolition count who is alive: a body that nobody plays would hold the round open.
    const auto& room = _session.RoomState.CurrentRoom();
    const GameMode mode = RoomGameMode(room ? room->CustomProperties.get() : nullptr);
    // Only these modes lose the body at once; in the others it is left alone here. The reservation
    // made above holds either way.
    if (mode == GameMode::ELIM || mode == GameMode::SND || mode == GameMode::DM) {
        _session.World.DestroyDisconnectedPlayerBody(actor);
    }
    return true;
}

void zv_LiteNetLobby::SendReconnectSnapshotToActor(int32_t actor) {
    // Without a hosted room there is nothing to describe, and numbers below 2 are not remote
    // players.
    if (actor > 1 && HasHostedRoom()) _session.RoomState.BroadcastSnapshotToActor(actor);
}

bool zv_LiteNetLobby::TakeResyncAllowance(int32_t sender) {
    // Each answer resends the whole world, or has every owner resend his player, so one a second is all that an
    // actor gets.
    const double now = _session.Now();
    const auto last = _lastWorldResync.find(sender);
    // The time is stored only when a request is granted, so refused ones do not lengthen the wait.
    // With an interval of one second, requests at 10.0, 10.5 and 11.1 get yes, no and yes.
    if (last != _lastWorldResync.end() && now - last->second < WorldResyncIntervalSeconds) return false;
    _lastWorldResync[sender] = now;
    return true;
}

// The allowance is counted against the sender, though the world goes to the target. It is asked
// last because asking uses it up: a request refused for another reason costs nothing.
void zv_LiteNetLobby::HandleWorldResyncRequest(int32_t sender, int32_t target) {
    // The world goes only to a member: a request cannot have it sent to a connection that never joined.
    if (!IsActorAdmittedToRoom(target) || !IsMatchStarted() || !TakeResyncAllowance(sender)) return;
    _session.World.ResyncWorldSpawnsToActor(target);
}

// Ends the hold that TryClearEmptyHostedRoom began. One connected client is enough to cancel it;
// if all drop again later, a new full period is armed.
void zv_LiteNetLobby::TickReconnectGrace() {
    if (_reconnectGraceDeadline < 0) return;
    if (!IsServerSide() || _session.Transport.GetConnectedHumanClientCount() > 0) {
        _reconnectGraceDeadline = -1;
        return;
    }
    if (_session.Now() < _reconnectGraceDeadline) return;
    _reconnectGraceDeadline = -1;
    Log::Info("[LiteNetLobby] Reconnect grace expired — resetting hosted match.");
    ResetHostedMatch("reconnect grace expired");
}

}  // namespace pelmix::shooter

namespace pelmix::shooter {

// The client's saved session.

void zv_LiteNetLobby::SaveReconnectSession() {
    // The server has no session to return to, and a client that is neither in a room nor in a
    // match has nothing worth saving.
    if (_session.Transport.IsServer() || (!_joinedLobbyRoom && !IsMatchStarted())) return;
    const std::string& address = _session.Transport.ConnectAddress();
    // With no address known, an endpoint saved earlier is left as it was.
    if (address.empty()) return;
    _session.World.SaveReconnectEndpoint(ReconnectEndpoint{address, _session.Transport.ConnectPort(), _reconnectToken});
}

bool zv_LiteNetLobby::HasSavedReconnectSession() const {
    return _session.World.SavedReconnectEndpoint().has_value();
}

// Fills the gaps in a copy, so the stored endpoint is not changed. A missing address comes from
// the current connection, or else is the local machine; a port of 0 becomes the current port, or
// else the default.
std::optional<ReconnectEndpoint> zv_LiteNetLobby::TryGetReconnectEndpoint() const {
    auto saved = _session.World.SavedReconnectEndpoint();
    if (!saved) return std::nullopt;
    if (saved->Address.empty()) {
        saved->Address = _session.Transport.ConnectAddress().empty() ? std::string("127.0.0.1")
                                                                     : _session.Transport.ConnectAddress();
    }
    if (saved->Port == 0) {
        saved->Port =
            _session.Transport.ConnectPort() ? _session.Transport.ConnectPort() : zv_LiteNetTransport::DefaultPort;
    }
    return saved;
}

void zv_LiteNetLobby::ClearSession() {
    ClearRuntimeSession();
    // A server keeps the saved endpoint, since only a client's session is stored there.
    if (!_session.Transport.IsServer()) ClearReconnectSession();
    EndReconnectRestore();
}

void zv_LiteNetLobby::ClearReconnectSession() {
    _session.World.SaveReconnectEndpoint(std::nullopt);
}

void zv_LiteNetLobby::BeginReconnectRestore() {
    _restoringReconnectSession = true;
    // A restore begun anew may spawn again. Without this, a flag left from an earlier return would
    // make SpawnRestoredLocalPlayer leave at once.
    _reconnectSpawnHandled = false;
}

void zv_LiteNetLobby::EndReconnectRestore() {
    _restoringReconnectSession = false;
    // The remaining match time goes with the restore, so this must run after
    // RefreshReconnectMatchState has used it.
    _reconnectMatchRemaining.reset();
}

bool zv_LiteNetLobby::ShouldPreserveReconnectStats() const {
    // A saved endpoint counts by itself, which covers the time between the loss of the connection
    // and the start of the restore.
    return _restoringReconnectSession || HasSavedReconnectSession();
}

// True says only that an attempt was begun, not that the server answered. The pending join is
// marked before the connection is opened.
bool zv_LiteNetLobby::ConnectToSavedSession() {
    const auto endpoint = TryGetReconnectEndpoint();
    if (!endpoint) return false;
    Log::Info("[LiteNetLobby] A saved session leads back to {}:{}.", endpoint->Address, endpoint->Port);
    _pendingClientJoin = true;
    _session.Transport.Connect(endpoint->Address, endpoint->Port);
    return true;
}

void zv_LiteNetLobby::OnApplicationPauseOrQuit() {
    // Narrower than SaveReconnectSession itself, which would also save a room whose match has not
    // begun.
    if (IsMatchStarted()) SaveReconnectSession();
}

// Losing the server and getting it back.

void zv_LiteNetLobby::OnClientTransportDisconnected() {
    if (_session.Transport.IsServer() || (!IsMatchStarted() && !_joinedLobbyRoom)) return;
    // Saved before the reconnect begins, while the transport still holds the address and port of
    // the lost connection.
    SaveReconnectSession();
    _session.Transport.BeginClientReconnect();
}

void zv_LiteNetLobby::OnClientTransportReconnected(bool snapshotAlreadySent) {
    if (_session.Transport.IsServer() || !HasSavedReconnectSession()) return;
    BeginReconnectRestore();
    // In this case the restore stays open and the endpoint stays saved. Both are closed in
    // SpawnRestoredLocalPlayer, once the player has his body.
    if (snapshotAlreadySent) {
        Log::Info("[LiteNetLobby] Transport reconnected; server snapshot already received.");
        return;
    }
    Log::Info("[LiteNetLobby] Transport reconnected; requesting room snapshot to restore session.");
    RequestRoomSnapshot();
    // The server gave a new actor: it keeps the old one for nobody without its token, so the saved session leads
    // nowhere now, and would bring every later start back here.
    ClearReconnectSession();
    EndReconnectRestore();
}

void zv_LiteNetLobby::OnReconnectGaveUp() {
    Log::Error("[LiteNetLobby] The server did not come back; {}.", ReconnectFailedReason);
    AbandonSession(ReconnectFailedReason);
}

void zv_LiteNetLobby::AbandonSession(std::string_view reason) {
    // The transport stops before ClearRuntimeSession runs, because that method asks whether the
    // client is still connected when it chooses the local actor number.
    _session.Transport.Stop();
    ClearReconnectSession();
    SetReconnectToken({});
    EndReconnectRestore();
    _reconnectSpawnChecksLeft = 0;
    _session.Transport.ClearPendingRemoteSpawns();
    _session.World.ClearAllViews();
    ClearRuntimeSession();
    ReturnToMainLobbyUI();
    // The listeners are told last, when the session is already cleared and the lobby is back, so
    // they do not see a half-closed state.
    for (const auto& hook : _session.Callbacks.ConnectionFailed) hook(std::string(reason));
}

// The return into the running match.

void zv_LiteNetLobby::OnRejoinedActiveMatch() {
    const int64_t frame = _session.FrameCount();
    // Several notices can arrive in one frame; only the first is acted on, so the map is not
    // loaded twice for them. ForceReconnectSpawn sets the mark to -1 to get past this.
    if (_lastRejoinHandledFrame == frame) return;
    _lastRejoinHandledFrame = frame;
    const auto& room = _session.RoomState.CurrentRoom();
    const std::string scene = room ? room->CustomProperties->ReadString(Keys::SceneNameKey) : std::string();
    if (scene.empty()) return;
    BeginReconnectRestore();
    MarkJoinedLobbyRoom();
    // In another scene the map has to load first, and the restore flag set above stays on
    // meanwhile. In the right scene the player can be spawned straight away.
    if (_session.World.ActiveSceneName() != scene) {
        // The scene's match manager spawns the player once it is there.
        LoadMapFromCurrentRoom();
        return;
    }
    SpawnRestoredLocalPlayer();
}

void zv_LiteNetLobby::SpawnRestoredLocalPlayer() {
    auto& world = _session.World;
    // Without a match manager this returns with nothing marked as handled, so a later call can
    // still do the work.
    if (_reconnectSpawnHandled || !world.HasMatchManager()) return;
    // The player already has a body, so the restore is only closed; spawning here would give him a
    // second one.
    if (world.HasLocalPlayerInMatch()) {
        _reconnectSpawnHandled = true;
        ClearReconnectSession();
        EndReconnectRestore();
        return;
    }
    const PlayerPtr& local = _session.RoomState.LocalPlayer();
    int32_t team = local ? TeamNumberOf(*local->CustomProperties) : 0;
    const int32_t kills = local ? local->CustomProperties->ReadInt32(Keys::KillsKey, 0) : 0;
    const int32_t score = local ? local->CustomProperties->ReadInt32(Keys::ScoreKey, 0) : 0;
    Log::Info("[LiteNetLobby] Rejoined active match as actor {} team={} (kills={}, score={}).",
              _session.RoomState.LocalActorNumber(), team, kills, score);
    const auto& room = _session.RoomState.CurrentRoom();
    // One-team modes have no side to choose, so a missing team becomes 3 and is published as
    // "All". In other modes a missing team stays 0 and ends the attempt below.
    if (team == 0 && room && IsOneTeamRoomMode(RoomGameMode(room->CustomProperties.get()))) {
        team = 3;
        PropertyTable all;
        all.Set(std::string(Keys::TeamKey), std::string("All"));
        _session.RoomState.SetPlayerProperties(local, all, true);
    }
    if (team == 0) {
        Log::Warning("[LiteNetLobby] Reconnect restore missing team; waiting for snapshot player props.");
        // The handled flag and the saved endpoint are left as they are, so the watchdog can try
        // again when the player's properties have arrived.
        return;
    }
    world.SpawnLocalPlayer(team);
    _reconnectSpawnHandled = true;
    // This order matters: the scores and the remaining time are applied first, because
    // EndReconnectRestore then drops the time.
    RefreshReconnectMatchState();
    ClearReconnectSession();
    EndReconnectRestore();
}

void zv_LiteNetLobby::RefreshReconnectMatchState() {
    const auto& room = _session.RoomState.CurrentRoom();
    if (room) {
        const int32_t team1 = room->CustomProperties->ReadInt32(Keys::Team1Score, 0);
        const int32_t team2 = room->CustomProperties->ReadInt32(Keys::Team2Score, 0);
        PropertyTable scores;
        scores.Set(std::string(Keys::Team1Score), team1);
        scores.Set(std::string(Keys::Team2Score), team2);
        // The scores are sent through the ordinary property hooks, so listeners take them as they
        // would any update. A score the room does not have is given as 0.
        for (const auto& hook : _session.Callbacks.RoomPropertiesUpdate) hook(scores);
        _session.World.ApplyRestoredMatchState(team1, team2, _reconnectMatchRemaining);
    }
    // Remote spawns that were held back are released even when there is no room to read scores
    // from.
    _session.Transport.FlushPendingRemoteSpawns();
}

void zv_LiteNetLobby::ForceReconnectSpawn() {
    const auto& room = _session.RoomState.CurrentRoom();
    const bool hasScene = room && !room->CustomProperties->ReadString(Keys::SceneNameKey).empty();
    const PlayerPtr& local = _session.RoomState.LocalPlayer();
    Log::Warning(
        "[LiteNetLobby] Reconnect watchdog: forcing rejoin spawn. actor={} matchStarted={} roomNull={} "
        "hasSceneKey={} joinedLobbyRoom={} team={} spawnHandled={} localPlayer={}",
        _session.RoomState.LocalActorNumber(), IsMatchStarted(), room == nullptr, hasScene, _joinedLobbyRoom,
        local ? TeamNumberOf(*local->CustomProperties) : 0, _reconnectSpawnHandled,
        _session.World.HasLocalPlayerInMatch());
    BeginReconnectRestore();
    MarkJoinedLobbyRoom();
    // OnRejoinedActiveMatch may already have run in this frame, and would then return without
    // doing anything.
    _lastRejoinHandledFrame = -1;
    if (IsMatchStarted() && hasScene) OnRejoinedActiveMatch();
    // Also covers a room without a started match or a scene name. If the call above has just
    // spawned the player, _reconnectSpawnHandled stops a second spawn.
    if (_session.World.HasMatchManager() && !_session.World.HasLocalPlayerInMatch()) SpawnRestoredLocalPlayer();
}

void zv_LiteNetLobby::RequestWorldSpawnResync() {
    // Only a client with an actor number of its own can ask, since the request names that number
    // as the target to which the world is sent.
    if (_session.Settings.DedicatedServer || _session.Transport.IsServer() || !_session.Transport.IsSessionActive() ||
        _session.RoomState.LocalActorNumber() < 2) {
        return;
    }
    PropertyTable table;
    table.Set("targetActor", _session.RoomState.LocalActorNumber());
    table.Set("world", true);
    _session.Transport.SendEvent(EventCode::ResyncSpawnsRequestEvent, table);
}

void zv_LiteNetLobby::StartReconnectSpawnWatchdog() {
    // Two checks are allowed. The second is timed from when the first one ran, not from the start.
    _reconnectSpawnChecksLeft = 2;
    _nextReconnectSpawnCheck = _session.Now() + ReconnectSpawnFirstCheckSeconds;
}

void zv_LiteNetLobby::TickClient() {
    // Stopped here, outside the poll that brought the notice.
    if (std::exchange(_sessionReplaced, false)) return OnSessionReplaced();
    SendHeldJoin();
    const double now = _session.Now();
    // Evaluated afresh at each use, so a body made by the first watchdog in this tick is seen by
    // the second.
    const auto stillWanted = [&] {
        return _session.Transport.IsClientConnected() && _session.World.HasMatchManager() &&
               !_session.World.HasLocalPlayerInMatch();
    };
    if (_reconnectSpawnChecksLeft > 0 && now >= _nextReconnectSpawnCheck) {
        --_reconnectSpawnChecksLeft;
        _nextReconnectSpawnCheck = now + ReconnectSpawnSecondCheckSeconds;
        if (stillWanted()) {
            ForceReconnectSpawn();
        } else {
            // The player has his body or the connection is gone, so the remaining check is
            // cancelled.
            _reconnectSpawnChecksLeft = 0;
        }
    }
    // A player coming back who is still without his body after several seconds of a started match gets it.
    if (now < _nextLateJoinCheck) return;
    // From here on the code runs at most once a second, so the counter below counts checks and not
    // frames.
    _nextLateJoinCheck = now + 1;
    if (!IsMatchStarted() || !ShouldPreserveReconnectStats() || !stillWanted()) {
        _lateJoinChecks = 0;
        return;
    }
    // The checks must fail in a row: one that finds the body, or no match running, puts the count
    // back to 0. With a limit of 4, the fourth failure in a row forces the spawn, and the count
    // then starts again.
    if (++_lateJoinChecks < LateJoinWatchdogChecks) return;
    _lateJoinChecks = 0;
    ForceReconnectSpawn();
}

}  // namespace pelmix::shooter
