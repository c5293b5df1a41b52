/*
 * Checks the hash, the HMAC and the key derivation against known answers, and the cipher by a
 * round trip.
 */
#include "platform/crypto/crypto.h"

#include <gtest/gtest.h>

#include "platform/text/encoding.h"

namespace pelmix {
namespace {

TEST(Crypto, MatchesThePublishedVectors) {
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(ToHex(Pbkdf2Sha1("password", "salt", 2, 20)), "ea600e44311f192490414fa62d3027f05da0c066");
}

TEST(Crypto, DecryptsWhatItEncryptedAndRefusesACutText) {
    const std::string key(32, 'k'), iv(16, 'v');
    const std::string cipher = Aes256Encrypt(key, iv, "سلام").value();
    EXPECT_EQ(Aes256Decrypt(key, iv, cipher), "سلام");
    // The text is 8 bytes in UTF-8 and encrypts to one block of 16. The 15 left after the cut are
    // no whole block, so the final step fails.
    EXPECT_EQ(Aes256Decrypt(key, iv, cipher.substr(1)), std::nullopt);
}

}  // namespace
}  // namespace pelmix
