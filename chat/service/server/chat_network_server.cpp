/*
 * Keeps two maps in step, connection id to user and user to connection, and raises events as they
 * change. Incoming frames become packets for the subscribers. Outgoing packets are framed once,
 * and their bytes are shared by all receivers. `BindUser` fills both maps and `OnDisconnected`
 * clears them. Nothing here locks, so all calls must come from the one queue.
 */
#include "chat/service/server/chat_network_server.h"

#include "chat/service/server/packet_fitting.h"
#include "chat/service/wire/packet_serializer.h"
#include "platform/log/log.h"

namespace pelmix::chat {
namespace {

void SendToPeers(const std::vector<PeerPtr>& peers, Packet packet) {
    if (peers.empty()) return;
    auto frame = FrameToFit(std::move(packet));
    if (!frame) return Log::Error("[ChatServer] A packet is too long to be sent");
    const SharedBytes bytes = ShareBytes(std::move(*frame));
    for (const PeerPtr& peer : peers) peer->Send(bytes);
}

}  // namespace

void ChatNetworkServer::OnConnected(const PeerPtr& peer) {
    Log::Info("[ChatServer] Peer connected: {}", peer->Id());
    PeerConnected(peer);
}

void ChatNetworkServer::OnReceived(const PeerPtr& peer, std::string_view frame) {
    try {
        // A frame that yields no packet is dropped silently. An exception costs only this frame,
        // not the connection.
        if (const auto packet = PacketSerializer::Unframe(frame)) PacketReceived(peer, *packet);
    } catch (const std::exception& error) {
        Log::Error("[ChatServer] Receive error: {}", error.what());
    }
}

void ChatNetworkServer::OnDisconnected(const PeerPtr& peer) {
    // A connection that never logged in, or that `BindUser` has replaced, has no binding, so its
    // end is not announced. The extracted node still owns the user id after both entries are gone.
    const auto binding = _peerToUser.extract(peer->Id());
    if (binding.empty()) return;
    _userToPeer.erase(binding.mapped());
    UserDisconnected(binding.mapped());
}

void ChatNetworkServer::Send(const PeerPtr& peer, Packet packet) {
    if (peer->IsConnected()) SendToPeers({peer}, std::move(packet));
}

void ChatNetworkServer::SendToUser(const std::string& userId, Packet packet) {
    SendToUsers({userId}, std::move(packet));
}

void ChatNetworkServer::SendToUsers(const std::vector<std::string>& userIds, Packet packet) {
    std::vector<PeerPtr> peers;
    for (const std::string& userId : userIds) {
        // A connection can end before its `OnDisconnected` has run, so being in the map does not
        // prove that it is still open.
        if (const auto online = _userToPeer.find(userId); online != _userToPeer.end() && online->second->IsConnected())
            peers.push_back(online->second);
    }
    SendToPeers(peers, std::move(packet));
}

int ChatNetworkServer::PendingReliableCount(const PeerPtr& peer) {
    return peer->IsConnected() ? static_cast<int>(peer->Backlog()) : -1;
}

void ChatNetworkServer::BindUser(const PeerPtr& peer, const std::string& userId) {
    // A repeated login on the same connection replaces nothing: it neither disconnects nor raises
    // the event.
    if (const auto earlier = _userToPeer.find(userId); earlier != _userToPeer.end() && earlier->second != peer) {
        // Unbound first, so that its closing does not announce the user as gone.
        _peerToUser.erase(earlier->second->Id());
        earlier->second->Disconnect();
        SessionReplaced(userId);
    }
    if (const auto otherUser = TryGetUserId(peer); otherUser && otherUser != userId) _userToPeer.erase(*otherUser);
    _peerToUser[peer->Id()] = userId;
    _userToPeer[userId] = peer;
}

std::optional<std::string> ChatNetworkServer::TryGetUserId(const PeerPtr& peer) const {
    const auto binding = _peerToUser.find(peer->Id());
    return binding == _peerToUser.end() ? std::nullopt : std::optional(binding->second);
}

}  // namespace pelmix::chat
