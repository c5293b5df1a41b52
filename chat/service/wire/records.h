// The records that the chat stores and lists: conversations, groups and their previews.
#pragma once

#include "platform/json/record.h"
#include "protocol/chat_message.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelmix::chat {

using MessageId = std::int64_t;

// The private conversation of two users.
struct Conversation {
    std::string UserA;
    std::string UserB;
    std::vector<ChatMessage> Messages;  // Oldest first.
    std::optional<ChatMessage> PinnedMessage;
    std::vector<std::string> HiddenFor;
    std::map<std::string, MessageId> ClearedUpToId;
    std::map<std::string, std::string> ClearedAtUtc;
    std::map<std::string, std::int32_t> UnreadBy;
    bool IsDirty = false;

    const std::string& OtherUser(const std::string& userId) const { return userId == UserA ? UserB : UserA; }
    bool IsHiddenFor(const std::string& userId) const;

    // The index of the newest message that the user has cleared, or -1.
    int ClearedBoundaryIndexFor(const std::string& userId) const;

    int UnreadFor(const std::string& userId) const;
    void SetUnread(const std::string& userId, int count);
    void AddUnread(const std::string& userId, int delta);
    void RecomputeUnread();
};
PELMIX_RECORD(Conversation, "VodArav.Shared.Conversation", UserA, UserB, Messages, PinnedMessage, HiddenFor,
              ClearedUpToId, ClearedAtUtc, UnreadBy, IsDirty);

struct ChatGroup {
    std::string GroupId;
    std::string Name;
    std::vector<std::string> Members;
    std::vector<std::string> Admins;  // The first is the owner.
    std::vector<std::string> Blocked;
    std::vector<ChatMessage> Messages;  // Oldest first.
    std::optional<ChatMessage> PinnedMessage;
    std::vector<std::string> OnlineMembers;  // Those who have the group open right now.
    bool IsDirty = false;

    bool IsAdmin(const std::string& userId) const;
    bool IsMember(const std::string& userId) const;
    bool IsBlocked(const std::string& userId) const;
    bool IsOwner(const std::string& userId) const;
};
PELMIX_RECORD(ChatGroup, "VodArav.Shared.ChatGroup", GroupId, Name, Members, Admins, Blocked, Messages, PinnedMessage,
              OnlineMembers, IsDirty);

// One row of a conversation list.
struct ConversationPreview {
    bool IsGroup = false;
    std::string PeerId;  // The other user, or the group.
    std::string Title;
    std::string LastMessage;
    std::string LastDateUtc;
    std::int32_t UnreadCount = 0;
    std::vector<MessageId> MentionIds;
    std::int32_t MemberCount = 0;
    std::string AvatarData;
};
PELMIX_RECORD(ConversationPreview, "VodArav.Shared.ConversationPreview", IsGroup, PeerId, Title, LastMessage,
              LastDateUtc, UnreadCount, MentionIds, MemberCount, AvatarData);

// The first message with that id, or null.
ChatMessage* FindMessage(std::vector<ChatMessage>& messages, MessageId id);

// Gives the user this one reaction on the message; an empty emoji leaves him none.
void SetReaction(ChatMessage& message, const std::string& userId, const std::string& emoji);

void AddOnce(std::vector<std::string>& userIds, const std::string& userId);

// The text, or its first `length` characters and an ellipsis.
std::string Shorten(const std::string& text, std::size_t length);

}  // namespace pelmix::chat
