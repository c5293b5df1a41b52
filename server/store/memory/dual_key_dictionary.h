// A table whose entries are found by either of two text keys.
#pragma once

#include "server/store/memory/containers.h"

#include <ranges>

namespace pelmix::store {

/// Its owner's lock guards it. A value keeps its address until it is removed.
template <class Value>
class DualKeyDictionary {
public:
    explicit DualKeyDictionary(std::size_t initialCapacity) {
        _map1.reserve(initialCapacity);
        _map2.reserve(initialCapacity);
    }
    DualKeyDictionary(const DualKeyDictionary&) = delete;
    DualKeyDictionary& operator=(const DualKeyDictionary&) = delete;

    std::size_t Count() const { return _map1.size(); }
    bool ContainsKey1(std::string_view key1) const { return _map1.contains(key1); }
    bool ContainsKey2(std::string_view key2) const { return _map2.contains(key2); }

    Value* TryGetValueByKey1(std::string_view key1) {
        Entry* entry = Find(_map1, key1);
        return entry ? &entry->Held : nullptr;
    }

    Value* TryGetValueByKey2(std::string_view key2) {
        Entry** entry = Find(_map2, key2);
        return entry ? &(*entry)->Held : nullptr;
    }

    /// A view; adding or removing an entry ends it.
    auto GetAllValues() const { return _map1 | std::views::values | std::views::transform(&Entry::Held); }

    /// Null when either key is taken.
    Value* TryAdd(std::string key1, std::string key2, Value&& value) {
        return ContainsKey2(key2) ? nullptr : Load(std::move(key1), std::move(key2), std::move(value));
    }

    /// For stored entries, whose keys may clash: a key that is taken stays with its earlier entry. Null when that is
    /// the first key.
    Value* Load(std::string key1, std::string key2, Value&& value) {
        const auto [place, added] = _map1.try_emplace(std::move(key1), std::move(key2), std::move(value));
        if (!added) {
            return nullptr;
        }
        Entry& entry = place->second;
        entry.Key1 = place->first;
        _map2.try_emplace(entry.Key2, &entry);
        return &entry.Held;
    }

    /// Takes `newKey2` away from any other entry that has it.
    bool UpdateKey2(std::string_view key1, std::string newKey2) {
        Entry* entry = Find(_map1, key1);
        if (!entry) {
            return false;
        }
        UnlinkKey2(*entry);
        _map2.erase(newKey2);
        entry->Key2 = std::move(newKey2);
        _map2.emplace(entry->Key2, entry);
        return true;
    }

    bool RemoveByKey1(std::string_view key1) {
        if (const Entry* entry = Find(_map1, key1)) {
            UnlinkKey2(*entry);
        }
        return EraseKey(_map1, key1);
    }

    bool RemoveByKey2(std::string_view key2) {
        Entry** entry = Find(_map2, key2);
        return entry && RemoveByKey1((*entry)->Key1);
    }

    void Clear() {
        _map2.clear();
        _map1.clear();
    }

private:
    struct Entry {
        Entry(std::string key2, Value&& value) : Key2(std::move(key2)), Held(std::move(value)) {}

        std::string_view Key1;  // Views the entry's key in `_map1`.
        std::string Key2;
        Value Held;
    };

    void UnlinkKey2(const Entry& entry) {
        if (const auto link = _map2.find(entry.Key2); link != _map2.end() && link->second == &entry) {
            _map2.erase(link);
        }
    }

    HashMap<Entry> _map1;
    std::unordered_map<std::string_view, Entry*> _map2;  // Each key views the `Key2` of its entry.
};

}  // namespace pelmix::store
