// The store's containers, all searchable by a string view, and the few things it does to plain lists.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pelmix::store {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

template <class Value>
using HashMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;
using HashSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

/// For tables whose order breaks ties: it is then the same after every restart.
template <class Value>
using SortedMap = std::map<std::string, Value, std::less<>>;

/// The value under `key`, or null.
template <class Map>
auto Find(Map& map, std::string_view key) -> decltype(&map.begin()->second) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

/// False when there was no such key.
template <class Map>
bool EraseKey(Map& map, std::string_view key) {
    const auto found = map.find(key);
    if (found == map.end()) {
        return false;
    }
    map.erase(found);
    return true;
}

inline bool HasId(const std::vector<std::string>& ids, std::string_view id) {
    return std::ranges::find(ids, id) != ids.end();
}

inline void AddOnce(std::vector<std::string>& ids, std::string_view id) {
    if (!HasId(ids, id)) {
        ids.emplace_back(id);
    }
}

/// The id is taken by value because it may be an element of the list.
inline void RemoveAll(std::vector<std::string>& ids, std::string id) {
    std::erase(ids, id);
}

}  // namespace pelmix::store
