// A picture cropped to fill a rounded box. It is painted, because masks need shaders and the software renderer has
// none.
#pragma once

#include <QImage>
#include <QUrl>

#include "platform/ui/painted_item.h"

namespace pelmix {

class RoundedImage : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A file, a resource or an image provider's address; or set `image` directly.
    Q_PROPERTY(QUrl source MEMBER _source WRITE SetSource NOTIFY imageChanged)
    Q_PROPERTY(QImage image MEMBER _image NOTIFY imageChanged)
    Q_PROPERTY(bool ready READ IsReady NOTIFY imageChanged)
    Q_PROPERTY(qreal radius MEMBER _radius NOTIFY shapeChanged)

public:
    explicit RoundedImage(QQuickItem* parent = nullptr);

    void SetSource(const QUrl& source);
    bool IsReady() const { return !_image.isNull(); }

    void paint(QPainter* painter) override;

signals:
    void imageChanged();
    void shapeChanged();

private:
    QUrl _source;
    QImage _image;
    qreal _radius = 0;
};

}  // namespace pelmix
