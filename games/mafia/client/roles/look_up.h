// Reading the catalogue's constant tables.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace pelmix::mafia {

// Scans in order, so the first of equal keys wins; `type_identity_t` keeps the fallback out of
// deduction, so a literal can convert to `Value`.
template <class Key, class Value, std::size_t Count>
constexpr Value LookUp(const std::pair<Key, Value> (&table)[Count], Key key, std::type_identity_t<Value> fallback) {
    for (const auto& [known, value] : table) {
        if (known == key) return value;
    }
    return fallback;
}

}  // namespace pelmix::mafia
