/*
 * Loads a picture from its address when that changes, and fits it to the item each time it is
 * painted. Changes to the picture or the radius call Refresh, and paint fills a rounded rectangle
 * with the scaled picture as its brush.
 */
#include "platform/ui/rounded_image.h"

#include <QPainter>
#include <QQmlEngine>
#include <QQmlFile>
#include <QQuickImageProvider>

namespace pelmix {
namespace {

QImage LoadImage(const QUrl& source, QQmlEngine* engine) {
    if (source.scheme() != "image") {
        return source.isEmpty() ? QImage() : QImage(QQmlFile::urlToLocalFileOrQrc(source));
    }
    auto* provider = engine ? qobject_cast<QQuickImageProvider*>(engine->imageProvider(source.host())) : nullptr;
    QSize size;
    return provider
               ? provider->requestImage(source.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1), &size, {})
               : QImage();
}

}  // namespace

RoundedImage::RoundedImage(QQuickItem* parent) : PaintedItem(parent) {
    for (auto signal : {&RoundedImage::imageChanged, &RoundedImage::shapeChanged}) {
        connect(this, signal, this, &RoundedImage::Refresh);
    }
}

void RoundedImage::SetSource(const QUrl& source) {
    if (source != _source) {
        _source = source;
        _image = LoadImage(source, qmlEngine(this));
        emit imageChanged();
    }
}

void RoundedImage::paint(QPainter* painter) {
    const QSize pixels = textureSize();
    if (_image.isNull() || pixels.isEmpty()) {
        return;
    }
    // Expanding covers the whole texture: a 200×100 picture for 50×50 pixels becomes 100×50, and
    // the shift of -25 below hides 25 pixels on either side.
    const QImage scaled = _image.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QBrush brush(scaled);
    // The shift applies first, in texture pixels; the scale then brings the brush to item units,
    // which differ when the texture is denser than the item.
    brush.setTransform(QTransform::fromScale(width() / pixels.width(), height() / pixels.height())
                           .translate((pixels.width() - scaled.width()) / 2, (pixels.height() - scaled.height()) / 2));
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawRoundedRect(boundingRect(), _radius, _radius);
}

}  // namespace pelmix
