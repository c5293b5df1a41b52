/*
 * Holds stateless helpers, several of them pairs that undo each other: encrypting and decrypting,
 * packing and unpacking a picture, splitting and merging, zipping and unzipping. The halves of a
 * pair share a format and must change together. The text ciphers are a layer over the byte
 * ciphers, with the password hashed by SHA-256 and the encrypted bytes carried as Base64.
 */
#include "client/tools/tarnel/tarnel.h"

#include <fmt/format.h>

#include <istream>
#include <ostream>

#include "platform/crypto/crypto.h"
#include "platform/files/files.h"
#include "platform/gzip/gzip.h"
#include "platform/json/json.h"
#include "platform/text/encoding.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace pelmix::Tarnel {
namespace {

// The salt, the iteration count and the lengths below shape the key and the vector, so texts
// encrypted earlier can be read only while they stay the same.
constexpr std::string_view Salt = "\x5c\x91\x2e\xd7\x43\xa8\x1b\x6f";
constexpr int Iterations = 1000;
constexpr std::size_t KeyBytes = 32;
constexpr std::size_t VectorBytes = 16;
constexpr std::size_t CopyBufferBytes = 4096;

// A parameter of function type becomes a function pointer, so one body serves both directions.
std::optional<std::string> RunCipher(decltype(Aes256Encrypt) cipher, std::string_view bytes,
                                     std::string_view password) {
    // One derivation yields 48 bytes: the first 32 are the key, the other 16 the initialisation
    // vector.
    const std::string secret = Pbkdf2Sha1(password, Salt, Iterations, KeyBytes + VectorBytes);
    return cipher(secret.substr(0, KeyBytes), secret.substr(KeyBytes), bytes);
}

}  // namespace

struct SerializeTexture {
    int w = 0;
    int h = 0;
    std::vector<int> bytes;
};
PELMIX_RECORD(SerializeTexture, "SerializeTexture", w, h, bytes);

std::string textTool::numberFormat(std::int64_t money) {
    constexpr std::int64_t Thousand = 1000;
    std::string text = std::to_string(money);
    std::int64_t unit = Thousand;
    for (const char suffix : {'K', 'M', 'B', 'T', 'Q'}) {
        if (money < unit) break;
        // Each step formats `money` itself and not the text before it, so rounding does not pile
        // up: 2345678 becomes "2345.68K" and then "2.35M".
        text = fmt::format("{:g}{}", RoundHalfEven(static_cast<double>(money) / unit * 100) / 100, suffix);
        // After the last suffix the unit is 10^18, which still fits 64 bits; one more suffix would
        // overflow it.
        unit *= Thousand;
    }
    return text;
}

std::optional<std::string> AEScrypto::AesEncrypt(std::string_view bytes, std::string_view passwordBytes) {
    return RunCipher(Aes256Encrypt, bytes, passwordBytes);
}

std::optional<std::string> AEScrypto::AesDecrypt(std::string_view bytes, std::string_view passwordBytes) {
    return RunCipher(Aes256Decrypt, bytes, passwordBytes);
}

std::optional<std::string> AEScrypto::EncryptText(std::string_view input, std::string_view password) {
    // The hash takes the password's place, so AesDecrypt opens these bytes only when given the
    // same hash.
    const auto bytes = AesEncrypt(input, Sha256(password));
    return bytes ? std::optional(ToBase64(*bytes)) : std::nullopt;
}

std::optional<std::string> AEScrypto::DecryptText(std::string_view input, std::string_view password) {
    const auto bytes = FromBase64(input);
    return bytes ? AesDecrypt(*bytes, Sha256(password)) : std::nullopt;
}

std::optional<std::string> imageConverter::Serialize(const std::filesystem::path& url, QSizeF size) {
    const auto file = ReadFile(url);
    if (!file) return std::nullopt;
    SerializeTexture texture{.w = static_cast<int>(size.width()), .h = static_cast<int>(size.height())};
    // Read as unsigned so that the byte 0xFF is written as 255 and not as -1.
    for (const unsigned char byte : *file) texture.bytes.push_back(byte);
    return WriteJson(texture, Dialect::Plain);
}

QImage imageConverter::DeSerialize(std::string_view text) {
    const auto texture = TryReadJson<SerializeTexture>(text, Dialect::Plain);
    if (!texture) return {};
    const std::vector<uchar> file(texture->bytes.begin(), texture->bytes.end());
    return QImage::fromData(QByteArrayView(file));
}

std::string zipper::CompressStringToByte(std::string_view text) {
    return GzipCompress(text);
}

std::string zipper::DecompressByteToString(std::string_view bytes) {
    return GzipDecompress(bytes);
}

void zipper::CopyTo(std::istream& source, std::ostream& destination) {
    // A short last read puts the stream in a failed state but still counts its bytes, so the loop
    // tests the count: 5000 bytes go out as 4096 and 904.
    char buffer[CopyBufferBytes];
    while (source.read(buffer, sizeof buffer).gcount() > 0) destination.write(buffer, source.gcount());
}

std::vector<std::string> byteTools::BufferSplit(std::string_view bytes, int chunkSize) {
    // Widened before abs() because the lowest int has no positive counterpart. The size is 0 only
    // for empty input, where the loop does not run.
    const std::size_t size = chunkSize == 0 ? bytes.size() : std::abs(std::int64_t{chunkSize});
    std::vector<std::string> chunks;
    for (std::size_t at = 0; at < bytes.size(); at += size) chunks.emplace_back(bytes.substr(at, size));
    return chunks;
}

std::string byteTools::MergeTowToOne(const std::vector<std::string>& chunks) {
    return Join(chunks, "");
}

}  // namespace pelmix::Tarnel
