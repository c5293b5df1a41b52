#include "platform/text/unicode.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace pelmix {

char32_t NextCodePoint(std::string_view text, size_t& at) {
    UChar32 codePoint = 0;
    U8_NEXT_OR_FFFD(reinterpret_cast<const uint8_t*>(text.data()), at, text.size(), codePoint);
    return codePoint;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    char bytes[U8_MAX_LENGTH];
    size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, codePoint);
    text.append(bytes, length);
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string codePoints;
    for (size_t at = 0; at < text.size();) codePoints += NextCodePoint(text, at);
    return codePoints;
}

std::string ToUtf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t codePoint : text) AppendUtf8(bytes, codePoint);
    return bytes;
}

std::string RepairUtf8(std::string_view text) {
    std::string repaired;
    repaired.reserve(text.size());
    for (size_t at = 0; at < text.size();) AppendUtf8(repaired, NextCodePoint(text, at));
    return repaired;
}

size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t at = 0; at < text.size();) units += U16_LENGTH(NextCodePoint(text, at));
    return units;
}

std::string Utf16Prefix(std::string_view text, size_t units) {
    size_t end = 0;
    for (size_t at = 0, used = 0; at < text.size(); end = at) {
        used += U16_LENGTH(NextCodePoint(text, at));
        if (used > units) break;
    }
    return std::string(text.substr(0, end));
}

std::string Utf8Prefix(std::string_view text, size_t bytes) {
    if (text.size() <= bytes) return std::string(text);
    while (bytes > 0 && U8_IS_TRAIL(text[bytes])) --bytes;
    return std::string(text.substr(0, bytes));
}

}  // namespace pelmix
