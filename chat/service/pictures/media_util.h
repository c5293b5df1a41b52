// Fits a picture into a size budget for sending, and decodes other users' pictures with care.
#pragma once

#include <QImage>
#include <string>
#include <string_view>

namespace pelmix::chat::MediaUtil {

inline constexpr std::size_t MaxUploadRawBytes = 5'400'000;
inline constexpr int MaxImageDim = 8192;

struct EncodedImage {
    std::string Jpeg;
    int Width = 0;
    int Height = 0;
};

bool IsAspectReasonable(int width, int height, float maxRatio);

// The size itself when neither side is above `maxDim`, or when that is below 1.
QSize ScaledSize(QSize size, int maxDim);
QImage CloneReadableCapped(const QImage& image, int maxDim);

EncodedImage EncodeImageForSend(const QImage& image, int maxDim, int jpgQuality);
// Lowers size and quality step by step until the picture fits. The last step's result is given even if it does not.
EncodedImage EncodeImageProgressive(const QImage& image, std::size_t maxRawBytes);

// A null picture for anything but a JPEG or PNG of at most `MaxImageDim` a side.
QImage DecodeImage(std::string_view bytes);
QImage DecodeImageScaled(std::string_view bytes, int maxDim);

}  // namespace pelmix::chat::MediaUtil
