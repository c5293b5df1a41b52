// A picture drawn over its own tinted, scaled and shifted shadow.
#pragma once

#include <QImage>
#include <QQuickPaintedItem>

#include "client/tools/items/shadow_geometry.h"

namespace pelmix {

/// The picture is fitted inside the padding, which is the room for its shadow.
class ShadowWithScale : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage graphic READ Graphic WRITE SetGraphic NOTIFY effectChanged)
    Q_PROPERTY(int padding MEMBER _padding NOTIFY effectChanged)
    Q_PROPERTY(QColor effectColor READ EffectColor WRITE SetEffectColor NOTIFY effectChanged)
    Q_PROPERTY(QPointF effectDistance READ EffectDistance WRITE SetEffectDistance NOTIFY effectChanged)
    Q_PROPERTY(QPointF effectScale READ EffectScale WRITE SetEffectScale NOTIFY effectChanged)
    Q_PROPERTY(bool useGraphicAlpha READ UseGraphicAlpha WRITE SetUseGraphicAlpha NOTIFY effectChanged)

public:
    static constexpr qreal MaxEffectDistance = 600;

    explicit ShadowWithScale(QQuickItem* parent = nullptr);

    QImage Graphic() const { return _graphic; }
    QColor EffectColor() const;
    QPointF EffectDistance() const { return {_effect.Distance.X, _effect.Distance.Y}; }
    QPointF EffectScale() const { return {_effect.Scale.X, _effect.Scale.Y}; }
    bool UseGraphicAlpha() const { return _effect.UseGraphicAlpha; }

    void SetGraphic(const QImage& graphic);
    void SetEffectColor(const QColor& color);
    /// Positive y is up, so the default (1, -1) falls down and to the right.
    void SetEffectDistance(QPointF distance);
    void SetEffectScale(QPointF scale);
    void SetUseGraphicAlpha(bool use);

    /// A disabled item draws the picture alone.
    void paint(QPainter* painter) override;

signals:
    void effectChanged();

private:
    void Store(Point2& stored, QPointF value);
    QImage Silhouette(Color32 color) const;

    ShadowEffect _effect;
    QImage _graphic;
    int _padding = 0;
    std::vector<UiVertex> _vertices;  // Kept between paints so that painting does not allocate it.
};

}  // namespace pelmix
