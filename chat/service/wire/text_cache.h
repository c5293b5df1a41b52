// Media files' base64 texts in memory, up to a budget of characters. The oldest entries make room.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

namespace pelmix::chat {

using SharedText = std::shared_ptr<const std::string>;

class TextCache {
public:
    TextCache(std::size_t budget, std::size_t longestText) : _budget(budget), _longestText(longestText) {}

    // Null when it is not cached.
    SharedText Find(const std::string& id) const;

    // An id that is cached already keeps its text and its age.
    void Put(const std::string& id, SharedText text);
    void MakeNewest(const std::string& id);
    void Clear();

private:
    std::size_t _budget;
    std::size_t _longestText;
    std::size_t _held = 0;
    std::unordered_map<std::string, SharedText> _texts;
    std::deque<std::string> _order;  // Oldest first.
};

}  // namespace pelmix::chat
