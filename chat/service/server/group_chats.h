// The server's side of groups: their messages, and creating, joining and running them. Every refusal is silent.
#pragma once

#include "chat/service/server/chat_network_server.h"
#include "chat/service/server/limits.h"

namespace pelmix {
class Random;
}

namespace pelmix::chat {

class AvatarCache;
class ChatDatabase;

class GroupChats {
public:
    GroupChats(ChatNetworkServer& net, ChatDatabase& db, const AvatarCache& avatars, Random& random,
               const ChatLimits& limits);

    // Both have passed the sender check. Groups are open: whoever knows the id and is not blocked may take part.
    void Handle(ChatMessage message);
    void HandleOp(const PeerPtr& peer, const Packet_GroupOp& request);

    // The user no longer has any of his groups open.
    void ExitAllRooms(const std::string& userId);

    std::vector<ConversationPreview> Previews(const std::string& userId) const;

private:
    void Send(ChatGroup& group, ChatMessage message);
    void Delete(ChatGroup& group, const ChatMessage& request);
    void Pin(ChatGroup& group, MessageId id);
    void SendUnpinNotice(const ChatGroup& group, MessageId id);
    void SendWithAvatar(const ChatGroup& group, ChatMessage message);

    void Create(const PeerPtr& peer, const Packet_GroupOp& request);
    void Join(const PeerPtr& peer, ChatGroup& group, const std::string& userId);
    void Block(ChatGroup& group, const Packet_GroupOp& request);
    void RemoveMember(ChatGroup& group, const std::string& userId);
    void SendSnapshot(const PeerPtr& peer, GroupOp op, const ChatGroup& group, const std::string& userId);

    ChatNetworkServer& _net;
    ChatDatabase& _db;
    const AvatarCache& _avatars;
    Random& _random;
    ChatLimits _limits;
};

}  // namespace pelmix::chat
