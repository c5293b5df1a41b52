// Writes and reads records, and lists and maps of them, as JSON text.
#pragma once

#include <stdexcept>

#include "platform/json/record.h"

namespace pelmix {

class TypeResolver;

enum class Dialect {
    App,    // Type tags with their module; nulls are written.
    Chat,   // Type tags without module; nulls are left out, and a null that is read changes nothing.
    Plain,  // No tags: stored documents and files.
};

// Text that is no JSON, does not fit the type, nests deeper than 64 levels or names a refused type.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void AppendJson(std::string& out, const ValueType& type, const void* value, Dialect dialect);
// Members that the text lacks keep their values; a list that it has replaces the present one.
void ReadJsonInto(std::string_view text, const ValueType& type, void* value, Dialect dialect,
                  const TypeResolver* resolver = nullptr);

template <class T>
void AppendJson(std::string& out, const T& value, Dialect dialect) {
    AppendJson(out, TypeOf<T>(), &value, dialect);
}

template <class T>
std::string WriteJson(const T& value, Dialect dialect) {
    std::string text;
    AppendJson(text, value, dialect);
    return text;
}

// Throws JsonError. ReadJson<AnyRecord> makes the record that the root's tag names, and none for null. An untyped
// object or array without a tag comes back as a JsonValue.
template <class T>
T ReadJson(std::string_view text, Dialect dialect, const TypeResolver* resolver = nullptr) {
    T value{};
    ReadJsonInto(text, TypeOf<T>(), &value, dialect, resolver);
    return value;
}

template <class T>
std::optional<T> TryReadJson(std::string_view text, Dialect dialect, const TypeResolver* resolver = nullptr) {
    try {
        return ReadJson<T>(text, dialect, resolver);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

// Compact JSON laid out for people, with two spaces a level.
std::string IndentJson(std::string_view compact);

}  // namespace pelmix
