// Small independent tools: short numbers, password encryption, pictures as text, GZip of texts and byte chunks.
// Raw bytes are held in std::string.
#pragma once

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmix::Tarnel {

namespace textTool {

/// 1500 gives "1.5K" and 2345678 "2.35M"; anything below a thousand stays as it is.
std::string numberFormat(std::int64_t money);

}  // namespace textTool

/// The salt is fixed, so the same text and password always give the same result. Each gives nothing on failure.
namespace AEScrypto {

std::optional<std::string> EncryptText(std::string_view input, std::string_view password);
std::optional<std::string> DecryptText(std::string_view input, std::string_view password);
std::optional<std::string> AesEncrypt(std::string_view bytes, std::string_view passwordBytes);
std::optional<std::string> AesDecrypt(std::string_view bytes, std::string_view passwordBytes);

}  // namespace AEScrypto

namespace imageConverter {

/// A picture file as JSON text; nothing when it cannot be read.
std::optional<std::string> Serialize(const std::filesystem::path& url, QSizeF size);
/// The picture at its own size, whatever size the text states; a null picture on failure.
QImage DeSerialize(std::string_view text);

}  // namespace imageConverter

namespace zipper {

std::string CompressStringToByte(std::string_view text);
/// Throws GzipError for a damaged stream.
std::string DecompressByteToString(std::string_view bytes);
void CopyTo(std::istream& source, std::ostream& destination);

}  // namespace zipper

namespace byteTools {

/// The sign of the size is ignored, and a size of 0 gives one chunk.
std::vector<std::string> BufferSplit(std::string_view bytes, int chunkSize);
std::string MergeTowToOne(const std::vector<std::string>& chunks);

}  // namespace byteTools

}  // namespace pelmix::Tarnel
