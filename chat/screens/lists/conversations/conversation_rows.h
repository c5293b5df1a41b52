// The rows of one kind, private or group, in the order in which they are shown.
#pragma once

#include <vector>

#include "chat/screens/lists/conversations/conversation_row.h"

namespace pelmix::chat {

// Pointers and references to rows are good until a row is added, moved or removed.
struct ConversationRows : std::vector<ConversationRow> {
    const ConversationRow* Find(const std::string& peerId) const;
    ConversationRow* Find(const std::string& peerId);
    int TotalUnread() const;

    // Pinned rows first; among equals, the newest first.
    void ApplyPinOrdering();
    // To the very top when it is pinned, else to the top of the unpinned rows.
    void PromoteRow(const std::string& peerId);
};

}  // namespace pelmix::chat
