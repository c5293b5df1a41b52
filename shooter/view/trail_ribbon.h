// A trail drawn as a ribbon of our own geometry: two bands crossed along the given points, one facing up and one
// standing, narrowing to their end. A `Break()` among the points ends one trail and begins the next.
#pragma once

#include <QQuick3DGeometry>
#include <QVector3D>

namespace pelmix::shooter {

class TrailRibbon : public QQuick3DGeometry {
    Q_OBJECT
    Q_PROPERTY(QList<QVector3D> points READ points WRITE setPoints NOTIFY pointsChanged)
    Q_PROPERTY(float width READ width WRITE setWidth NOTIFY widthChanged)

public:
    explicit TrailRibbon(QQuick3DObject* parent = nullptr);

    QList<QVector3D> points() const { return _points; }
    void setPoints(const QList<QVector3D>& points);
    float width() const { return _width; }
    void setWidth(float width);
    // What stands between two trails of one ribbon.
    static QVector3D Break();

signals:
    void pointsChanged();
    void widthChanged();

private:
    void Rebuild();
    QList<QVector3D> _points;
    float _width = 0.1f;
};

}  // namespace pelmix::shooter
