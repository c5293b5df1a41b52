// The server's side of private conversations: storing, relaying, receipts, unread counts and pages.
#pragma once

#include "chat/service/server/limits.h"
#include "chat/service/wire/packets.h"

namespace pelmix {
class Clock;
}

namespace pelmix::chat {

class AvatarCache;
class ChatDatabase;
class ChatNetworkServer;

class PrivateChats {
public:
    PrivateChats(ChatNetworkServer& net, ChatDatabase& db, const AvatarCache& avatars, const Clock& clock,
                 const ChatLimits& limits);

    // The message has passed the sender check.
    void Handle(ChatMessage message);

    // Marks what waited for the user as delivered and tells its senders.
    void DeliverOnLogin(const std::string& userId);

    std::vector<ConversationPreview> Previews(const std::string& userId) const;

private:
    void Apply(Conversation& conversation, ChatMessage message);
    void Send(Conversation& conversation, ChatMessage message);
    void Edit(Conversation& conversation, ChatMessage message);
    void Delete(Conversation& conversation, const ChatMessage& request);
    void Acknowledge(Conversation& conversation, const ChatMessage& receipt);
    void Pin(Conversation& conversation, const ChatMessage& request);
    void ClearForSender(Conversation& conversation, const std::string& userId);
    void SendPage(const ChatMessage& request);

    void TrimPrivateHistory(Conversation& conversation) const;
    void MarkDeliveredIfOnline(Conversation& conversation, const ChatMessage& message);
    void SendDeliveredNotice(const std::string& recipient, const std::string& sender);
    void SendUnpinNotice(const ChatMessage& request);
    void SendToBoth(const ChatMessage& message);

    ChatNetworkServer& _net;
    ChatDatabase& _db;
    const AvatarCache& _avatars;
    const Clock& _clock;
    ChatLimits _limits;
};

}  // namespace pelmix::chat
