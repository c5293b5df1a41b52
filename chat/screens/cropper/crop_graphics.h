// What the cropper's stage paints: the photo, and the round window over it.
#pragma once

#include <QColor>
#include <QPointer>

#include "chat/screens/cropper/avatar_cropper.h"
#include "platform/ui/painted_item.h"

namespace pelmix::chat {

/// Fills the stage. A long, thin photo is far larger than any texture, so only what shows of it is painted.
class AvatarCropPreview : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pelmix::chat::AvatarCropper* cropper READ Cropper WRITE SetCropper)

public:
    using PaintedItem::PaintedItem;

    AvatarCropper* Cropper() const { return _cropper; }
    void SetCropper(AvatarCropper* cropper);
    void paint(QPainter* painter) override;

private:
    QPointer<AvatarCropper> _cropper;
};

/// Either the corners outside the circle that fits this item, or a band just inside that circle.
class AvatarCropCircleMaskGraphic : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MaskMode mode MEMBER _mode NOTIFY lookChanged)
    Q_PROPERTY(qreal ringThickness MEMBER _ringThickness NOTIFY lookChanged)
    Q_PROPERTY(QColor color MEMBER _color NOTIFY lookChanged)

public:
    enum MaskMode { SquareMinusCircle, CircleRing };
    Q_ENUM(MaskMode)

    explicit AvatarCropCircleMaskGraphic(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

signals:
    void lookChanged();

private:
    MaskMode _mode = SquareMinusCircle;
    qreal _ringThickness = 6;
    QColor _color;
};

}  // namespace pelmix::chat
