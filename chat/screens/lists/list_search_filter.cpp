/*
 * Keeps what is typed apart from what filters: SetQuery records the text and starts a pause, and
 * BeginSearch makes a query active and calls the owner's `_apply`, which picks its rows with
 * RowMatches.
 */
#include "chat/screens/lists/list_search_filter.h"

#include <algorithm>

#include "platform/ui/qt_text.h"
#include "platform/ui/search_script.h"

namespace pelmix::chat {

ListSearchFilter::ListSearchFilter(Clock& clock, Executor& executor, std::function<void()> apply)
    : _apply(std::move(apply)), _pause(clock, executor) {}

void ListSearchFilter::SetQuery(const QString& query) {
    _pendingQuery = query;
    _pause.Start(SearchScript::DebounceDelay, [this] {
        BeginSearch(SearchScript::IsTooShort(_pendingQuery.trimmed()) ? QString() : _pendingQuery);
    });
    emit changed();
}

void ListSearchFilter::BeginSearch(const QString& query) {
    // A pause still running would otherwise replace this query with the box's text.
    _pause.Stop();
    // Set before `_apply`, because RowMatches reads it.
    _activeQuery = query.trimmed();
    _apply();
    emit changed();
}

void ListSearchFilter::Reset() {
    _pendingQuery.clear();
    BeginSearch({});
}

bool ListSearchFilter::RowMatches(std::initializer_list<std::string_view> searchableTexts) const {
    return !IsFiltering() || std::ranges::any_of(searchableTexts, [this](std::string_view text) {
        return SearchScript::StripRichText(ToQt(text)).contains(_activeQuery, Qt::CaseInsensitive);
    });
}

}  // namespace pelmix::chat
