// Everyday operations on UTF-8 strings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelmix {

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Without the Unicode white space at either end.
std::string Trim(std::string_view text);
// Empty or only white space.
bool IsBlank(std::string_view text);

// By Unicode's simple case mapping, whatever the locale.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view left, std::string_view right);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);

// Keeps empty pieces: "a,,b" gives three, "" gives one.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// True when there is at least one character and all are 0-9.
bool IsAsciiDigits(std::string_view text);

template <class Strings>
std::string Join(const Strings& pieces, std::string_view separator) {
    std::string joined;
    std::string_view before;
    for (const auto& piece : pieces) {
        joined.append(before).append(piece);
        before = separator;
    }
    return joined;
}

}  // namespace pelmix
