/*
 * Runs Tarnel helpers on small samples and passes the results on by signal. The split and the
 * merge work as a pair through `_buf`, and the two picture samples through `_serializedImage`, so
 * the first of each pair has to run before the second has anything to show.
 */
#include "client/tools/tarnel/tarnel_demo.h"

#include "client/tools/tarnel/tarnel.h"
#include "platform/ui/qt_text.h"

namespace pelmix {
namespace {

using namespace Tarnel;

// Cut into chunks of 512, these bytes give three chunks, the last one of 176.
constexpr std::size_t SampleBytes = 1200;
constexpr int ChunkBytes = 512;
constexpr QSizeF PictureSize(256, 256);
constexpr std::int64_t SampleNumber = 10'000'000;

}  // namespace

demo::demo(std::string password, std::filesystem::path picture)
    : _password(std::move(password)), _picture(std::move(picture)), _bigByteArray(SampleBytes, 'x') {}

void demo::byteToolExample_splitByte() {
    _buf = byteTools::BufferSplit(_bigByteArray, ChunkBytes);
    emit reported(QString::number(_buf.size()));
}

void demo::byteToolExample_MergeTowToOne() {
    _bigByteArray = byteTools::MergeTowToOne(_buf);
    emit reported(QString::number(_bigByteArray.size()));
}

void demo::cryptoExmaple_Encrypt(const QString& str) {
    ReportCipher(AEScrypto::EncryptText, str);
}

void demo::cryptoExmaple_Decrypt(const QString& str) {
    ReportCipher(AEScrypto::DecryptText, str);
}

void demo::ReportCipher(Cipher cipher, const QString& input) {
    if (_password.empty()) {
        emit reported("PELMIX_DEMO_PASSWORD is not set");
        return;
    }
    // A failed cipher gives an empty optional, which is shown as a line of its own.
    emit reported(ToQt(cipher(ToStd(input), _password).value_or("no result")));
}

void demo::ImageToolsExample_Serialize() {
    _serializedImage = imageConverter::Serialize(_picture, PictureSize).value_or("");
    emit reported(QString("%1 characters").arg(_serializedImage.size()));
}

void demo::ImageToolsExample_Deserialize() {
    _img = imageConverter::DeSerialize(_serializedImage);
    emit imgChanged();
}

void demo::convertBigNumbersTo_K_M() {
    emit reported(ToQt(textTool::numberFormat(SampleNumber)));
}

void demo::CompressStringToByte_DecompressByteToString() {
    const std::string bytes = zipper::CompressStringToByte("test mess");
    // GZip adds 18 bytes of header and trailer, so this size exceeds the nine characters packed.
    emit reported(QString::number(bytes.size()));
    emit reported(ToQt(zipper::DecompressByteToString(bytes)));
}

}  // namespace pelmix
