// How a photo lies under the crop square, and the picture that this gives. Lengths are in interface units, and points
// are counted from the square's centre, y downwards.
#pragma once

#include <QImage>
#include <QTransform>

namespace pelmix::chat {

class CropFraming {
public:
    static constexpr qreal squareMinRatio = 0.4;

    CropFraming() = default;
    /// The photo's shorter side is always drawn `squareMax` long.
    CropFraming(QSize photo, qreal squareMax) : _photo(photo), _squareMax(squareMax), _squareSide(squareMax) {}

    qreal SquareSide() const { return _squareSide; }
    QPointF PanOffset() const { return _panOffset; }

    /// The stage has another size; the same part of the photo stays in the square.
    void SetSquareMax(qreal squareMax);
    void PanBy(QPointF movement);
    void DragCornerTo(QPointF point);
    void Rotate();
    void Flip() { _flippedH = !_flippedH; }

    /// From the photo's pixels to the stage.
    QTransform PhotoTransform() const;
    /// What is in the square, as a picture of that side. `source` is the photo, with 32 bits a pixel.
    QImage Bake(const QImage& source, int outputSize) const;

private:
    qreal UnitsPerPixel() const { return _squareMax / std::min(_photo.width(), _photo.height()); }
    void ClampPan();

    QSize _photo{1, 1};
    qreal _squareMax = 1;
    qreal _squareSide = 1;
    QPointF _panOffset;
    int _rotationSteps = 0;  ///< Quarter turns, clockwise.
    bool _flippedH = false;
};

/// Both values run from -1 to 1, and 0 changes nothing. The picture is in QImage::Format_ARGB32.
QImage AdjustBrightnessContrast(QImage picture, qreal brightness, qreal contrast);

}  // namespace pelmix::chat
