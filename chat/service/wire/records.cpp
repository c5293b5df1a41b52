/*
 * Answers questions about stored conversations and groups and keeps their lists and counters in
 * order. A user's clearing is stored as a message id and a time; ClearedBoundaryIndexFor turns
 * these into an index into Messages, and RecomputeUnread counts only what lies above it. Such an
 * index holds only until Messages changes.
 */
#include "chat/service/wire/records.h"

#include "platform/async/date_time.h"
#include "platform/text/unicode.h"

#include <algorithm>

namespace pelmix::chat {
namespace {

bool Holds(const std::vector<std::string>& userIds, const std::string& userId) {
    return std::ranges::find(userIds, userId) != userIds.end();
}

// Relies on the oldest-first order: it stops at the first message that is later than the limit or
// has an unreadable date, and gives the index before it. If the very first one stops it, or there
// are none, that is -1.
int LastIndexDatedUpTo(const std::vector<ChatMessage>& messages, DateTime limit) {
    const auto later = std::ranges::find_if(messages, [&](const ChatMessage& message) {
        const auto date = DateTime::Parse(message.DateUtc);
        return !date || *date > limit;
    });
    return static_cast<int>(later - messages.begin()) - 1;
}

}  // namespace

bool Conversation::IsHiddenFor(const std::string& userId) const {
    return Holds(HiddenFor, userId);
}

int Conversation::ClearedBoundaryIndexFor(const std::string& userId) const {
    // An id of 0 counts as none, so the time decides then too.
    if (const auto cleared = ClearedUpToId.find(userId); cleared != ClearedUpToId.end() && cleared->second != 0) {
        for (int i = static_cast<int>(Messages.size()) - 1; i >= 0; --i) {
            if (Messages[i].Id == cleared->second) return i;
        }
    }
    // That message has since been deleted or trimmed away, so the time of clearing decides.
    const auto clearedAt = ClearedAtUtc.find(userId);
    if (clearedAt == ClearedAtUtc.end()) return -1;
    const auto limit = DateTime::Parse(clearedAt->second);
    return limit ? LastIndexDatedUpTo(Messages, *limit) : -1;
}

int Conversation::UnreadFor(const std::string& userId) const {
    const auto entry = UnreadBy.find(userId);
    return entry == UnreadBy.end() ? 0 : entry->second;
}

void Conversation::SetUnread(const std::string& userId, int count) {
    // An empty user id is ignored, and a count never falls below zero: adding -3 to 2 stores 0.
    if (!userId.empty()) UnreadBy[userId] = std::max(0, count);
}

void Conversation::AddUnread(const std::string& userId, int delta) {
    SetUnread(userId, UnreadFor(userId) + delta);
}

void Conversation::RecomputeUnread() {
    // Users with nothing unread get no entry at all, which UnreadFor reads as 0.
    UnreadBy.clear();
    const int clearedByA = ClearedBoundaryIndexFor(UserA);
    const int clearedByB = ClearedBoundaryIndexFor(UserB);
    for (int i = 0; i < static_cast<int>(Messages.size()); ++i) {
        const ChatMessage& message = Messages[i];
        if (message.State == MessageState::Seen) continue;
        // A message is unread for the other side, so A's messages are measured against B's
        // clearing and B's against A's.
        if (message.FromUserId == UserA && i > clearedByB)
            ++UnreadBy[UserB];
        else if (message.FromUserId == UserB && i > clearedByA)
            ++UnreadBy[UserA];
    }
}

bool ChatGroup::IsAdmin(const std::string& userId) const {
    return Holds(Admins, userId);
}

bool ChatGroup::IsMember(const std::string& userId) const {
    return Holds(Members, userId);
}

bool ChatGroup::IsBlocked(const std::string& userId) const {
    return Holds(Blocked, userId);
}

bool ChatGroup::IsOwner(const std::string& userId) const {
    // The check for emptiness must come first, since front() on an empty vector is undefined.
    return !Admins.empty() && Admins.front() == userId;
}

ChatMessage* FindMessage(std::vector<ChatMessage>& messages, MessageId id) {
    const auto found = std::ranges::find(messages, id, &ChatMessage::Id);
    // The pointer leads into the vector, so adding or erasing messages can leave it dangling.
    return found == messages.end() ? nullptr : &*found;
}

void SetReaction(ChatMessage& message, const std::string& userId, const std::string& emoji) {
    // The old reaction goes first, so a user holds at most one, and a changed one moves to the
    // end.
    std::erase_if(message.Reactions, [&](const Reaction& reaction) { return reaction.UserId == userId; });
    if (!emoji.empty()) message.Reactions.push_back({userId, emoji});
}

void AddOnce(std::vector<std::string>& userIds, const std::string& userId) {
    if (!Holds(userIds, userId)) userIds.push_back(userId);
}

std::string Shorten(const std::string& text, std::size_t length) {
    return Utf16Length(text) <= length ? text : Utf16Prefix(text, length) + "…";
}

}  // namespace pelmix::chat
