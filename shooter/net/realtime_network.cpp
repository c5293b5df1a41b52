/*
 * Gives game code one place to send events, receive them and ask about the room, with most answers
 * coming from the session's transport, lobby and room state. Incoming events pass through
 * DispatchNetworkEvent, which handles kill feed and kick events itself and offers the rest to
 * registered callbacks. Its own state is small: the callback list, a chosen nickname and the kick
 * flags.
 */
#include "shooter/net/realtime_network.h"

#include <algorithm>

#include "platform/log/log.h"
#include "shooter/net/frames.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {

// Several callbacks may share a code; they run in the order they were added. The id is what
// RemoveCallback needs, and an unknown id is ignored there.
zv_RealtimeNetwork::CallbackId zv_RealtimeNetwork::AddCallback(uint8_t code, Callback callback) {
    const CallbackId id = _nextId++;
    _callbacks.push_back({id, code, std::move(callback)});
    return id;
}

void zv_RealtimeNetwork::RemoveCallback(CallbackId id) {
    const auto found = std::ranges::find(_callbacks, id, &Registration::Id);
    if (found != _callbacks.end()) _callbacks.erase(found);
}

void zv_RealtimeNetwork::DispatchNetworkEvent(uint8_t code, const PropertyTable& table) {
    // Returns even when KillFeed is unset, so a callback registered for this code is not called
    // from here.
    if (code == EventCode::KillFeedEvent) {
        if (KillFeed) KillFeed(table);
        return;
    }
    if (code == EventCode::KickPlayerEvent) return OnKick();
    // A handler may add or remove others: the list is read afresh at every step.
    for (size_t i = 0; i < _callbacks.size(); ++i) {
        if (_callbacks[i].Code != code) continue;
        // Copied because the handler may change the list while it runs, which could move or
        // destroy the stored function under it.
        const Callback handler = _callbacks[i].Handler;
        handler(table);
    }
}

void zv_RealtimeNetwork::DispatchLiteNetEvent(uint8_t code, const PropertyTable* table) {
    if (table) DispatchNetworkEvent(code, *table);
}

void zv_RealtimeNetwork::SendDataOverNetwork(uint8_t code, const PropertyTable& table) {
    _session.Transport.SendEvent(code, table, Delivery::Reliable);
}

void zv_RealtimeNetwork::SendDataOverNetworkToPlayer(uint8_t code, const PropertyTable& table,
                                                     const PlayerPtr& player) {
    if (player) _session.Transport.SendEventToActor(code, table, player->ActorNumber, Delivery::Reliable);
}

// An active session is enough for the server; a client must also be registered.
bool zv_RealtimeNetwork::IsConnected() const {
    const auto& transport = _session.Transport;
    return transport.IsSessionActive() && (transport.IsServer() || transport.IsClientRegistered());
}

// Wider than InRoom, which does not count a started match by itself.
bool zv_RealtimeNetwork::IsConnectedInRoom() const {
    return _session.Lobby.HasJoinedLobbyRoom() || _session.Lobby.IsMatchStarted();
}

bool zv_RealtimeNetwork::InRoom() const {
    return _session.Lobby.HasJoinedLobbyRoom();
}

bool zv_RealtimeNetwork::IsMasterClient() const {
    return _session.Transport.IsServer();
}

std::shared_ptr<zv_LiteNetRoom> zv_RealtimeNetwork::CurrentRoom() const {
    return _session.RoomState.CurrentRoom();
}

std::vector<PlayerPtr> zv_RealtimeNetwork::PlayerList() const {
    return _session.RoomState.PlayerList();
}

std::vector<PlayerPtr> zv_RealtimeNetwork::PlayerListOthers() const {
    return _session.RoomState.PlayerListOthers();
}

PlayerPtr zv_RealtimeNetwork::LocalPlayer() const {
    _session.RoomState.EnsureLocalPlayer();
    return _session.RoomState.LocalPlayer();
}

PlayerPtr zv_RealtimeNetwork::GetPlayerByActor(int32_t actor) const {
    for (const auto& player : PlayerList()) {
        if (player->ActorNumber == actor) return player;
    }
    return nullptr;
}

// A dedicated server uses its display name whatever else is set. Otherwise the name set here wins,
// then the one from the settings, then "LiteNet Player", and Identity resolves the result.
std::string zv_RealtimeNetwork::NickName() const {
    const std::string& name = _nickName.empty() ? _session.Settings.NickName : _nickName;
    if (_session.Settings.DedicatedServer) return _session.Settings.ServerDisplayName;
    return _session.Identity.ResolveNetworkNickName(name.empty() ? std::string("LiteNet Player") : name);
}

void zv_RealtimeNetwork::SetNickName(const std::string& nickName) {
    _nickName = nickName;
    _session.RoomState.EnsureLocalPlayer();
    // The player gets the resolved name, which can differ from the `nickName` passed in.
    // EnsureLocalPlayer has to come first, as the pointer is used without a check.
    _session.RoomState.LocalPlayer()->NickName = NickName();
}

double zv_RealtimeNetwork::Time() const {
    return _session.Now();
}

int zv_RealtimeNetwork::GetPing() const {
    return _session.Transport.RoundTripMs();
}

TablePtr zv_RealtimeNetwork::GetRoomProperties() const {
    const auto& room = CurrentRoom();
    // Inside a room this is the room's own table, not a copy, so a direct change bypasses
    // SetRoomProperties. Outside one it is a new table that nothing else holds.
    return room ? room->CustomProperties : MakeTable();
}

bool zv_RealtimeNetwork::SetRoomProperties(const PropertyTable& properties) {
    return _session.RoomState.SetRoomProperties(properties, true);
}

bool zv_RealtimeNetwork::SetPlayerProperties(const PlayerPtr& player, const PropertyTable& properties) {
    return _session.RoomState.SetPlayerProperties(player, properties, true);
}

void zv_RealtimeNetwork::LeaveRoom() {
    auto& lobby = _session.Lobby;
    auto& transport = _session.Transport;
    // Both flags are read before ClearSession, because the steps after it still depend on how
    // things stood before leaving.
    const bool started = lobby.IsMatchStarted();
    const bool joined = lobby.HasJoinedLobbyRoom();
    if (transport.IsRunning() && !transport.IsServer() && (joined || started)) {
        // Sent while the session is still whole. The server sends no such event.
        transport.SendEvent(EventCode::LeaveMatchEvent, PropertyTable(), Delivery::Reliable);
    }
    _session.World.ClearAllViews();
    transport.ClearPendingRemoteSpawns();
    lobby.ClearSession();
    // The hooks run after the views and session are cleared and before the lobby screen returns.
    for (const auto& hook : _session.Callbacks.LeftRoom) hook();
    if (started) Log::Info("[LiteNetLobby] Left match, returning to main menu.");
    lobby.ReturnToMainLobbyUI();
    // The room list is requested only when no match had started.
    if (!started) lobby.RequestRoomList();
}

// The same notice and clearing as LeaveRoom, but without the LeftRoom hooks, the return to the
// lobby screen or the room list request.
void zv_RealtimeNetwork::LeaveRoomForBridgeReturn() {
    auto& lobby = _session.Lobby;
    auto& transport = _session.Transport;
    if (transport.IsRunning() && !transport.IsServer() && (lobby.HasJoinedLobbyRoom() || lobby.IsMatchStarted())) {
        transport.SendEvent(EventCode::LeaveMatchEvent, PropertyTable(), Delivery::Reliable);
    }
    _session.World.ClearAllViews();
    transport.ClearPendingRemoteSpawns();
    lobby.ClearSession();
}

void zv_RealtimeNetwork::OnKick() {
    if (!InRoom()) return;
    Log::Info("[LiteNetLobby] Kicked from the room.");
    // Stored before LeaveRoom, so the LeftRoom hooks can already see it; OnKicked runs last, once
    // the room has been left.
    if (Preferences) Preferences->SetString(std::string(KickKey), "1");
    LeaveRoom();
    if (OnKicked) OnKicked();
}

void zv_RealtimeNetwork::OnPingKick() {
    hasPingKick = true;
    Log::Info("[LiteNetLobby] Taken out of the room for a ping above its limit.");
    if (OnKicked) OnKicked();
}

void zv_RealtimeNetwork::OnAFKKick() {
    if (!InRoom()) return;
    // Raised before LeaveRoom so that its hooks can tell an idle kick from an ordinary leave.
    // Outside a room the flag stays as it was.
    hasAFKKick = true;
    Log::Info("[LiteNetLobby] Taken out of the room for standing idle.");
    LeaveRoom();
    if (OnKicked) OnKicked();
}

}  // namespace pelmix::shooter
