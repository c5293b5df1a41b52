// The server's side of a player's return: his actor, player and statistics are kept while a match runs, and an
// otherwise empty match is held for a while.
#include "platform/log/log.h"
#include "shooter/net/lobby.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {

bool zv_LiteNetLobby::HandleServerPlayerDisconnect(int32_t actor) {
    if (!IsServerSide() || !IsMatchStarted() || actor < 2) return false;
    // Only a player of the match is worth keeping.
    if (!IsActorAdmittedToRoom(actor)) return false;
    _disconnectedActors.insert(actor);
    Log::Info("[LiteNetLobby] Actor {} disconnected during match; stats reserved for reconnect.", actor);
    return true;
}

void zv_LiteNetLobby::SendReconnectSnapshotToActor(int32_t actor) {
    if (actor > 1 && HasHostedRoom()) _session.RoomState.BroadcastSnapshotToActor(actor);
}

bool zv_LiteNetLobby::TakeResyncAllowance(int32_t sender) {
    // Each answer resends the whole world, or has every owner resend his player, so one a second is all that an
    // actor gets.
    const double now = _session.Now();
    const auto last = _lastWorldResync.find(sender);
    if (last != _lastWorldResync.end() && now - last->second < WorldResyncIntervalSeconds) return false;
    _lastWorldResync[sender] = now;
    return true;
}

void zv_LiteNetLobby::HandleWorldResyncRequest(int32_t sender, int32_t target) {
    // The world goes only to a member: a request cannot have it sent to a connection that never joined.
    if (!IsActorAdmittedToRoom(target) || !IsMatchStarted() || !TakeResyncAllowance(sender)) return;
    _session.World.ResyncWorldSpawnsToActor(target);
}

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
