// Bytes as text: base64, hexadecimal and percent-encoding. Raw bytes are held in std::string.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelmix {

std::string ToBase64(std::string_view bytes);
// Skips white space; nothing for a foreign character or wrong padding.
std::optional<std::string> FromBase64(std::string_view text);

// The URL-safe alphabet, without padding.
std::string ToBase64Url(std::string_view bytes);
std::optional<std::string> FromBase64Url(std::string_view text);

// Lower case.
std::string ToHex(std::string_view bytes);

// Escapes all but letters, digits and "-._~", so the result is safe as one path segment or query value.
std::string PercentEncode(std::string_view text);
// A malformed escape stays as it stands.
std::string PercentDecode(std::string_view text);

}  // namespace pelmix
