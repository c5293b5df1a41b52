// A round, hard-edged brush that paints straight into a picture's pixels.
#pragma once

#include <QImage>

namespace pelmix::chat {

// The picture has 32-bit ARGB pixels. Whatever falls outside it is left out.
struct Brush {
    double Radius = 7;
    QRgb Color = qRgb(255, 59, 48);

    void DrawDot(QImage& picture, QPointF centre) const;
    void DrawLine(QImage& picture, QPointF from, QPointF to) const;
    void DrawArrow(QImage& picture, QPointF from, QPointF tip) const;
};

}  // namespace pelmix::chat
