/*
 * Turns a list of points into a triangle mesh that tapers from the first point of each trail to
 * its last. Every change of the points or the width builds the whole mesh again, and only then
 * tells of the change, so a listener finds the new geometry in place.
 */
#include "shooter/view/trail_ribbon.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace pelmix::shooter {

TrailRibbon::TrailRibbon(QQuick3DObject* parent) : QQuick3DGeometry(parent) {
    Rebuild();
}

void TrailRibbon::setPoints(const QList<QVector3D>& points) {
    _points = points;
    Rebuild();
    emit pointsChanged();
}

void TrailRibbon::setWidth(float width) {
    _width = width;
    Rebuild();
    emit widthChanged();
}

// Rebuild finds a break by its x alone, and by isnan, since NaN equals nothing, itself included.
QVector3D TrailRibbon::Break() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan, nan};
}

void TrailRibbon::Rebuild() {
    clear();
    QByteArray vertices;
    QByteArray indices;
    // The bounds start inside out so that the first vertex put sets both corners.
    QVector3D low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
    auto put = [&](QVector3D p, QVector3D normal) {
        float values[6] = {p.x(), p.y(), p.z(), normal.x(), normal.y(), normal.z()};
        vertices.append(reinterpret_cast<const char*>(values), sizeof values);
        low = QVector3D(std::min(low.x(), p.x()), std::min(low.y(), p.y()), std::min(low.z(), p.z()));
        high = QVector3D(std::max(high.x(), p.x()), std::max(high.y(), p.y()), std::max(high.z(), p.z()));
    };
    // Two bands crossed along the way, one lying and one standing, so that a trail seen along its length from above,
    // as a vehicle's camera sees its gun's, is as wide as one seen from its side.
    uint32_t first = 0;
    // Takes the points from `from` up to but not including `to`; fewer than two give no direction
    // and draw nothing.
    const auto strip = [&](qsizetype from, qsizetype to) {
        const int count = static_cast<int>(to - from);
        if (count < 2) return;
        for (int band = 0; band < 2; ++band) {
            for (int i = 0; i < count; ++i) {
                const QVector3D& at = _points[from + i];
                // The direction runs from the point before to the point after; at either end the
                // point itself stands in for the missing neighbour.
                QVector3D along =
                    (_points[from + std::min(i + 1, count - 1)] - _points[from + std::max(i - 1, 0)]).normalized();
                QVector3D side = QVector3D::crossProduct(along, QVector3D(0, 1, 0)).normalized();
                // Straight up or down, the cross product with the y axis is null, and the band
                // would have no width.
                if (side.isNull()) side = QVector3D(1, 0, 0);
                QVector3D normal = QVector3D::crossProduct(side, along).normalized();
                if (band == 1) std::swap(side, normal);
                // Full width at the head, none at the tail.
                float half = _width * 0.5f * (1 - static_cast<float>(i) / (count - 1));
                put(at - side * half, normal);
                put(at + side * half, normal);
            }
            for (int i = 0; i + 1 < count; ++i) {
                // Each point has two vertices, so a step joins a and b to the next pair, c and d,
                // with two triangles.
                uint32_t a = first + 2 * i, b = a + 1, c = a + 2, d = a + 3;
                for (uint32_t index : {a, b, c, b, d, c})
                    indices.append(reinterpret_cast<const char*>(&index), sizeof index);
            }
            // Indices count over the whole mesh: after a trail of 3 points, whose bands take 6
            // vertices each, the next starts at 12.
            first += 2 * count;
        }
    };
    qsizetype from = 0;
    // Runs one past the last point, so that the end of the list closes the last trail as a break
    // would.
    for (qsizetype i = 0; i <= _points.size(); ++i) {
        if (i < _points.size() && !std::isnan(_points[i].x())) continue;
        strip(from, i);
        from = i + 1;
    }
    setStride(6 * sizeof(float));
    setPrimitiveType(PrimitiveType::Triangles);
    addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
    addAttribute(Attribute::NormalSemantic, 3 * sizeof(float), Attribute::F32Type);
    addAttribute(Attribute::IndexSemantic, 0, Attribute::U32Type);
    setVertexData(vertices);
    setIndexData(indices);
    // With no vertices the corners are still inside out and are not handed on.
    if (first > 0) setBounds(low, high);
    update();
}

}  // namespace pelmix::shooter
