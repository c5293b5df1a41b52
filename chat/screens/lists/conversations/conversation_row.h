// One private or group conversation of the list.
#pragma once

#include "chat/service/client/list_rows.h"
#include "platform/async/date_time.h"

namespace pelmix::chat {

struct ConversationRow {
    bool IsGroup = false;
    std::string PeerId;  // The other user, or the group.
    std::string DisplayTitle;
    std::string LastMessage;
    std::string LastDateUtc;
    int UnreadCount = 0;
    bool Mention = false;  // Somebody in the group has answered the user.
    bool Typing = false;

    // Only for private conversations.
    bool Pinned = false;
    PelmixPlayerStatus Status = PelmixPlayerStatus::Offline;
    std::string LastSeenUtc;
    FollowState Follow = FollowState::CanFollow;

    // An unreadable date counts as the oldest.
    DateTime LastActivityUtc() const { return DateTime::Parse(LastDateUtc).value_or(DateTime()); }
};

}  // namespace pelmix::chat
