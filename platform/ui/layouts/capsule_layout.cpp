#include "platform/ui/layouts/capsule_layout.h"

#include <cmath>
#include <numbers>

namespace pelmix {

using std::numbers::pi;

UICapsuleRectangleEqualLayout::UICapsuleRectangleEqualLayout(QQuickItem* parent) : QQuickItem(parent) {
    connect(this, &UICapsuleRectangleEqualLayout::shapeChanged, this, &QQuickItem::polish);
    FollowSizeOf(this);
}

QPointF UICapsuleRectangleEqualLayout::SeatPoint(int seat, int count) const {
    const qreal radius = capsuleWidth / 2;
    const qreal perimeter = 2 * bodyLength + 2 * pi * radius;
    if (perimeter <= 0 || radius <= 0) return {};
    const qreal bottomCentre = 2 * bodyLength + 1.5 * pi * radius;
    const qreal step = spacingMultiplier * perimeter / count;
    const QPointF point = OutlinePoint(std::fmod(bottomCentre + step * seat + perimeter * rotationOffset, perimeter));
    return orientation == CapsuleOrientation::Vertical ? point : point.transposed();
}

// Walks clockwise from the bottom of the left side.
QPointF UICapsuleRectangleEqualLayout::OutlinePoint(qreal distance) const {
    const qreal radius = capsuleWidth / 2;
    const qreal half = bodyLength / 2;
    if (distance < bodyLength) return {-radius, distance - half};
    distance -= bodyLength;
    if (distance < pi * radius)
        return {-radius * std::cos(distance / radius), half + radius * std::sin(distance / radius)};
    distance -= pi * radius;
    if (distance < bodyLength) return {radius, half - distance};
    distance -= bodyLength;
    return {radius * std::cos(distance / radius), -half - radius * std::sin(distance / radius)};
}

void UICapsuleRectangleEqualLayout::LayoutProfiles() {
    QList<QQuickItem*> seats = childItems();
    seats.removeIf([](QQuickItem* child) { return !child->isVisible() || child->inherits("QQuickRepeater"); });
    const QQuickItem* table = tableReference ? tableReference.data() : this;
    const QPointF centre = table->mapToItem(this, table->boundingRect().center());
    for (int i = 0; i < seats.size(); ++i) {
        const QPointF point = SeatPoint(i, static_cast<int>(seats.size()));
        seats[i]->setRotation(0);
        seats[i]->setPosition((centre + QPointF(point.x(), -point.y()) - seats[i]->boundingRect().center()).toPoint());
    }
}

void UICapsuleRectangleEqualLayout::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemChildAddedChange) FollowSizeOf(data.item);
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange) polish();
    QQuickItem::itemChange(change, data);
}

void UICapsuleRectangleEqualLayout::FollowSizeOf(QQuickItem* item) {
    for (auto signal : {&QQuickItem::widthChanged, &QQuickItem::heightChanged, &QQuickItem::visibleChanged}) {
        connect(item, signal, this, &QQuickItem::polish);
    }
}

}  // namespace pelmix
