// Reads a JSON object's members into the fields of a settings record: a field keeps what it has where the member is
// missing or of another kind, so the record's own values stand as the defaults.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "platform/json/json_value.h"

namespace pelmix {

inline void ReadField(const JsonValue& object, std::string_view key, bool& field) {
    field = object[key].AsBool(field);
}

inline void ReadField(const JsonValue& object, std::string_view key, std::string& field) {
    field = object[key].AsString(field);
}

template <std::integral T>
    requires(!std::same_as<T, bool>)
void ReadField(const JsonValue& object, std::string_view key, T& field) {
    field = static_cast<T>(object[key].AsInt(field));
}

template <std::floating_point T>
void ReadField(const JsonValue& object, std::string_view key, T& field) {
    field = static_cast<T>(object[key].AsDouble(field));
}

}  // namespace pelmix
