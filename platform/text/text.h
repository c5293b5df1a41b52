// A UTF-8 string that can also be null, as the texts of records can.
#pragma once

#include <fmt/core.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace pelmix {

// Starts null, reads as empty, and is written as null until set. Null and empty compare equal; ask IsNull() where the
// difference matters.
class Text : public std::string {
public:
    Text() = default;
    Text(std::nullptr_t) {}
    Text(const char* text) : std::string(text), _set(true) {}
    Text(std::string text) : std::string(std::move(text)), _set(true) {}
    Text(std::string_view text) : std::string(text), _set(true) {}

    bool IsNull() const { return !_set && empty(); }
    const std::string& Str() const { return *this; }

private:
    bool _set = false;
};

}  // namespace pelmix

template <>
struct std::hash<pelmix::Text> : std::hash<std::string_view> {};
