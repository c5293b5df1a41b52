/*
 * Trims, compares, splits and changes the case of UTF-8 text. Trimming and case mapping walk the
 * text by code points, with NextCodePoint moving the position on, while splitting and searching
 * compare bytes. Comparisons that ignore case work on upper-cased copies.
 */
#include "platform/text/strings.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "platform/text/unicode.h"

namespace pelmix {
namespace {

// Maps one code point to exactly one, so "ß" has no upper-case form "SS" here, though the length
// in bytes may change.
std::string MapCharacters(std::string_view text, UChar32 (*map)(UChar32)) {
    std::string mapped;
    mapped.reserve(text.size());
    for (size_t at = 0; at < text.size();) AppendUtf8(mapped, map(NextCodePoint(text, at)));
    return mapped;
}

}  // namespace

std::string Trim(std::string_view text) {
    // Starts as an empty range, which remains if all is white space. For " a b " begin becomes 1
    // and end 4, so the inner space is kept.
    size_t begin = text.size(), end = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        if (u_isUWhiteSpace(NextCodePoint(text, at))) continue;
        begin = std::min(begin, start);
        end = at;
    }
    return begin < end ? std::string(text.substr(begin, end - begin)) : std::string();
}

bool IsBlank(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        if (!u_isUWhiteSpace(NextCodePoint(text, at))) return false;
    }
    return true;
}

std::string ToLower(std::string_view text) {
    return MapCharacters(text, u_tolower);
}

std::string ToUpper(std::string_view text) {
    return MapCharacters(text, u_toupper);
}

bool EqualsIgnoreCase(std::string_view left, std::string_view right) {
    return left == right || ToUpper(left) == ToUpper(right);
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
    return Contains(ToUpper(text), ToUpper(part));
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at 0 without end, so the text then stays one piece. A
    // separator at the end leaves an empty last piece.
    for (size_t at; !separator.empty() && (at = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // Replacements are not searched again: "aaa" with "aa" replaced by "a" gives "aa". An empty
    // `from` changes nothing.
    return Join(Split(text, from), to);
}

bool IsAsciiDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace pelmix
