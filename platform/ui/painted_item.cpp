#include "platform/ui/painted_item.h"

namespace pelmix {

PaintedItem::PaintedItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setSmooth(true);
    setAntialiasing(true);
    connect(this, &PaintedItem::pixelScaleChanged, this, &PaintedItem::Refresh);
    connect(this, &QQuickItem::widthChanged, this, &PaintedItem::Refresh);
    connect(this, &QQuickItem::heightChanged, this, &PaintedItem::Refresh);
}

void PaintedItem::Refresh() {
    // An item thinner than a texture pixel (while it grows or shrinks) still gets one: a texture without pixels
    // cannot be painted.
    setTextureSize((size() * _pixelScale).toSize().expandedTo({1, 1}));
    update();
}

}  // namespace pelmix
