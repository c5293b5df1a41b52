// A developer's aid: gives one user fake friends and groups that answer his messages. It writes straight into the
// store, so a server runs it only when told whom to serve.
#pragma once

#include "chat/service/server/chat_network_server.h"
#include "chat/service/wire/id_generator.h"
#include "platform/async/scope.h"
#include "platform/async/timer.h"

namespace pelmix::chat {

class ChatDatabase;
class ChatServerCore;

struct TestBotSettings {
    std::string YourUserId = "me";
    std::vector<std::string> Friends{"Alice", "Bob", "Charlie"};
    std::vector<std::string> GroupNames{"Weekend Trip", "Project X"};
    double ReplyDelay = 0.9;  // Seconds, like the next.
    double PresenceInterval = 15;
    int GroupRepliesPerMessage = 1;
};

// Belongs to the main executor.
class ChatTestBot {
public:
    // Seeds what is missing, so the store must have loaded.
    ChatTestBot(TestBotSettings settings, ChatNetworkServer& net, ChatDatabase& db, ChatServerCore& core, Clock& clock,
                Executor& main, Random random);

private:
    void SeedPrivateChats();
    void SeedGroup(const std::string& groupId, const std::string& name);
    void AnnounceFriends();

    void OnPacket(const PeerPtr& peer, const Packet& packet);
    Task<> AnnounceSoon();
    Task<> PrivateReply(std::string friendId, ChatMessage message);
    Task<> PrivateImageReply(std::string friendId);
    Task<> GroupReply(std::string groupId, std::string text);
    void MarkUserPrivateSeen(const std::string& friendId);
    void SendReaction(const std::string& friendId, MessageId id);
    void StorePrivate(const ChatMessage& message);

    ChatMessage ToUser(const std::string& from, MessageId id, ChatAction action) const;
    ChatMessage NewPrivateMessage(const std::string& from, const std::string& text, MessageState state);
    const ChatMessage& AddGroupMessage(ChatGroup& group, const std::string& from, const std::string& text);
    bool IsFriend(const std::string& userId) const;
    std::string NextFriend(const std::string& current);
    std::string ComposeReply(const std::string& incoming);

    const TestBotSettings _settings;
    ChatNetworkServer& _net;
    ChatDatabase& _db;
    ChatServerCore& _core;
    const Clock& _clock;
    Random _rng;
    IdGenerator _ids;
    std::vector<std::string> _friendSet;
    std::vector<std::string> _groupIds;
    Subscription _subscription;
    Timer _presence;
    Scope _replies;
};

}  // namespace pelmix::chat
