// The chat server's connections: which user is on which, and packets in and out. It knows nothing of conversations.
#pragma once

#include "chat/service/wire/packets.h"
#include "platform/async/event.h"
#include "platform/net/peer.h"

#include <unordered_map>

namespace pelmix::chat {

// Belongs to the server's main queue, where the transport's news arrive.
class ChatNetworkServer {
public:
    Event<const PeerPtr&> PeerConnected;
    Event<const std::string&> UserDisconnected;
    // The user logged in on a new connection, and stays online.
    Event<const std::string&> SessionReplaced;
    Event<const PeerPtr&, const Packet&> PacketReceived;

    void OnConnected(const PeerPtr& peer);
    void OnReceived(const PeerPtr& peer, std::string_view frame);
    void OnDisconnected(const PeerPtr& peer);

    // These skip whoever is not online.
    void Send(const PeerPtr& peer, Packet packet);
    void SendToUser(const std::string& userId, Packet packet);
    void SendToUsers(const std::vector<std::string>& userIds, Packet packet);

    // -1 once the connection has ended.
    static int PendingReliableCount(const PeerPtr& peer);

    // Closes the user's earlier connection, if he has one.
    void BindUser(const PeerPtr& peer, const std::string& userId);
    std::optional<std::string> TryGetUserId(const PeerPtr& peer) const;
    bool IsOnline(const std::string& userId) const { return _userToPeer.contains(userId); }
    std::size_t OnlineCount() const { return _userToPeer.size(); }

private:
    std::unordered_map<std::uint64_t, std::string> _peerToUser;
    std::unordered_map<std::string, PeerPtr> _userToPeer;
};

}  // namespace pelmix::chat
