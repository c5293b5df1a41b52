/*
 * Checks the choice of step when encoding and the refusals when decoding, with pictures made on
 * the spot. What the encoder produces is decoded again by the code under test, so both directions
 * are covered.
 */
#include "chat/service/pictures/media_util.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QRandomGenerator>

#include "platform/log/log_capture.h"

namespace pelmix::chat::MediaUtil {
namespace {

std::string Encoded(QSize size, const char* format) {
    // One bit a pixel keeps even the 8192x8192 picture at 8 megabytes before encoding.
    QImage image(size, QImage::Format_Mono);
    image.fill(0);
    QBuffer bytes;
    image.save(&bytes, format);
    return bytes.data().toStdString();
}

TEST(EncodeImageProgressive, StopsAtTheFirstStepThatFits) {
    QImage noise(1600, 1200, QImage::Format_RGB32);
    // Noise compresses badly, so each step gives a distinct size; the fixed seed repeats the same
    // picture.
    QRandomGenerator(1).fillRange(reinterpret_cast<quint32*>(noise.bits()), noise.sizeInBytes() / 4);
    const std::size_t fourthStep = EncodeImageForSend(noise, 900, 54).Jpeg.size();
    // A budget of exactly the fourth step's size must stop there, and with 1 byte nothing fits, so
    // the last step's 600x450 is returned.
    for (const auto& [budget, size] :
         {std::pair{MaxUploadRawBytes, QSize(1280, 960)}, {fourthStep, QSize(900, 675)}, {1, QSize(600, 450)}}) {
        const EncodedImage encoded = EncodeImageProgressive(noise, budget);
        EXPECT_EQ(QSize(encoded.Width, encoded.Height), size);
        EXPECT_EQ(DecodeImage(encoded.Jpeg).size(), size);
    }
    // A ratio of exactly 5 is allowed and 5.01 is not, whichever side is longer.
    EXPECT_TRUE(IsAspectReasonable(100, 500, 5));
    EXPECT_FALSE(IsAspectReasonable(501, 100, 5));
}

TEST(DecodeImage, TakesOnlyJpegAndPngWithinTheLimit) {
    EXPECT_EQ(DecodeImage(Encoded({8192, 8192}, "png")).width(), 8192);
    EXPECT_EQ(DecodeImageScaled(Encoded({8192, 1}, "png"), 100).size(), QSize(100, 1));
    for (const std::string& bytes :
         {Encoded({8, 8}, "bmp"), std::string("<svg/>"), std::string("\x89PNG"), std::string()})
        EXPECT_TRUE(DecodeImage(bytes).isNull());

    // Only a look at the header can tell the size of a picture whose pixels are missing.
    const LogCapture log;
    const std::string tooWide = Encoded({8193, 4000}, "png");
    // Cuts the file 8 bytes after the start of "IDAT", so the header is whole and the pixels are
    // missing. The log line proves that the size was the reason for the refusal.
    EXPECT_TRUE(DecodeImage(tooWide.substr(0, tooWide.find("IDAT") + 8)).isNull());
    EXPECT_TRUE(log.Contains("8193x4000"));
}

}  // namespace
}  // namespace pelmix::chat::MediaUtil
