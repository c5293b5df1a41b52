// Hashes, signatures, ciphers and unguessable numbers. Raw bytes are held in std::string.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelmix {

std::string Sha256(std::string_view bytes);
// Lower case.
std::string Sha256Hex(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);
// Takes the same time wherever the two differ.
bool SecretsEqual(std::string_view left, std::string_view right);

// From the system's secure source.
std::string SecureRandomBytes(size_t count);
// From `min` up to, not including, `max`.
int SecureRandomInt(int min, int max);

std::string Pbkdf2Sha1(std::string_view password, std::string_view salt, int iterations, size_t length);
// CBC with PKCS#7 padding, a 32-byte key and a 16-byte vector; nothing on failure.
std::optional<std::string> Aes256Encrypt(std::string_view key, std::string_view iv, std::string_view bytes);
std::optional<std::string> Aes256Decrypt(std::string_view key, std::string_view iv, std::string_view bytes);

// base64url of the payload, a dot, and base64url of the HMAC-SHA256 of that first half.
std::string SignToken(std::string_view secret, std::string_view payload);
// The payload of a token signed under this secret. An empty secret accepts nothing.
std::optional<std::string> OpenToken(std::string_view secret, std::string_view token);

}  // namespace pelmix
