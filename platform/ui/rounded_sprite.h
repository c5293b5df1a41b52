// A rounded box shaded from top to bottom. A Rectangle with a gradient has jagged corners under the software renderer.
#pragma once

#include "platform/ui/painted_item.h"

namespace pelmix {

class RoundedSprite : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius MEMBER _radius NOTIFY lookChanged)
    // Evenly spaced, the top one first.
    Q_PROPERTY(QVariantList colors MEMBER _colors NOTIFY lookChanged)
    Q_PROPERTY(QColor borderColor MEMBER _borderColor NOTIFY lookChanged)
    Q_PROPERTY(qreal thickness MEMBER _thickness NOTIFY lookChanged)

public:
    explicit RoundedSprite(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

signals:
    void lookChanged();

private:
    qreal _radius = 18;
    QVariantList _colors;
    QColor _borderColor = Qt::transparent;
    qreal _thickness = 0;
};

}  // namespace pelmix
