/*
 * Keeps the photo's pan, quarter turns, flip and square size, and turns them into one transform
 * that serves both the screen and the baked avatar. Changes of pan and square go through ClampPan,
 * which keeps the photo under the whole square; Rotate and SetSquareMax keep that true by centring
 * and by scaling everything alike.
 */
#include "chat/screens/cropper/crop_framing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace pelmix::chat {
namespace {

constexpr int StepsPerTurn = 4;
constexpr qreal DegreesPerStep = 90;
constexpr qreal BrightnessLevels = 60;
constexpr qreal MiddleGrey = 127.5;

// Halves go to the even neighbour.
int RoundInto(qreal value, int count) {
    // 72.5 gives 72 and 127.5 gives 128; results outside 0 to count - 1 move to the nearer end.
    return std::clamp(static_cast<int>(std::lrint(value)), 0, count - 1);
}

}  // namespace

void CropFraming::SetSquareMax(qreal squareMax) {
    // With 300 becoming 90 the growth is 0.3, so a square of 120 becomes 36 and an offset of 90
    // becomes 27.
    const qreal growth = squareMax / _squareMax;
    _squareMax = squareMax;
    _squareSide *= growth;
    _panOffset *= growth;
}

void CropFraming::PanBy(QPointF movement) {
    _panOffset += movement;
    ClampPan();
}

void CropFraming::DragCornerTo(QPointF point) {
    // The point is counted from the centre, so the farther of its coordinates is half a side.
    const qreal wanted = 2 * std::max(std::abs(point.x()), std::abs(point.y()));
    _squareSide = std::clamp(wanted, squareMinRatio * _squareMax, _squareMax);
    ClampPan();
}

void CropFraming::Rotate() {
    _rotationSteps = (_rotationSteps + 1) % StepsPerTurn;
    // The turn swaps the room for panning between the axes; the centre is valid either way.
    _panOffset = {};
}

// The photo always covers the square.
void CropFraming::ClampPan() {
    // A photo of 1200 by 800 with `_squareMax` 900 is drawn 1350 by 900. A full square then leaves
    // (1350 - 900) / 2 = 225 of pan each way across, and none up or down.
    const QSizeF extent = QSizeF(_rotationSteps % 2 == 0 ? _photo : _photo.transposed()) * UnitsPerPixel();
    const auto clamp = [this](qreal offset, qreal length) {
        // Rounding could make the length a hair shorter than the square, and std::clamp needs its
        // lower bound not above the upper.
        const qreal slack = std::max(0.0, (length - _squareSide) / 2);
        return std::clamp(offset, -slack, slack);
    };
    _panOffset = {clamp(_panOffset.x(), extent.width()), clamp(_panOffset.y(), extent.height())};
}

QTransform CropFraming::PhotoTransform() const {
    const qreal scale = UnitsPerPixel();
    // A point meets these steps from last to first: centred, mirrored and scaled, turned, then
    // panned. The flip thus mirrors the photo's own left and right, whatever the turn.
    return QTransform::fromTranslate(_panOffset.x(), _panOffset.y())
        .rotate(DegreesPerStep * _rotationSteps)
        .scale(_flippedH ? -scale : scale, scale)
        .translate(-_photo.width() / 2.0, -_photo.height() / 2.0);
}

// The preview's own transform, walked backwards, so that the two cannot disagree.
QImage CropFraming::Bake(const QImage& source, int outputSize) const {
    const QTransform toPhoto = PhotoTransform().inverted();
    // Samples at pixel centres: with a side and an output of 400, pixel 0 lies at -199.5 and pixel
    // 399 at 199.5.
    const auto centreOf = [&](int pixel) { return ((pixel + 0.5) / outputSize - 0.5) * _squareSide; };
    const int width = source.width();
    const int height = source.height();

    QImage baked(outputSize, outputSize, QImage::Format_ARGB32);
    for (int row = 0; row < outputSize; ++row) {
        for (int column = 0; column < outputSize; ++column) {
            const QPointF point = toPhoto.map(QPointF(centreOf(column), centreOf(row)));
            const int rowFromBottom = RoundInto(height - point.y(), height);
            baked.setPixel(column, row, source.pixel(RoundInto(point.x(), width), height - 1 - rowFromBottom));
        }
    }
    return baked;
}

QImage AdjustBrightnessContrast(QImage picture, qreal brightness, qreal contrast) {
    if (brightness == 0 && contrast == 0) return picture;
    std::array<int, 256> levels;
    for (int value = 0; value < std::ssize(levels); ++value) {
        // At full brightness 10 becomes 70. At contrast 1, 100 becomes (100 - 127.5) * 2 + 127.5 =
        // 72.5, and at -1 every value becomes the middle grey.
        const qreal adjusted = (value + BrightnessLevels * brightness - MiddleGrey) * (contrast + 1) + MiddleGrey;
        levels[value] = RoundInto(adjusted, levels.size());
    }
    for (int row = 0; row < picture.height(); ++row) {
        // scanLine detaches the shared pixels, so the caller's image keeps its own.
        for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(picture.scanLine(row)), picture.width()))
            pixel = qRgba(levels[qRed(pixel)], levels[qGreen(pixel)], levels[qBlue(pixel)], qAlpha(pixel));
    }
    return picture;
}

}  // namespace pelmix::chat
