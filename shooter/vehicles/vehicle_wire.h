// Exact readers of the vehicles' tables: a value of another type, or a number that is not finite, is none, so no
// handler acts on a malformed call. Vectors and rotations are read and written by the match's one reader, with its
// bounds (`shooter/runtime/wire_vectors.h`).
#pragma once

#include <cmath>
#include <optional>
#include <string_view>

#include "shooter/engine/maths.h"
#include "shooter/net/property_table.h"
#include "shooter/runtime/wire_vectors.h"

namespace pelmix::shooter {

inline std::optional<int32_t> ExactInt(const PropertyTable& table, std::string_view key) {
    const PropertyValue* value = table.Find(key);
    if (!value || !std::holds_alternative<int32_t>(*value)) return std::nullopt;
    return std::get<int32_t>(*value);
}

inline std::optional<bool> ExactBool(const PropertyTable& table, std::string_view key) {
    const PropertyValue* value = table.Find(key);
    if (!value || !std::holds_alternative<bool>(*value)) return std::nullopt;
    return std::get<bool>(*value);
}

inline std::optional<float> ExactFloat(const PropertyTable& table, std::string_view key) {
    const PropertyValue* value = table.Find(key);
    if (!value || !std::holds_alternative<float>(*value) || !std::isfinite(std::get<float>(*value))) {
        return std::nullopt;
    }
    return std::get<float>(*value);
}

}  // namespace pelmix::shooter
