// A table whose entries are found by either of two of their own text fields.
#pragma once

#include "server/store/memory/containers.h"

#include <ranges>

namespace pelmix::store {

/// Its owner's lock guards it. A value keeps its address until it is removed. The keys are the fields `Key1` and
/// `Key2` of the values, which the table's keys view: they change only through `UpdateKey2`.
template <class Value, auto Key1, auto Key2>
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

    Value* TryGetValueByKey1(std::string_view key1) { return Find(_map1, key1); }

    Value* TryGetValueByKey2(std::string_view key2) {
        Value** value = Find(_map2, key2);
        return value ? *value : nullptr;
    }

    /// A view; adding or removing an entry ends it.
    auto GetAllValues() const { return _map1 | std::views::values; }

    /// Null when either key is taken.
    Value* TryAdd(Value&& value) { return ContainsKey2(value.*Key2) ? nullptr : Load(std::move(value)); }

    /// For stored entries, whose keys may clash: a key that is taken stays with its earlier entry. Null when that is
    /// the first key.
    Value* Load(Value&& value) {
        if (ContainsKey1(value.*Key1)) {
            return nullptr;
        }
        // Entered under a copy of its key, then under a view of its own field, which the node keeps where it is.
        const std::string key1(value.*Key1);
        auto node = _map1.extract(_map1.try_emplace(key1, std::move(value)).first);
        node.key() = node.mapped().*Key1;
        Value& held = _map1.insert(std::move(node)).position->second;
        _map2.try_emplace(held.*Key2, &held);
        return &held;
    }

    /// Takes `newKey2` away from any other entry that has it.
    bool UpdateKey2(std::string_view key1, std::string newKey2) {
        Value* value = TryGetValueByKey1(key1);
        if (!value) {
            return false;
        }
        UnlinkKey2(*value);
        _map2.erase(newKey2);
        value->*Key2 = std::move(newKey2);
        _map2.emplace(value->*Key2, value);
        return true;
    }

    bool RemoveByKey1(std::string_view key1) {
        const auto found = _map1.find(key1);
        if (found == _map1.end()) {
            return false;
        }
        UnlinkKey2(found->second);
        _map1.erase(found);
        return true;
    }

    bool RemoveByKey2(std::string_view key2) {
        Value** value = Find(_map2, key2);
        return value && RemoveByKey1(std::string((*value)->*Key1));
    }

    void Clear() {
        _map2.clear();
        _map1.clear();
    }

private:
    void UnlinkKey2(const Value& value) {
        if (const auto link = _map2.find(value.*Key2); link != _map2.end() && link->second == &value) {
            _map2.erase(link);
        }
    }

    std::unordered_map<std::string_view, Value> _map1;
    std::unordered_map<std::string_view, Value*> _map2;
};

}  // namespace pelmix::store
