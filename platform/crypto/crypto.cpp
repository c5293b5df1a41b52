/*
 * Puts OpenSSL's hashes, ciphers and random source behind functions on strings of raw bytes. Bad
 * cipher input and tokens that do not verify give an empty optional, while a failing HMAC, key
 * derivation or random source throws. Tokens are built on the HMAC and on the constant-time
 * comparison.
 */
#include "platform/crypto/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstring>
#include <memory>

#include "platform/log/log_helper.h"
#include "platform/text/encoding.h"

namespace pelmix {
namespace {

constexpr size_t AesKeyBytes = 32, AesBlockBytes = 16;

// An empty view may hold a null pointer, which some OpenSSL calls read as "not given" instead of
// "no bytes". The result need not end in a zero, so the size must go along with it.
const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

std::optional<std::string> Aes256(std::string_view key, std::string_view iv, std::string_view bytes, bool encrypt) {
    // OpenSSL is not told these lengths and would read past the end of a shorter key or vector.
    if (key.size() != AesKeyBytes || iv.size() != AesBlockBytes) return std::nullopt;
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                 EVP_CIPHER_CTX_free);
    // Room for the padding, which adds 1 to 16 bytes: 8 bytes encrypt to 16, and 16 to 32. The
    // string is cut to the true length afterwards.
    std::string result(bytes.size() + AesBlockBytes, '\0');
    int body = 0, tail = 0;
    // The final step writes behind the body. In decryption it is also where a cut text or wrong
    // padding shows.
    if (!EVP_CipherInit_ex(cipher.get(), EVP_aes_256_cbc(), nullptr, In(key), In(iv), encrypt) ||
        !EVP_CipherUpdate(cipher.get(), Out(result), &body, In(bytes), static_cast<int>(bytes.size())) ||
        !EVP_CipherFinal_ex(cipher.get(), Out(result) + body, &tail)) {
        return std::nullopt;
    }
    result.resize(body + tail);
    return result;
}

}  // namespace

std::string Sha256(std::string_view bytes) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    SHA256(In(bytes), bytes.size(), Out(digest));
    return digest;
}

std::string Sha256Hex(std::string_view bytes) {
    return ToHex(Sha256(bytes));
}

std::string HmacSha256(std::string_view key, std::string_view bytes) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    if (!HMAC(EVP_sha256(), In(key), static_cast<int>(key.size()), In(bytes), bytes.size(), Out(digest), nullptr)) {
        throw Error("HMAC failed");
    }
    return digest;
}

bool SecretsEqual(std::string_view left, std::string_view right) {
    // The sizes must match first, since the comparison reads that many bytes from both. Only the
    // contents are compared in constant time, not the lengths.
    return left.size() == right.size() && CRYPTO_memcmp(In(left), In(right), left.size()) == 0;
}

std::string SecureRandomBytes(size_t count) {
    std::string bytes(count, '\0');
    // On any other result the string may still hold its zeros, which must not pass for random
    // bytes.
    if (RAND_bytes(Out(bytes), static_cast<int>(count)) != 1) throw Error("The secure random source failed");
    return bytes;
}

int SecureRandomInt(int min, int max) {
    // Also keeps the remainder below from dividing by zero.
    if (max <= min) return min;
    // Over 64 bits the bias of the remainder is below one in four billion.
    uint64_t draw = 0;
    std::memcpy(&draw, SecureRandomBytes(sizeof draw).data(), sizeof draw);
    // Worked out in 64 bits, as the span from the lowest to the highest int does not fit an int.
    // With 10 to 15, a draw of 23 leaves 3 and gives 13.
    return static_cast<int>(min + static_cast<int64_t>(draw % (static_cast<int64_t>(max) - min)));
}

std::string Pbkdf2Sha1(std::string_view password, std::string_view salt, int iterations, size_t length) {
    std::string key(length, '\0');
    if (!PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), In(salt),
                                static_cast<int>(salt.size()), iterations, static_cast<int>(length), Out(key))) {
        throw Error("PBKDF2 failed");
    }
    return key;
}

std::optional<std::string> Aes256Encrypt(std::string_view key, std::string_view iv, std::string_view bytes) {
    return Aes256(key, iv, bytes, true);
}

std::optional<std::string> Aes256Decrypt(std::string_view key, std::string_view iv, std::string_view bytes) {
    return Aes256(key, iv, bytes, false);
}

std::string SignToken(std::string_view secret, std::string_view payload) {
    // The signature covers the encoded text, so OpenToken can check it before decoding anything.
    const std::string encoded = ToBase64Url(payload);
    return encoded + '.' + ToBase64Url(HmacSha256(secret, encoded));
}

std::optional<std::string> OpenToken(std::string_view secret, std::string_view token) {
    // The base64url alphabet has no dot, so the first one ends the payload. A second one would
    // fall into the signature and fail the comparison.
    const size_t dot = token.find('.');
    if (secret.empty() || dot == token.npos) return std::nullopt;
    const std::string_view encoded = token.substr(0, dot);
    // Compared as text, so a signature passes only in the spelling that SignToken writes.
    if (!SecretsEqual(token.substr(dot + 1), ToBase64Url(HmacSha256(secret, encoded)))) return std::nullopt;
    return FromBase64Url(encoded);
}

}  // namespace pelmix
