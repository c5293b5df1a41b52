/*
 * Keeps every entry in _all, sorted by Order, and gives the list model a filtered copy, so a
 * hidden entry can return at a later Refresh.
 */
#include "client/shell/action_list.h"

#include <algorithm>

namespace pelmix {

ActionList::ActionList()
    : ListModel{{"key", &ActionEntry::Id},
                {"label", &ActionEntry::Label},
                {"glyph", &ActionEntry::Icon},
                {"badge", &ActionEntry::Count},
                {"danger", &ActionEntry::Danger},
                {"tab", &ActionEntry::Tab},
                {"secondBadge", &ActionEntry::SecondCount}} {}

void ActionList::Add(ActionEntry entry) {
    // The upper bound puts a new entry behind its equals: a third one of order 50 lands after the
    // two already there and before one of 60.
    const auto place = std::ranges::upper_bound(_all, entry.Order, {}, &ActionEntry::Order);
    _all.insert(place, std::move(entry));
    Refresh();
}

void ActionList::SetCount(const std::string& id, int count, int secondCount) {
    for (ActionEntry& entry : _all) {
        if (entry.Id != id) continue;
        entry.Count = count;
        entry.SecondCount = secondCount;
    }
    Refresh();
}

void ActionList::Refresh() {
    std::vector<ActionEntry> shown = _all;
    std::erase_if(shown, [](const ActionEntry& entry) { return entry.Visible && !entry.Visible(); });
    Assign(std::move(shown));
}

void ActionList::Run(const QString& id) const {
    const ActionEntry* entry = Find(id);
    if (entry && entry->Run) RunLogged(entry->Run, "[ActionList]");
}

}  // namespace pelmix
