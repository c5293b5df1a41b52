// Seats around a capsule-shaped table: two straight sides joined by half circles.
#pragma once

#include <QPointer>
#include <QQuickItem>

namespace pelmix {

// Spreads its visible children evenly along the outline, the first at the bottom and the others clockwise (a
// spacingMultiplier of -1 turns that round). Each child is centred on its point, and follows every change.
class UICapsuleRectangleEqualLayout : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(CapsuleLayout)
    Q_PROPERTY(CapsuleOrientation orientation MEMBER orientation NOTIFY shapeChanged)
    Q_PROPERTY(qreal bodyLength MEMBER bodyLength NOTIFY shapeChanged)
    Q_PROPERTY(qreal capsuleWidth MEMBER capsuleWidth NOTIFY shapeChanged)
    Q_PROPERTY(qreal spacingMultiplier MEMBER spacingMultiplier NOTIFY shapeChanged)
    Q_PROPERTY(qreal rotationOffset MEMBER rotationOffset NOTIFY shapeChanged)
    Q_PROPERTY(QQuickItem* tableReference MEMBER tableReference NOTIFY shapeChanged)

public:
    enum class CapsuleOrientation { Vertical, Horizontal };
    Q_ENUM(CapsuleOrientation)

    explicit UICapsuleRectangleEqualLayout(QQuickItem* parent = nullptr);

    // The place of one of `count` seats, from the capsule's centre, with y pointing up.
    QPointF SeatPoint(int seat, int count) const;
    Q_INVOKABLE void LayoutProfiles();

    CapsuleOrientation orientation = CapsuleOrientation::Vertical;
    qreal bodyLength = 500;
    qreal capsuleWidth = 300;
    qreal spacingMultiplier = 1;
    // A share of the perimeter.
    qreal rotationOffset = 0;
    // What to centre on, if not the layout itself.
    QPointer<QQuickItem> tableReference;

signals:
    void shapeChanged();

private:
    void updatePolish() override { LayoutProfiles(); }
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void FollowSizeOf(QQuickItem* item);
    QPointF OutlinePoint(qreal distance) const;
};

}  // namespace pelmix
