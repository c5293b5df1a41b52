/*
 * Turns a preference's text into Base64 cipher text and back, under one key and vector derived
 * from the constants below. Encrypting goes from UTF-8 to UTF-16LE, AES and Base64, and decrypting
 * takes the same steps backwards. A step that fails yields an empty string, which a caller can't
 * tell from an empty value.
 */
#include "shooter/accounts/local_store.h"

#include <optional>

#include "platform/crypto/crypto.h"
#include "platform/text/encoding.h"
#include "platform/text/unicode.h"

namespace pelmix::shooter {
namespace {

// A change to the key text, the salt or the count makes the values already stored on devices
// unreadable.
constexpr std::string_view LocalKey = "zorv.local.preferences";
constexpr std::string_view Salt = "\x5a\x4f\x52\x56\x2e\x6d\x69\x72\x65\x6c\x6f\x2e\x31";
constexpr int Iterations = 1000;

struct KeyAndVector {
    std::string Key, Vector;
};

// The derivation runs once, at the first use. Its 48 bytes split into a 32-byte key and a 16-byte
// vector.
const KeyAndVector& Derived() {
    static const KeyAndVector derived = [] {
        const std::string bytes = Pbkdf2Sha1(LocalKey, Salt, Iterations, 48);
        return KeyAndVector{bytes.substr(0, 32), bytes.substr(32, 16)};
    }();
    return derived;
}

std::string ToUtf16Le(std::string_view text) {
    std::string bytes;
    const auto unit = [&](char16_t value) {
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>(value >> 8);
    };
    for (const char32_t code : ToUtf32(text)) {
        if (code < 0x10000) {
            unit(static_cast<char16_t>(code));
        } else {
            // A code above 0xFFFF takes two units: 0x1F600 leaves 0xF600, which gives 0xD83D and
            // 0xDE00.
            const char32_t rest = code - 0x10000;
            unit(static_cast<char16_t>(0xD800 + (rest >> 10)));
            unit(static_cast<char16_t>(0xDC00 + (rest & 0x3FF)));
        }
    }
    return bytes;
}

std::optional<std::string> FromUtf16Le(std::string_view bytes) {
    // Each unit is two bytes, so an odd length can't be UTF-16.
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::u32string codes;
    for (size_t at = 0; at < bytes.size(); at += 2) {
        const char32_t unit = static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
        if (unit >= 0xD800 && unit < 0xDC00 && at + 3 < bytes.size()) {
            const char32_t low =
                static_cast<unsigned char>(bytes[at + 2]) | (static_cast<unsigned char>(bytes[at + 3]) << 8);
            codes += 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            // Steps over the second unit, already joined into this code.
            at += 2;
        } else {
            codes += unit;
        }
    }
    return ToUtf8(codes);
}

}  // namespace

std::string LocalEncrypt(std::string_view text) {
    if (text.empty()) return {};
    const std::optional<std::string> cipher = Aes256Encrypt(Derived().Key, Derived().Vector, ToUtf16Le(text));
    return cipher ? ToBase64(*cipher) : std::string();
}

std::string LocalDecrypt(std::string_view value) {
    if (value.empty()) return {};
    const std::optional<std::string> cipher = FromBase64(value);
    if (!cipher) return {};
    const std::optional<std::string> plain = Aes256Decrypt(Derived().Key, Derived().Vector, *cipher);
    if (!plain) return {};
    return FromUtf16Le(*plain).value_or(std::string());
}

}  // namespace pelmix::shooter
