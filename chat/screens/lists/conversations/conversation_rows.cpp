/*
 * Searches, totals and reorders the rows in place; PromoteRow needs the pinned rows to be in front
 * already, as ApplyPinOrdering leaves them.
 */
#include "chat/screens/lists/conversations/conversation_rows.h"

#include <algorithm>
#include <utility>

namespace pelmix::chat {

const ConversationRow* ConversationRows::Find(const std::string& peerId) const {
    const auto row = std::ranges::find(*this, peerId, &ConversationRow::PeerId);
    return row == end() ? nullptr : &*row;
}

ConversationRow* ConversationRows::Find(const std::string& peerId) {
    return const_cast<ConversationRow*>(std::as_const(*this).Find(peerId));
}

int ConversationRows::TotalUnread() const {
    int total = 0;
    for (const ConversationRow& row : *this) total += row.UnreadCount;
    return total;
}

void ConversationRows::ApplyPinOrdering() {
    // In the pair, true sorts above false, so the date decides only between rows with equal pin
    // state.
    std::ranges::stable_sort(*this, std::greater(),
                             [](const ConversationRow& row) { return std::pair(row.Pinned, row.LastActivityUtc()); });
}

void ConversationRows::PromoteRow(const std::string& peerId) {
    const auto row = std::ranges::find(*this, peerId, &ConversationRow::PeerId);
    if (row == end()) return;
    const auto top = std::ranges::find(*this, row->Pinned, &ConversationRow::Pinned);
    // With rows P, a, b and P pinned, promoting b rotates a, b into b, a and leaves P first. `top`
    // cannot lie behind `row`, which matches the search itself.
    std::rotate(top, row, row + 1);
}

}  // namespace pelmix::chat
