/*
 * Turns a password into a self-describing scrypt text and checks a password against such a text.
 * Hashing draws a new salt each time, so equal passwords give different texts. Checking reads the
 * cost and salt back from the stored text and derives the key again with them.
 */
#include "services/shooter-accounts/password_hash.h"

#include <openssl/evp.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/crypto/crypto.h"
#include "platform/text/encoding.h"
#include "platform/text/strings.h"

namespace pelmix::shooter {
namespace {

constexpr uint64_t CostN = 1 << 14;
constexpr uint64_t BlockR = 8;
constexpr uint64_t ParallelP = 1;
constexpr size_t SaltBytes = 16;
constexpr size_t HashBytes = 32;
// scrypt needs about 128 * N * r bytes, here 128 * 16384 * 8 = 16 MiB, so raising N or r must stay
// under this limit or the derivation fails.
constexpr uint64_t MaxMemory = 64ull << 20;

std::optional<std::string> Scrypt(std::string_view password, std::string_view salt, uint64_t n, uint64_t r,
                                  uint64_t p) {
    std::string key(HashBytes, '\0');
    if (EVP_PBE_scrypt(password.data(), password.size(), reinterpret_cast<const unsigned char*>(salt.data()),
                       salt.size(), n, r, p, MaxMemory, reinterpret_cast<unsigned char*>(key.data()),
                       key.size()) != 1) {
        return std::nullopt;
    }
    return key;
}

std::optional<uint64_t> Number(const std::string& text) {
    // At most nine digits, so stoull can neither overflow nor throw.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoull(text);
}

}  // namespace

std::string HashPassword(std::string_view password) {
    const std::string salt = SecureRandomBytes(SaltBytes);
    const std::optional<std::string> key = Scrypt(password, salt, CostN, BlockR, ParallelP);
    if (!key) throw std::runtime_error("scrypt failed");
    return "scrypt$" + std::to_string(CostN) + "$" + std::to_string(BlockR) + "$" + std::to_string(ParallelP) + "$" +
           ToBase64(salt) + "$" + ToBase64(*key);
}

bool CheckPassword(std::string_view password, std::string_view stored) {
    const std::vector<std::string> parts = Split(stored, "$");
    if (parts.size() != 6 || parts[0] != "scrypt") return false;
    const auto n = Number(parts[1]);
    const auto r = Number(parts[2]);
    const auto p = Number(parts[3]);
    const auto salt = FromBase64(parts[4]);
    const auto expected = FromBase64(parts[5]);
    // Costs up to today's constants are accepted, so raising a constant keeps old hashes usable,
    // while lowering one locks out the accounts hashed above it.
    if (!n || !r || !p || !salt || !expected || *n > CostN || *r > BlockR || *p > ParallelP) return false;
    const std::optional<std::string> key = Scrypt(password, *salt, *n, *r, *p);
    return key && SecretsEqual(*key, *expected);
}

}  // namespace pelmix::shooter
