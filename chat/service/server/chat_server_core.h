// The chat server's logic: logins, the sender check, presence, and handing each packet to the unit that serves it.
#pragma once

#include "chat/service/server/avatar_cache.h"
#include "chat/service/server/group_chats.h"
#include "chat/service/server/lobby_channels.h"
#include "chat/service/server/media_transfers.h"
#include "chat/service/server/private_chats.h"
#include "protocol/ticket/ticket.h"

namespace pelmix::chat {

// Belongs to the main executor.
class ChatServerCore {
public:
    ChatServerCore(ChatNetworkServer& net, ChatDatabase& db, MediaBlobStore& blobs, Clock& clock, Executor& main,
                   Random& random, TicketSigner tickets, const ChatLimits& limits = {},
                   const std::vector<std::string>& lobbyChannels = {});

    void SetAvatar(const std::string& userId, const std::string& base64) { _avatars.Set(userId, base64); }
    // Stores the file at once and gives its media id.
    std::string StoreBlob(const std::string& base64, const std::string& mime);

    // One piece of work held up the main executor for that long.
    void ReportStall(Duration duration) const;

private:
    void OnPacket(const PeerPtr& peer, const Packet& packet);
    bool IsSender(const PeerPtr& peer, const std::string& claimedUserId) const;

    void On(const PeerPtr& peer, const Packet_Login& login);
    void On(const PeerPtr& peer, const Packet_Chat& chat);
    void On(const PeerPtr& peer, const Packet_RequestConversations& request);
    void On(const PeerPtr& peer, const Packet_GroupOp& request);
    void On(const PeerPtr& peer, const Packet_MediaUpload& upload);
    void On(const PeerPtr& peer, const Packet_MediaUploadBegin& begin);
    void On(const PeerPtr& peer, const Packet_MediaUploadChunk& chunk);
    void On(const PeerPtr& peer, const Packet_MediaRequest& request);
    void On(const PeerPtr& peer, const Packet_LobbyChannel& request);
    void On(const PeerPtr& peer, const Packet_LobbyLine& line);
    // The packets that only a server sends.
    template <class Other>
    void On(const PeerPtr&, const Other&) {}

    void OnUserDisconnected(const std::string& userId);
    void BroadcastPresence(const std::string& userId, bool online);

    ChatNetworkServer& _net;
    ChatDatabase& _db;
    MediaBlobStore& _blobs;
    const TicketSigner _tickets;
    AvatarCache _avatars;
    PrivateChats _privateChats;
    GroupChats _groups;
    MediaTransfers _transfers;
    LobbyChannels _lobby;
    Subscriptions _subscriptions;
};

}  // namespace pelmix::chat
