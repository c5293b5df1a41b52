/*
 * Paints a ball pixel by pixel as a lit sphere and writes its number on top. Each setter stores a
 * changed value and goes through Changed() to faceChanged, which the constructor ties to update(),
 * so a repaint follows. paint() turns each pixel's normal back into the ball's own frame to pick a
 * colour, but shades it by the normal on screen, so the light stays still while the pattern turns.
 */
#include "games/billiard/table/ball_face.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace pelmix::billiard {
namespace {

// The number's white disc around the ball's own +z, and the band of a striped ball around its equator.
constexpr float DiscCosine = 0.8f;
constexpr float BandHalfWidth = 0.5f;
constexpr float SpotCosine = 0.97f;
const QVector3D Light = QVector3D(-0.45f, -0.55f, 0.7f).normalized();

// Channels are multiplied by alpha because the image is premultiplied. The clamp cuts highlights:
// a full channel with light 1.05 and shine 0.5 gives 1.55, stored as 255.
QRgb Shade(QColor colour, float light, float shine, float alpha) {
    const auto channel = [&](float value) {
        return static_cast<int>(std::clamp((value * light + shine) * alpha, 0.0f, 1.0f) * 255);
    };
    return qRgba(channel(colour.redF()), channel(colour.greenF()), channel(colour.blueF()),
                 static_cast<int>(alpha * 255));
}

}  // namespace

BallFace::BallFace(QQuickItem* parent) : PaintedItem(parent) {
    connect(this, &BallFace::faceChanged, this, [this] { update(); });
}

void BallFace::SetColour(QColor colour) {
    if (colour == _colour) return;
    _colour = colour;
    Changed();
}
void BallFace::SetStripe(bool stripe) {
    if (stripe == _stripe) return;
    _stripe = stripe;
    Changed();
}
void BallFace::SetNumber(int number) {
    if (number == _number) return;
    _number = number;
    Changed();
}
void BallFace::SetOrientation(QQuaternion orientation) {
    if (orientation == _orientation) return;
    _orientation = orientation;
    Changed();
}
void BallFace::Changed() {
    emit faceChanged();
}

void BallFace::paint(QPainter* painter) {
    const QSize size = textureSize().isValid() && !textureSize().isEmpty() ? textureSize() : this->size().toSize();
    if (size.isEmpty()) return;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const float radius = std::min(size.width(), size.height()) / 2.0f;
    // The conjugate undoes the rotation only for a unit quaternion, so the orientation must come
    // in normalised.
    const QQuaternion toBall = _orientation.conjugated();
    const QColor white(250, 248, 240), spot(200, 30, 30);
    for (int row = 0; row < size.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < size.width(); ++column) {
            const float x = (column + 0.5f - size.width() / 2.0f) / radius;
            const float y = (row + 0.5f - size.height() / 2.0f) / radius;
            const float rest = 1 - x * x - y * y;
            // A soft rim of a pixel's width.
            const float alpha = std::clamp((1 - std::sqrt(x * x + y * y)) * radius + 0.5f, 0.0f, 1.0f);
            // A new QImage holds undefined pixels, so those outside the ball have to be written as
            // transparent too.
            if (rest <= -2 / radius || alpha <= 0) {
                line[column] = 0;
                continue;
            }
            // On the soft rim rest can fall below 0; without the max the root would be NaN.
            const QVector3D normal(x, y, std::sqrt(std::max(rest, 0.0f)));
            const QVector3D local = toBall.rotatedVector(normal);
            QColor paint = _colour;
            if (_number < 0) {
                paint = white;
            } else if (_number == 0) {
                paint = white;
                for (const QVector3D axis : {QVector3D(1, 0, 0), QVector3D(0, 1, 0), QVector3D(0, 0, 1)})
                    if (std::abs(QVector3D::dotProduct(local, axis)) > SpotCosine) paint = spot;
            } else {
                // A striped ball is already white beyond 0.5, so the disc test at 0.8 changes only
                // a solid one.
                if (_stripe && std::abs(local.z()) > BandHalfWidth) paint = white;
                if (std::abs(local.z()) > DiscCosine) paint = white;
            }
            const float diffuse = std::max(QVector3D::dotProduct(normal, Light), 0.0f);
            const float reflect = std::pow(std::max(QVector3D::dotProduct(normal, Light), 0.0f), 24.0f);
            line[column] = Shade(paint, 0.45f + 0.6f * diffuse, 0.5f * reflect, alpha);
        }
    }
    painter->drawImage(boundingRect(), image);
    if (_number <= 0) return;
    // The number on its disc, as much of it as faces the viewer.
    for (const float side : {1.0f, -1.0f}) {
        const QVector3D pole = _orientation.rotatedVector(QVector3D(0, 0, side));
        // The poles are opposite, so at most one passes and gets the number; the limit also keeps
        // the scale below positive.
        if (pole.z() < 0.35f) continue;
        const QPointF centre = boundingRect().center() + QPointF(pole.x(), pole.y()) * (width() / 2);
        painter->save();
        painter->translate(centre);
        // Shrinks the number as it turns away: a pole tilted 60 degrees has z 0.5 and shows it at
        // half size.
        painter->scale(pole.z(), pole.z());
        QFont font = painter->font();
        font.setPixelSize(std::max(4, static_cast<int>(width() * 0.36)));
        font.setBold(true);
        painter->setFont(font);
        painter->setPen(QColor(30, 30, 30));
        const QRectF box(-width() / 2, -height() / 2, width(), height());
        painter->drawText(box, Qt::AlignCenter, QString::number(_number));
        painter->restore();
    }
}

}  // namespace pelmix::billiard
