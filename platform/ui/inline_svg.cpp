#include "platform/ui/inline_svg.h"

#include <QBuffer>
#include <QImageReader>
#include <QQmlEngine>
#include <QQuickImageProvider>

#include "platform/text/encoding.h"

namespace pelmix {
namespace {

class InlineSvgProvider final : public QQuickImageProvider {
public:
    InlineSvgProvider() : QQuickImageProvider(Image) {}

    QImage requestImage(const QString& id, QSize* size, const QSize& requested) override {
        QByteArray svg = QByteArray::fromStdString(FromBase64Url(id.toStdString()).value_or(""));
        QBuffer buffer(&svg);
        QImageReader reader(&buffer, "svg");
        *size = reader.size();
        if (!requested.isEmpty()) reader.setScaledSize(size->scaled(requested, Qt::KeepAspectRatio));
        return reader.read();
    }
};

}  // namespace

std::string InlineSvgUrl(std::string_view svg) {
    return "image://svg/" + ToBase64Url(svg);
}

void ServeInlineSvg(QQmlEngine& engine) {
    engine.addImageProvider("svg", new InlineSvgProvider);
}

}  // namespace pelmix
