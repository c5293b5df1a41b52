/*
 * Shrinks and encodes pictures as JPEG for sending, and decodes received bytes under strict
 * limits. Both directions share ScaledSize, which keeps the proportions and never enlarges.
 * Decoding goes from the first bytes to the header and only then to the pixels, so that each check
 * comes before the costlier step.
 */
#include "chat/service/pictures/media_util.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "platform/log/log.h"
#include "platform/text/numbers.h"

namespace pelmix::chat::MediaUtil {
namespace {

// 8192 × 8192 pixels of 4 bytes are 2^28 bytes, and the shift by 20 turns them into 256 megabytes.
constexpr int MaxDecodedMegabytes = MaxImageDim * MaxImageDim * sizeof(QRgb) >> 20;

struct LadderStep {
    int LongestSide;
    int Quality;
};
// Ordered from best to smallest, since the first step that fits is taken. Quality drops once
// before the size does.
constexpr LadderStep Ladder[] = {{1280, 85}, {1280, 70}, {1080, 62}, {900, 54}, {720, 46}, {600, 40}};

// By the first bytes, so that no other decoder ever sees a stranger's data.
const char* FormatOf(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xD8\xFF")) return "jpeg";
    return bytes.starts_with("\x89PNG") ? "png" : nullptr;
}

// JPEG has no transparency, and what lies under transparent pixels is usually black.
QImage OnWhite(const QImage& image) {
    if (!image.hasAlphaChannel()) return image;
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    // The painter is a temporary, so painting has ended before the image is returned.
    QPainter(&opaque).drawImage(0, 0, image);
    return opaque;
}

}  // namespace

bool IsAspectReasonable(int width, int height, float maxRatio) {
    const auto [shorter, longer] = std::minmax(width, height);
    // The check for 1 comes first and keeps a zero side out of the division.
    return shorter >= 1 && static_cast<float>(longer) / static_cast<float>(shorter) <= maxRatio;
}

QSize ScaledSize(QSize size, int maxDim) {
    const int longer = std::max(size.width(), size.height());
    if (maxDim < 1 || longer <= maxDim) return size;
    const float scale = static_cast<float>(maxDim) / static_cast<float>(longer);
    // A very thin picture would round to nothing: 8192x1 capped at 100 gives 0.01 for the short
    // side, which is raised to 1.
    const auto scaled = [&](int side) { return std::max(1, RoundToInt(scale * static_cast<float>(side))); };
    return {scaled(size.width()), scaled(size.height())};
}

QImage CloneReadableCapped(const QImage& image, int maxDim) {
    const QSize size = ScaledSize(image.size(), maxDim);
    return size == image.size() ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Scaling comes first, so the white background is painted on the smaller picture. The returned
// width and height are those after scaling, not the original's.
EncodedImage EncodeImageForSend(const QImage& image, int maxDim, int jpgQuality) {
    const QImage fitted = OnWhite(CloneReadableCapped(image, maxDim));
    QBuffer jpeg;
    fitted.save(&jpeg, "jpeg", std::clamp(jpgQuality, 1, 100));
    return {jpeg.data().toStdString(), fitted.width(), fitted.height()};
}

EncodedImage EncodeImageProgressive(const QImage& image, std::size_t maxRawBytes) {
    EncodedImage encoded;
    for (const LadderStep& step : Ladder) {
        // Every step starts from the original picture, so the losses of earlier steps do not add
        // up.
        encoded = EncodeImageForSend(image, step.LongestSide, step.Quality);
        if (encoded.Jpeg.size() <= maxRawBytes) break;
    }
    return encoded;
}

QImage DecodeImage(std::string_view bytes) {
    const char* format = FormatOf(bytes);
    if (!format) return {};
    // The bytes are not copied; they only have to last until this call returns.
    QByteArray data = QByteArray::fromRawData(bytes.data(), std::ssize(bytes));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);

    // The header alone tells the size, before any memory is spent on it.
    const QSize size = reader.size();
    if (size.width() > MaxImageDim || size.height() > MaxImageDim) {
        Log::Warning("[MediaUtil] ابعادِ عکس بیش از حد: {}x{} → رد شد.", size.width(), size.height());
        return {};
    }
    // An unreadable header gives a size of -1x-1, which passes the limit above and is caught here.
    if (size.isEmpty()) return {};

    // Qt's own limit, which is one for the process, lies below the largest picture that is allowed here.
    const int usualLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(MaxDecodedMegabytes);
    QImage image = reader.read();
    // Put back at once, because other readers in the process use the same limit.
    QImageReader::setAllocationLimit(usualLimit);
    return image;
}

QImage DecodeImageScaled(std::string_view bytes, int maxDim) {
    return CloneReadableCapped(DecodeImage(bytes), maxDim);
}

}  // namespace pelmix::chat::MediaUtil
