// The events that the transport applies itself on this machine: the join information, room members, properties and
// snapshots, and the hand-over of the world's events to the match, with the remote spawns and customizer actions
// that must wait.
#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/net/diagnostics.h"
#include "shooter/net/keys.h"
#include "shooter/net/session.h"
#include "shooter/net/transport.h"

namespace pelmix::shooter {
namespace {

// The "cmd" value of the one kind of player call that OnPlayerRpc holds back when its view is not
// there yet; calls with another value are dropped in that case.
constexpr int32_t CustomizerCommand = 5;

}  // namespace

void zv_LiteNetTransport::ReceiveOnClient(const ShooterMessage& message) {
    // The server stamps what it relays for a client; what only the server says, and the properties and lists that
    // it applies and sends itself, carry no stamp. A stamped copy of one of those is not the server's.
    const EventRule& rule = RuleForEvent(message.Code);
    // Either condition is enough: a code that only the server may send, or one that the server
    // handles itself instead of passing on. For other codes a stamp is expected, and the message
    // goes through with it.
    const bool serversOwn = rule.From == EventSender::Server || rule.Pass == EventPass::Handle;
    if (serversOwn && message.Table->Has(SenderActorKey)) return;
    DeliverLocally(message.Code, *message.Table);
}

// Gives one event to both consumers in a fixed order: the session's Network sees it first, then
// DispatchLocalEvent applies it. Both get the same table, so the first sees the event before the
// room state or the world has changed through the second.
void zv_LiteNetTransport::DeliverLocally(uint8_t code, const PropertyTable& table) {
    _session.Network.DispatchLiteNetEvent(code, &table);
    DispatchLocalEvent(code, table);
}

void zv_LiteNetTransport::DispatchLocalEvent(uint8_t code, const PropertyTable& table) {
    auto& lobby = _session.Lobby;
    auto& state = _session.RoomState;
    // A client outside a room drops gameplay events here, before any case can touch the world or
    // the held-back maps. The server is exempt from this check.
    if (!_isServer && IsGameplayEvent(code) && !lobby.HasJoinedLobbyRoom()) return;
    switch (code) {
        case EventCode::JoinInfo:
            if (!_isServer) OnJoinInfo(table);
            return;
        case EventCode::PlayerJoined: return lobby.OnClientRoomMemberJoined(table);
        case EventCode::PlayerLeft: return lobby.OnClientRoomMemberLeft(table);
        // True lets the spawn be held back; FlushPendingRemoteSpawns passes false when it replays
        // it.
        case EventCode::SpawnEvent: return OnRemoteSpawn(table, true);
        case EventCode::PlayerRpcEvent: return OnPlayerRpc(table);
        case EventCode::RoomPropertiesEvent: return state.ApplyRoomProperties(table);
        case EventCode::PlayerPropertiesEvent: return state.ApplyPlayerProperties(table);
        case EventCode::RoomSnapshotEvent:
            if (!_isServer) OnRoomSnapshot(table);
            return;
        case EventCode::RoomListRefreshEvent: return lobby.ApplyRoomListEvent(table);
        case EventCode::RoomCreatedConfirmEvent:
            if (!_isServer) lobby.HandleRoomCreatedConfirm(table);
            return;
        case EventCode::BotTransformBatchEvent: return OnBotTransformBatch(table);
        case EventCode::ResyncSpawnsRequestEvent: {
            const int32_t target = table.ReadInt32("targetActor", 0);
            // A missing "targetActor" reads as 0 and fails the first test, as does 1, since
            // clients are numbered from 2. A client is also never asked to resend its spawn to
            // itself, and one without a player in the match has nothing to resend.
            if (target > 1 && target != state.LocalActorNumber() && _session.World.HasLocalPlayerInMatch()) {
                _session.World.ResyncLocalSpawnToActor(target);
            }
            return;
        }
        case EventCode::BotFireEvent:
        case EventCode::BotWeaponEvent:
        case EventCode::BotReloadEvent:
        case EventCode::BotGrenadeEvent:
        case EventCode::BotKillCreditEvent:
            // The server skips these bot events, while the two requests below are for the server
            // alone; the longer group after them goes to the world on both sides.
            if (!_isServer) _session.World.OnWorldEvent(code, table);
            return;
        case EventCode::MatchGoalRequestEvent:
        case EventCode::BotResyncRequestEvent:
            if (_isServer) _session.World.OnWorldEvent(code, table);
            return;
        case EventCode::WaitingPlayerReadyEvent:
        case EventCode::WaitingInitialSyncEvent:
        case EventCode::DestroyEvent:
        case EventCode::PlayerSnapshotEvent:
        case EventCode::HealthEvent:
        case EventCode::MatchStateEvent:
        case EventCode::MatchStartTimeEvent:
        case EventCode::BotStatEvent:
        case EventCode::BotStatsSnapshotEvent:
        case EventCode::BotTransformSnapshotEvent:
        case EventCode::BotShooterRpcEvent:
        case EventCode::BotDamageEvent: return _session.World.OnWorldEvent(code, table);
        case EventCode::MatchEndEvent:
            // Lines held for players who never came are of no use to the next match.
            _pendingCustomizerRpcs.clear();
            // The client keeps the result before the world handles the end of the match, so it is
            // already stored whatever that handling resets.
            if (!_isServer) _session.Lobby.KeepSignedResult(table);
            return _session.World.OnWorldEvent(code, table);
        default: return;
    }
}

// Takes the actor number the server assigned and decides which way the client goes on: ignore the
// message, return to the main lobby, or resume its session. The refusals come first, so an ignored
// message leaves the local number and the reconnect token as they were.
void zv_LiteNetTransport::OnJoinInfo(const PropertyTable& table) {
    if (table.ReadTrue(zv_LiteNetLobby::SessionReplacedKey)) return _session.Lobby.MarkSessionReplaced();
    if (!table.Has("actorNumber")) return;
    const int32_t actor = table.ReadInt32("actorNumber", 1);
    const int32_t local = _session.RoomState.LocalActorNumber();
    const bool reconnect = table.ReadTrue("reconnect");
    const bool inMatch = _session.World.HasLocalPlayerInMatch();
    if (!reconnect) {
        if (inMatch && !_session.Lobby.HasJoinedLobbyRoom()) {
            Log::Info("[LiteNetLobby] Ignoring JoinInfo while active in match (local={}, msg={}, reconnect={}).", local,
                      actor, reconnect);
            return;
        }
        // Only a number of 2 or more counts as assigned. With local 3, a plain message for actor 4
        // is ignored and one for 3 goes on; with local 0 any number is accepted. A reconnect
        // message skips this test and may change the number.
        if (local >= 2 && local != actor) {
            Log::Warning("[LiteNetLobby] Ignoring stale JoinInfo actor {}; keeping local actor {}.", actor, local);
            return;
        }
    } else if (actor != local) {
        // Must run before SetLocalActorNumber below, while the room state still holds the previous
        // number.
        _session.World.PrepareActorRestore(actor);
    }
    _session.RoomState.SetLocalActorNumber(actor);
    _session.Lobby.SetReconnectToken(table.ReadString("reconnectToken"));
    zv_LiteNetDiagnostics::LogJoinFlow(
        _session, "JoinInfo", fmt::format("assignedActor={} reconnect={} prevLocalActor={}", actor, reconnect, local));
    const std::string clientId = _session.Lobby.ResolveNetworkClientId();
    if (reconnect) {
        Log::Info("[LiteNetLobby] Reconnected with actor {}. clientId={}", actor, clientId);
    } else {
        Log::Info("[LiteNetLobby] Assigned local actor {} on this client. clientId={}", actor, clientId);
    }
    // A client back in its room after a drop that the server did not restore asks for the room again.
    if (!reconnect && (_session.Lobby.HasJoinedLobbyRoom() || _session.Lobby.IsMatchStarted())) {
        _session.Lobby.ClearReconnectSession();
        _session.Lobby.EndReconnectRestore();
        _session.World.ClearAllViews();
        _session.Lobby.ClearRuntimeSession();
        _session.Lobby.ReturnToMainLobbyUI();
        _session.Lobby.RequestRoomList();
        return;
    }
    // A client with a saved session comes here even if the server did not restore it; the argument
    // tells the lobby which of the two happened.
    if (reconnect || _session.Lobby.HasSavedReconnectSession()) {
        _session.Lobby.OnClientTransportReconnected(reconnect);
        _session.Lobby.StartReconnectSpawnWatchdog();
    }
}

// Hands a spawn to the world, or holds it while the world asks for a player's spawn to wait. Bots
// and props are never held, so they cannot take the one place kept for each owner.
void zv_LiteNetTransport::OnRemoteSpawn(const PropertyTable& table, bool allowDefer) {
    const int32_t owner = table.ReadInt32("actor", 0);
    const bool isBot = table.ReadInt32("bot", 0) != 0;
    const bool isProp = table.ReadInt32("prop", 0) != 0;
    if (allowDefer && !isBot && !isProp && _session.World.ShouldDeferRemoteSpawn(owner)) {
        // An actor has one body at a time, so only his latest spawn waits.
        _pendingRemoteSpawns.insert_or_assign(owner, table);
        return;
    }
    _session.World.OnWorldEvent(EventCode::SpawnEvent, table);
}

void zv_LiteNetTransport::FlushPendingRemoteSpawns() {
    // The map is emptied before the replay, so a spawn that gets held during the loop lands in the
    // fresh map and waits for the next flush.
    auto pending = std::exchange(_pendingRemoteSpawns, {});
    for (const auto& [owner, table] : pending) OnRemoteSpawn(table, false);
}

void zv_LiteNetTransport::ClearPendingRemoteSpawns() {
    _pendingRemoteSpawns.clear();
    // Customizer lines go too, as they wait for views that the discarded spawns would have
    // created.
    _pendingCustomizerRpcs.clear();
}

std::vector<PropertyTable> zv_LiteNetTransport::TakePendingCustomizerActions(int32_t viewId) {
    std::vector<PropertyTable> actions;
    const Duration now = _session.SessionClock.Now();
    // Keys sort by view, then gun, so the smallest possible gun number finds the view's first
    // line, even one stored under -1 for a missing "gunId". For view 7 the loop takes (7, -1) and
    // (7, 2) and stops at (8, 0).
    for (auto held = _pendingCustomizerRpcs.lower_bound({viewId, std::numeric_limits<int32_t>::min()});
         held != _pendingCustomizerRpcs.end() && held->first.first == viewId;) {
        // An expired line is not returned, but it is erased below like the others, so nothing
        // stays held for this view.
        if (now - held->second.Arrived <= PendingCustomizerLife) actions.push_back(std::move(held->second.Table));
        held = _pendingCustomizerRpcs.erase(held);
    }
    return actions;
}

void zv_LiteNetTransport::OnPlayerRpc(const PropertyTable& table) {
    const int32_t viewId = table.ReadInt32("viewId", 0);
    if (!_session.World.HasView(viewId)) {
        if (table.ReadInt32("cmd", -1) != CustomizerCommand) return;
        // Kept only for a player of the room, and only so many, whatever view ids arrive.
        const int32_t owner = viewId / Keys::ViewIdsPerActor;
        // A missing "viewId" reads as 0, which gives owner 0 and is refused here.
        if (owner < 2 || !_session.Lobby.IsActorAdmittedToRoom(owner)) return;
        if (table.ReadString("line").size() > MaxCustomizerLineBytes) return;
        const Duration now = _session.SessionClock.Now();
        // Expired lines are swept before the size is tested, so they do not take places from new
        // ones.
        std::erase_if(_pendingCustomizerRpcs,
                      [&](const auto& entry) { return now - entry.second.Arrived > PendingCustomizerLife; });
        const std::pair key{viewId, table.ReadInt32("gunId", -1)};
        // At the limit of 128 a line for a gun already held still replaces the older one, as the
        // map does not grow; a line for another gun is dropped.
        if (!_pendingCustomizerRpcs.contains(key) && _pendingCustomizerRpcs.size() >= MaxPendingCustomizerActions) {
            return;
        }
        _pendingCustomizerRpcs.insert_or_assign(key, HeldCustomizerAction{table, now});
        return;
    }
    _session.World.OnWorldEvent(EventCode::PlayerRpcEvent, table);
}

// Applies the server's picture of a room. A failed join and a preview end early, before the room
// state is touched. Otherwise the room is entered first, then its clock, players and list entry
// are applied, and only then is it decided whether the client enters a running match or the lobby.
void zv_LiteNetTransport::OnRoomSnapshot(const PropertyTable& table) {
    auto& lobby = _session.Lobby;
    if (table.ReadTrue("joinFailed")) return lobby.HandleJoinRoomFailed(table.ReadString("reason"));
    if (table.ReadTrue("preview")) return lobby.ApplyRoomListEvent(table);
    _session.RoomState.JoinRoomSnapshot(table);
    // A match that runs already: its clock takes the server's time left, as from its start-time event.
    if (const auto remaining = table.ReadFloat("matchRemaining")) {
        PropertyTable time;
        time.Set("remaining", *remaining);
        _session.World.OnWorldEvent(EventCode::MatchStartTimeEvent, time);
    }
    zv_LiteNetDiagnostics::LogRoomProps(_session, "Transport.OnRoomSnapshot", nullptr);
    if (table.Has("players")) _session.RoomState.ApplySerializedPlayers(table.ReadTable("players").get());
    // Unlike the clock above, which takes whatever value was sent, the reconnect time is set only
    // when time is left; 0 leaves the earlier value.
    if (const auto remaining = table.ReadFloat("matchRemaining"); remaining && *remaining > 0) {
        lobby.SetReconnectMatchRemaining(remaining);
    }
    lobby.ApplyRoomListEvent(table);
    if (lobby.IsMatchStarted()) {
        if (_session.World.HasLocalPlayerInMatch()) {
            Log::Info("[LiteNetLobby] Snapshot merged while already in match; skipping reconnect spawn.");
        } else {
            // The pending join is used up here and its result ignored, so a later snapshot cannot
            // take it for a fresh entry into the lobby.
            lobby.ConsumePendingClientJoin();
            lobby.OnRejoinedActiveMatch();
        }
        return;
    }
    // The order of the tests matters: the pending join is consumed only if the client has not
    // joined yet, and without one a snapshot does not trigger the lobby entry.
    if (!lobby.HasJoinedLobbyRoom() && lobby.ConsumePendingClientJoin()) lobby.OnClientJoinedLobby();
}

void zv_LiteNetTransport::OnBotTransformBatch(const PropertyTable& table) {
    if (!table.Has("count")) return;
    // The count is the sender's word; only the entries that are there, and no more than a batch holds, are read.
    const int count = std::clamp(table.ReadInt32("count", 0), 0, MaxBotBatchEntries);
    for (int i = 0; i < count; ++i) {
        // Entries are found by numbered keys, "id0", "id1" and so on; a gap is skipped and the
        // later ones are still read.
        if (table.Has(fmt::format("id{}", i))) _session.World.OnBotBatchEntry(table, i);
    }
}

}  // namespace pelmix::shooter
