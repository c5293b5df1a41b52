/*
 * Converts bytes to and from base64, hexadecimal and percent-encoding. Both base64 variants share
 * Encode and Decode and differ in the Alphabet passed and in padding, which only the standard pair
 * adds and strips. The URL-safe table also tells PercentEncode which bytes may stay as they are.
 */
#include "platform/text/encoding.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace pelmix {
namespace {

struct Alphabet {
    std::string_view Digits;
    std::array<int8_t, 256> Values{};

    constexpr explicit Alphabet(std::string_view digits) : Digits(digits) {
        // -1 marks a byte that is no digit of the alphabet.
        Values.fill(-1);
        for (size_t i = 0; i < digits.size(); ++i) Values[static_cast<uint8_t>(digits[i])] = static_cast<int8_t>(i);
    }
};

constexpr Alphabet Standard("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
constexpr Alphabet UrlSafe("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_");

std::string Encode(std::string_view bytes, const Alphabet& alphabet) {
    std::string text;
    text.reserve(bytes.size() / 3 * 4 + 4);
    // Only the lowest `count` bits are still to be written; older ones stay above them until they
    // are shifted out, and the mask with 63 hides them. For "M" (77), 77 >> 2 gives 19, "T"; the 2
    // bits left, 01, are filled up with zeros to 16, "Q".
    uint32_t bits = 0;
    int count = 0;
    for (const uint8_t byte : bytes) {
        bits = bits << 8 | byte;
        for (count += 8; count >= 6; count -= 6) text += alphabet.Digits[bits >> (count - 6) & 63];
    }
    if (count > 0) text += alphabet.Digits[bits << (6 - count) & 63];
    return text;
}

std::optional<std::string> Decode(std::string_view text, const Alphabet& alphabet) {
    // A single digit left over holds 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    uint32_t bits = 0;
    int count = 0;
    for (const uint8_t digit : text) {
        // Refused before the value is merged, since a -1 would set all the higher bits.
        if (alphabet.Values[digit] < 0) return std::nullopt;
        bits = bits << 6 | alphabet.Values[digit];
        count += 6;
        // Four digits give three bytes: the count goes 6, 12 to 4, 10 to 2, 8 to 0. Bits left at
        // the end are dropped.
        if (count < 8) continue;
        count -= 8;
        bytes += static_cast<char>(bits >> count);
    }
    return bytes;
}

}  // namespace

std::string ToBase64(std::string_view bytes) {
    std::string text = Encode(bytes, Standard);
    // The outer remainder makes it 0 rather than 4 when the length is already a multiple of four:
    // "TQ" gets two signs, "TWFu" none.
    text.append((4 - text.size() % 4) % 4, '=');
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    if (digits.size() % 4 != 0) return std::nullopt;
    // At most two signs are taken off; a third stays and makes Decode refuse the text.
    for (int padding = 0; padding < 2 && digits.ends_with('='); ++padding) digits.pop_back();
    return Decode(digits, Standard);
}

std::string ToBase64Url(std::string_view bytes) {
    return Encode(bytes, UrlSafe);
}

std::optional<std::string> FromBase64Url(std::string_view text) {
    return Decode(text, UrlSafe);
}

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : bytes) text += {Digits[byte >> 4], Digits[byte & 15]};
    return text;
}

std::string PercentEncode(std::string_view text) {
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string encoded;
    for (const uint8_t byte : text) {
        // The URL-safe digits are the letters, the digits, "-" and "_". Other characters are
        // escaped byte by byte, so "é" in UTF-8 becomes "%C3%A9".
        if (UrlSafe.Values[byte] >= 0 || byte == '.' || byte == '~') {
            encoded += static_cast<char>(byte);
        } else {
            encoded += {'%', Digits[byte >> 4], Digits[byte & 15]};
        }
    }
    return encoded;
}

std::string PercentDecode(std::string_view text) {
    std::string decoded;
    for (size_t at = 0; at < text.size(); ++at) {
        uint8_t byte = 0;
        const char* digits = text.data() + at + 1;
        // Both characters must be hexadecimal: in "%4G" the parse stops after one, so the "%" is
        // copied as it is. A "+" is not turned into a space.
        if (text[at] == '%' && at + 2 < text.size() &&
            std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            decoded += static_cast<char>(byte);
            at += 2;
        } else {
            decoded += text[at];
        }
    }
    return decoded;
}

}  // namespace pelmix
