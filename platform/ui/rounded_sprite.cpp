/*
 * Draws the fill and the border of a rounded box in one call, and calls Refresh whenever one of
 * its properties changes.
 */
#include "platform/ui/rounded_sprite.h"

#include <QPainter>

namespace pelmix {

RoundedSprite::RoundedSprite(QQuickItem* parent) : PaintedItem(parent) {
    connect(this, &RoundedSprite::lookChanged, this, &RoundedSprite::Refresh);
}

void RoundedSprite::paint(QPainter* painter) {
    QLinearGradient shade(0, 0, 0, height());
    for (qsizetype i = 0; i < _colors.size(); ++i) {
        // Three colours stand at 0, 0.5 and 1; for a single one the divisor is held at 1 instead
        // of 0.
        shade.setColorAt(i / std::max(1.0, _colors.size() - 1.0), _colors[i].value<QColor>());
    }
    painter->setBrush(_colors.isEmpty() ? QBrush() : QBrush(shade));
    painter->setPen(_thickness > 0 ? QPen(_borderColor, _thickness) : QPen(Qt::NoPen));
    // A pen straddles its path, so the path moves in by half the thickness to keep the whole
    // border inside the item.
    const qreal inset = _thickness / 2;
    painter->drawRoundedRect(boundingRect().adjusted(inset, inset, -inset, -inset), _radius - inset, _radius - inset);
}

}  // namespace pelmix
