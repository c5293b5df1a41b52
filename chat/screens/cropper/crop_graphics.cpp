/*
 * Paints the cropper's photo through the framing's transform, and the mask over it as a path with
 * a hole. Both items repaint on a signal: the preview on the cropper's `changed`, the mask on its
 * own `lookChanged`.
 */
#include "chat/screens/cropper/crop_graphics.h"

#include <QPainter>
#include <QPainterPath>

namespace pelmix::chat {

void AvatarCropPreview::SetCropper(AvatarCropper* cropper) {
    // Otherwise the former cropper would go on refreshing this item, and setting the same one
    // twice would connect it twice.
    if (_cropper) _cropper->disconnect(this);
    _cropper = cropper;
    if (cropper) connect(cropper, &Screen::changed, this, &AvatarCropPreview::Refresh);
    Refresh();
}

void AvatarCropPreview::paint(QPainter* painter) {
    if (!_cropper) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(width() / 2, height() / 2);
    // Combining keeps the move to the item's centre, from which the framing counts its points.
    painter->setTransform(_cropper->Framing().PhotoTransform(), /*combine*/ true);
    painter->drawImage(QPointF(), _cropper->Preview());
}

AvatarCropCircleMaskGraphic::AvatarCropCircleMaskGraphic(QQuickItem* parent) : PaintedItem(parent) {
    connect(this, &AvatarCropCircleMaskGraphic::lookChanged, this, &AvatarCropCircleMaskGraphic::Refresh);
}

void AvatarCropCircleMaskGraphic::paint(QPainter* painter) {
    const QRectF square(QPointF(), size());
    // A path fills by the odd-even rule, so what two shapes both cover stays empty. A width of 100
    // with a ring of 6 gives radii of 50 and 44; a ring thicker than the radius fills the circle.
    QPainterPath shape;
    shape.addEllipse(square);
    if (_mode == SquareMinusCircle) {
        shape.addRect(square);
    } else {
        shape.addEllipse(square.center(), std::max(0.0, width() / 2 - _ringThickness),
                         std::max(0.0, height() / 2 - _ringThickness));
    }
    painter->fillPath(shape, _color);
}

}  // namespace pelmix::chat
