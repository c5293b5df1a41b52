/*
 * Paints a picture over a tinted copy of itself and repaints when a setting changes. The setters
 * write into one ShadowEffect and raise effectChanged, which the constructor ties to update().
 * paint() fits a quad into the padded item, keeps that rectangle for the picture, lets
 * ApplyShadowWithScale work on the same vertices, and then reads the shadow's rectangle and colour
 * from the front of the list. Vertices lie around the origin with y pointing up, so OnScreen turns
 * y over for the painter.
 */
#include "client/tools/items/shadow_with_scale.h"

#include <QPainter>
#include <algorithm>

namespace pelmix {
namespace {

// Compared with the squared length of a change, so a move shorter than 0.00001 counts as none.
constexpr qreal SmallestSquaredChange = 1e-10;
constexpr Color32 White = {255, 255, 255, 255};

/// Two triangles around the origin; the first and the third vertex are the top left and the bottom right corner.
void FillQuad(std::vector<UiVertex>& vertices, QSize size) {
    constexpr Point2 Corners[] = {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0}};
    vertices.clear();
    for (const Point2 corner : Corners) {
        // For a size of 200 by 100, corner (0, 0) lands on (-100, 50) and corner (1, 1) on (100,
        // -50).
        const Point2 position = {(corner.X - 0.5f) * size.width(), (0.5f - corner.Y) * size.height()};
        vertices.push_back({.Position = position, .Color = White, .TextureCoordinate = corner});
    }
}

QPointF OnScreen(const UiVertex& vertex) {
    return {vertex.Position.X, -vertex.Position.Y};
}

}  // namespace

ShadowWithScale::ShadowWithScale(QQuickItem* parent) : QQuickPaintedItem(parent) {
    connect(this, &ShadowWithScale::effectChanged, this, [this] { update(); });
    connect(this, &QQuickItem::enabledChanged, this, [this] { update(); });
}

QColor ShadowWithScale::EffectColor() const {
    const auto [red, green, blue, alpha] = _effect.Color;
    return QColor::fromRgbF(red, green, blue, alpha);
}

void ShadowWithScale::SetGraphic(const QImage& graphic) {
    _graphic = graphic;
    emit effectChanged();
}

void ShadowWithScale::SetEffectColor(const QColor& color) {
    _effect.Color = {color.redF(), color.greenF(), color.blueF(), color.alphaF()};
    emit effectChanged();
}

void ShadowWithScale::SetEffectDistance(QPointF distance) {
    const auto limit = [](qreal value) { return std::clamp(value, -MaxEffectDistance, MaxEffectDistance); };
    // Each axis is limited by itself: (900, -50) is stored as (600, -50).
    Store(_effect.Distance, {limit(distance.x()), limit(distance.y())});
}

void ShadowWithScale::SetEffectScale(QPointF scale) {
    Store(_effect.Scale, scale);
}

void ShadowWithScale::SetUseGraphicAlpha(bool use) {
    _effect.UseGraphicAlpha = use;
    emit effectChanged();
}

void ShadowWithScale::Store(Point2& stored, QPointF value) {
    const Point2 next = {static_cast<float>(value.x()), static_cast<float>(value.y())};
    const QPointF change(next.X - stored.X, next.Y - stored.Y);
    // A skipped value leaves `stored` alone, so tiny steps are measured from the last accepted
    // value and still add up to a change.
    if (QPointF::dotProduct(change, change) < SmallestSquaredChange) return;
    stored = next;
    emit effectChanged();
}

QImage ShadowWithScale::Silhouette(Color32 color) const {
    QImage silhouette = _graphic.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A copy that could not be made (short of memory) draws no shadow.
    if (silhouette.isNull()) return silhouette;
    QPainter painter(&silhouette);
    // SourceIn keeps the alpha already in the picture and takes only the colour from the fill,
    // scaled by the fill's own alpha.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(silhouette.rect(), QColor(color.R, color.G, color.B, color.A));
    return silhouette;
}

void ShadowWithScale::paint(QPainter* painter) {
    if (_graphic.isNull()) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(boundingRect().center());
    const QSize room = size().toSize() - 2 * QSize(_padding, _padding);
    FillQuad(_vertices, _graphic.size().scaled(room, Qt::KeepAspectRatio));
    // Reads the vertices anew at each call: before ApplyShadowWithScale it gives the picture's
    // place, after it the shadow's.
    const auto firstQuad = [this] { return QRectF(OnScreen(_vertices[0]), OnScreen(_vertices[2])); };
    const QRectF graphic = firstQuad();
    if (isEnabled()) {
        ApplyShadowWithScale(_effect, _vertices);
        if (const QImage shadow = Silhouette(_vertices.front().Color); !shadow.isNull()) {
            painter->drawImage(firstQuad(), shadow);
        }
    }
    // Drawn last so that the picture covers its shadow.
    painter->drawImage(graphic, _graphic);
}

}  // namespace pelmix
