/*
 * Finds the query in the text of the loaded messages, marks the bubbles that match and steps
 * through them by way of the pager. A new query jumps to its newest hit. When a page is shown or a
 * message removed, the hits are collected again, but the list is not scrolled.
 */
#include "chat/screens/window/history/message_search.h"

#include <ranges>

#include "platform/text/strings.h"

namespace pelmix::chat {

MessageSearch::MessageSearch(MessageList& list, Pager& pager) : _list(list), _pager(pager) {
    _subscriptions += pager.PageShown.Subscribe([this] { RefreshSearchHits(); });
    _subscriptions += list.Removed.Subscribe([this](MessageId) { RefreshSearchHits(); });
}

void MessageSearch::Reset(bool open) {
    _open = open;
    _query.clear();
    _status.clear();
    // The query is empty by now, so this takes the marks off all bubbles.
    CollectHits();
    emit changed();
}

void MessageSearch::OnSearchChanged(const QString& query) {
    _query = query;
    CollectHits();
    JumpToSearchHit(0);
}

void MessageSearch::CollectHits() {
    const std::string wanted = Trim(ToStd(_query));
    _searchHits.clear();
    for (MessageBubble* bubble : _list.Bubbles() | std::views::reverse) {
        const bool isHit =
            !wanted.empty() && !bubble->IsLeaving() && ContainsIgnoreCase(bubble->Message().Text, wanted);
        bubble->SetSearchMark(isHit);
        if (isHit) _searchHits.append(bubble->Id());
    }
}

void MessageSearch::RefreshSearchHits() {
    if (_query.isEmpty()) return;
    const MessageId current = _searchHits.value(_searchIndex);
    CollectHits();
    // Follows the current hit by its id: if two newer hits turn up, index 2 becomes 4. If the hit
    // is gone, indexOf gives -1 and the newest hit takes its place.
    _searchIndex = std::max(0, static_cast<int>(_searchHits.indexOf(current)));
    UpdateSearchStatus();
}

void MessageSearch::JumpToSearchHit(int index) {
    if (HasHits()) {
        const int count = static_cast<int>(_searchHits.size());
        // Adding the count keeps the remainder from going negative: with 5 hits, -1 becomes 4 and
        // 5 becomes 0.
        _searchIndex = (index + count) % count;
        _pager.JumpToMessage(QString::number(_searchHits[_searchIndex]));
    }
    UpdateSearchStatus();
}

void MessageSearch::UpdateSearchStatus() {
    _status = HasHits() ? QString("%1 / %2").arg(_searchIndex + 1).arg(_searchHits.size()) : "نتیجهای نیست";
    emit changed();
}

}  // namespace pelmix::chat
