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
    setTextureSize((size() * _pixelScale).toSize());
    update();
}

}  // namespace pelmix
