// The game's space is left-handed with z forward; Qt Quick 3D's is right-handed with the camera looking down -z.
// Mirroring z carries one into the other, once, here.
#pragma once

#include <QColor>
#include <QQuaternion>
#include <QVector3D>

#include "shooter/engine/maths.h"

namespace pelmix::shooter {

inline QVector3D ToView(Vec3 v) {
    return {v.x, v.y, -v.z};
}
inline QQuaternion ToView(Quat q) {
    return {q.w, -q.x, -q.y, q.z};
}
// Sizes are lengths, so they keep their signs.
inline QVector3D SizeToView(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 FromView(QVector3D v);
// "#rrggbb" or "#rrggbbaa", alpha last.
QColor ColorFromText(const std::string& text);

}  // namespace pelmix::shooter
