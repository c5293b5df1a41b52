// Code points of UTF-8 strings, and their lengths in UTF-16 units, in which every text limit is stated.
#pragma once

#include <string>
#include <string_view>

namespace pelmix {

// Reads the code point at `at`, which must be inside the text, and moves past it. Invalid bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& at);
void AppendUtf8(std::string& text, char32_t codePoint);

std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u32string_view text);
// The text with every invalid byte sequence replaced by U+FFFD.
std::string RepairUtf8(std::string_view text);

size_t Utf16Length(std::string_view text);
// The longest beginning of at most that many UTF-16 units, or bytes, that splits no character.
std::string Utf16Prefix(std::string_view text, size_t units);
std::string Utf8Prefix(std::string_view text, size_t bytes);

}  // namespace pelmix
