// Pictures for players to choose, and a look at the ones that their screens show.
#pragma once

#include <QPainter>
#include <QQuickItem>

#include "apps/testbed/test_app.h"

namespace pelmix {

/// A sun over hills, under a sky of that colour.
inline QImage Landscape(QSize size, QColor sky) {
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(sky);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    painter.scale(size.height() / 100.0, size.height() / 100.0);
    painter.setBrush(QColor("#ffd777"));
    painter.drawEllipse(QPointF(12, -8), 15, 15);
    painter.setBrush(QColor("#1f8a5b"));
    painter.drawEllipse(QPointF(-40, 55), 65, 45);
    painter.setBrush(QColor("#3fae7a"));
    painter.drawEllipse(QPointF(45, 65), 65, 45);
    return photo;
}

/// Answers the file browser, once it shows, with this picture.
inline void Pick(TestApp& app, TestPlayer& player, const QImage& picture) {
    const QString path = ToQt((app.Folder / "photo.png").string());
    picture.save(path);
    player.WaitFor("files");
    player.App.Files.Open(path);
}

/// Whether an avatar inside that item shows a picture whose top left corner has about this colour.
inline bool ShowsSky(const QQuickItem& item, QColor sky) {
    if (const QImage picture = item.property("image").value<QImage>(); !picture.isNull()) {
        const QColor seen = picture.pixelColor(2, 2);
        if (std::abs(seen.red() - sky.red()) + std::abs(seen.blue() - sky.blue()) < 20) return true;
    }
    return std::ranges::any_of(item.childItems(), [&](const QQuickItem* child) { return ShowsSky(*child, sky); });
}

}  // namespace pelmix
