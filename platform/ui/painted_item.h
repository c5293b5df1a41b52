// The base of items that paint themselves into a texture as large as they really appear on the magnified stage.
#pragma once

#include <QQuickPaintedItem>

namespace pelmix {

class PaintedItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    // Texture pixels for one design pixel: bind it to Stage.pixelScale.
    Q_PROPERTY(qreal pixelScale MEMBER _pixelScale NOTIFY pixelScaleChanged)

public:
    explicit PaintedItem(QQuickItem* parent = nullptr);

signals:
    void pixelScaleChanged();

protected:
    // Has the item painted anew.
    void Refresh();

private:
    qreal _pixelScale = 1;
};

}  // namespace pelmix
