/*
 * Builds new messages and tells who acts in one, which depends on whether its action is a
 * reaction.
 */
#include "protocol/chat_message.h"

namespace pelmix {

ChatMessage ChatMessage::Create(std::int64_t id, const std::string& text, const std::string& from,
                                const std::string& to, ChatAction action, bool isGroup, const std::string& groupId,
                                DateTime now) {
    // Members not named here keep their defaults, so a new message starts as Pending, on page 1.
    return {.Id = id,
            .Text = text,
            .FromUserId = from,
            .ToUserId = to,
            .GroupId = groupId,
            .DateUtc = now.ToUtc().ToFullString(),
            .IsGroupMessage = isGroup,
            .Action = action};
}

bool IsReaction(const ChatMessage& message) {
    return message.Action == ChatAction::AddReaction || message.Action == ChatAction::RemoveReaction;
}

const std::string& ActingUser(const ChatMessage& message) {
    // The result refers into the message and must not outlive it.
    return IsReaction(message) ? message.ReactorId : message.FromUserId;
}

}  // namespace pelmix
