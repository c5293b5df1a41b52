/*
 * Ties users to their connections and carries records to them. Sends find their receivers in
 * `_table` and end in `Deliver` or `DeliverRoomState`, or in `TryDirectSend` for a peer with no
 * logged-in user. Login and disconnect of one user take turns on his `Session` lock, and presence
 * changes on his `Presence` lock. Where both are needed, `Session` is taken first.
 */
#include "server/connections/hub.h"

#include <algorithm>

#include "platform/log/log_helper.h"
#include "protocol/game_types.h"
#include "protocol/notice_records.h"
#include "protocol/room_records.h"

namespace pelmix {

Hub::Hub(HubSettings settings)
    : ForceFree(settings.ForceFree),
      _nameFilter(settings.ForbiddenNames),
      _ownerAccounts(std::move(settings.OwnerAccounts)) {}

bool Hub::RegisterConnection(const ConnectionPtr& connection) {
    if (!connection || !connection->nc) {
        return false;
    }
    // A peer that signs in as somebody else must not leave its first user online and seated.
    if (const ConnectionPtr earlier = _table.Find(*connection->nc); earlier && earlier->userid != connection->userid) {
        // Runs before the lock below is taken, because it takes a `Session` lock itself and both
        // users may share the same one. `PeerGone` leaves the peer connected for its new user.
        AfterDisConnection(connection->nc, DisconnectKind::PeerGone);
    }

    std::lock_guard session(LocksOf(connection->userid).Session);
    const auto [added, replaced] = _table.Add(connection);
    // A repeated login on the same peer replaces the record too, but that peer must not be told to
    // close.
    if (replaced && replaced->nc != connection->nc) {
        SendDatatoClient(
            Net_FriendMsg{.msgType = CloseAppMessageType, .Reciver = replaced->userid, .Sender = OwnerAccount()},
            replaced->nc);
        // Delayed so that the close message can arrive first.
        DisconnectSoon(replaced->nc);
    }
    return added;
}

void Hub::AfterDisConnection(const PeerPtr& peer, DisconnectKind kind) {
    const ConnectionPtr connection = TryGetConnectionByNc(peer);
    if (!connection) {
        return;
    }
    UserLocks& locks = LocksOf(connection->userid);
    std::lock_guard session(locks.Session);
    // Decides who cleans up. Of two calls for the same record only one removes it, and a record
    // already replaced by a newer login is not found, so that user is neither shown offline nor
    // taken out of his room.
    if (!_table.Remove(connection)) {
        return;
    }
    // Each step has its own handler, so a standard exception while telling the friends does not
    // keep the rooms from being cleaned or a logout from disconnecting the peer.
    try {
        std::lock_guard presence(locks.Presence);
        // Announced directly, because `UpdatePlayerStatus` looks the user up in the table, which
        // no longer holds this record.
        AnnouncePresence(*connection, PelmixPlayerStatus::Offline);
    } catch (const std::exception&) {
        LogHelper::LogException("[AfterDisConnection] UpdatePlayerStatus failed", std::current_exception());
    }
    try {
        UserCleaner(connection->userid);
    } catch (const std::exception&) {
        LogHelper::LogException("[AfterDisConnection] UserCleaner failed", std::current_exception());
    }
    if (kind == DisconnectKind::Logout) {
        peer->Disconnect();
    }
}

void Hub::UnregisterConnection(std::string_view userId) {
    if (const ConnectionPtr connection = GetNclist(userId)) _table.Remove(connection);
}

ConnectionPtr Hub::TryGetConnectionByNc(const PeerPtr& peer) const {
    return peer ? _table.Find(*peer) : nullptr;
}

PeerPtr Hub::ncShoter(std::string_view userId) const {
    const ConnectionPtr connection = IsRobotId(userId) ? nullptr : GetNclist(userId);
    return connection ? connection->nc : nullptr;
}

bool Hub::CheckValidateConnection(std::string_view userId, const PeerPtr& peer) const {
    const ConnectionPtr connection = GetNclist(userId);
    // After a login from another peer the old one fails here, although its user is still
    // connected.
    return connection && connection->nc == peer;
}

PelmixPlayerStatus Hub::PresenceOf(std::string_view userId) const {
    const ConnectionPtr connection = GetNclist(userId);
    return connection ? connection->Status() : PelmixPlayerStatus::Offline;
}

std::size_t Hub::GetFriendCount(std::string_view userId) const {
    const ConnectionPtr connection = GetNclist(userId);
    return connection ? connection->FriendCount() : 0;
}

DateTime Hub::GetLastlevel(std::string_view userId, DateTime now) const {
    const ConnectionPtr connection = GetNclist(userId);
    return connection ? connection->LastSetLevel() : now;
}

void Hub::SetLastlevel(std::string_view userId, DateTime now) {
    if (const ConnectionPtr connection = GetNclist(userId)) connection->SetLastSetLevel(now);
}

void Hub::SendDatatoClient(const AnyRecord& msg, const PeerPtr& peer) {
    if (!peer || !peer->IsConnected()) {
        return;
    }
    if (const ConnectionPtr connection = _table.Find(*peer)) {
        // A span of one over the local pointer, which spares a vector; it is valid only until this
        // call returns.
        Deliver(msg, {&connection, 1});
    } else {
        TryDirectSend(msg, peer);
    }
}

void Hub::SendToUser(const AnyRecord& msg, std::string_view userId) {
    if (const ConnectionPtr connection = GetNclist(userId)) {
        Deliver(msg, {&connection, 1});
    }
}

void Hub::SendDatatoClienListString(const AnyRecord& msg, std::span<const std::string> userIds) {
    // Users who are not connected drop out here, and with none left nothing is sent: `Deliver` is
    // promised at least one receiver.
    if (const std::vector<ConnectionPtr> receivers = _table.FindAll(userIds); !receivers.empty()) {
        Deliver(msg, receivers);
    }
}

void Hub::SendRoomState(int type, const RoomRecord& room, const AnyRecord& gameData,
                        std::span<const std::string> userIds, RoomStateCache* cache) {
    // A game sends each player a view of his own, which needs no list of receivers.
    if (userIds.size() == 1) {
        if (const ConnectionPtr receiver = _table.Find(userIds.front())) {
            DeliverRoomState(type, room, gameData, {&receiver, 1}, cache);
        }
    } else if (const std::vector<ConnectionPtr> receivers = _table.FindAll(userIds); !receivers.empty()) {
        DeliverRoomState(type, room, gameData, receivers, cache);
    }
}

void Hub::SendRoomState(int type, const RoomRecord& room, const AnyRecord& gameData, std::string_view userId,
                        HeldConnections& held, RoomStateCache* cache) {
    // While the held connection is still listed, this goes without the table and its lock.
    if (const ConnectionPtr receiver = held.Find(_table, userId)) {
        DeliverRoomState(type, room, gameData, {&receiver, 1}, cache);
    }
}

void Hub::DeliverRoomState(int type, const RoomRecord& room, const AnyRecord& gameData,
                           std::span<const ConnectionPtr> receivers, RoomStateCache*) {
    // This default leaves the cache unused and sends the state as an ordinary record.
    Deliver(Net_RoomOrGameData{.Type = type, .RoomData = room, .GameData = gameData}, receivers);
}

void Hub::SendNotice(const PeerPtr& peer, std::string_view text, float seconds) {
    SendDatatoClient(Net_ServerMessage{.Timer = seconds, .msg = text}, peer);
}

void Hub::SendNotice(std::string_view userId, std::string_view text, float seconds) {
    // A user who is offline or a robot gives a null peer here, which `SendDatatoClient` ignores.
    SendNotice(ncShoter(userId), text, seconds);
}

void Hub::UpdatePlayerStatus(std::string_view userId, PelmixPlayerStatus status) {
    // Held from the change to the end of the announcement. Otherwise two threads could set the
    // status in one order and tell the friends in the other, leaving them with an outdated one.
    std::lock_guard presence(LocksOf(userId).Presence);
    const ConnectionPtr connection = GetNclist(userId);
    // The exchange returns the earlier status, so setting the same one twice announces it once.
    if (connection && connection->ExchangeStatus(status) != status) {
        AnnouncePresence(*connection, status);
    }
}

void Hub::UpdatePlayerStatus(std::span<const std::string> userIds, PelmixPlayerStatus status) {
    for (const std::string& userId : userIds) {
        // Each call takes and releases its own lock, so no two users' locks are held together.
        UpdatePlayerStatus(userId, status);
    }
}

void Hub::AnnouncePresence(const conection& connection, PelmixPlayerStatus status) {
    // The caller holds the `Presence` lock. The friend list is a temporary copy that lives until
    // the send returns.
    SendDatatoClienListString(Net_Status{.TargetProfile = connection.userid, .Status = status},
                              connection.FriendList());
}

std::string_view Hub::OwnerAccount() const {
    // The view stays valid as long as the hub, since the list is const.
    return _ownerAccounts.empty() ? std::string_view() : _ownerAccounts.front();
}

bool Hub::IsAnyOwnerAccount(std::string_view userId) const {
    return std::ranges::find(_ownerAccounts, userId) != _ownerAccounts.end();
}

Hub::UserLocks& Hub::LocksOf(std::string_view userId) {
    // Hashes 2 and 66 both give slot 2, so two users can share their locks. Taking a second user's
    // lock while holding the same kind for a first could therefore lock one mutex twice.
    return _userLocks[std::hash<std::string_view>()(userId) % UserLockCount];
}

}  // namespace pelmix
