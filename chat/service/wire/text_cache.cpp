/*
 * Holds shared texts by id: Put adds each size to _held and evicts from the front of _order while
 * over budget, and MakeNewest moves an id to the back.
 */
#include "chat/service/wire/text_cache.h"

namespace pelmix::chat {

SharedText TextCache::Find(const std::string& id) const {
    const auto entry = _texts.find(id);
    return entry == _texts.end() ? nullptr : entry->second;
}

void TextCache::Put(const std::string& id, SharedText text) {
    if (id.empty() || text->empty() || text->size() > _longestText || _texts.contains(id)) return;
    _held += text->size();
    _texts.emplace(id, std::move(text));
    _order.push_back(id);
    // The newest entry stays, even if it alone exceeds the budget.
    for (; _held > _budget && _order.size() > 1; _order.pop_front())
        _held -= _texts.extract(_order.front()).mapped()->size();
}

void TextCache::MakeNewest(const std::string& id) {
    if (std::erase(_order, id) > 0) _order.push_back(id);
}

void TextCache::Clear() {
    _texts.clear();
    _order.clear();
    _held = 0;
}

}  // namespace pelmix::chat
