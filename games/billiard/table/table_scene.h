// What the table's own files share: where a point of the table lies in scene units, and the highlights' colours.
#pragma once

#include <QVector2D>

#include "games/physics/billiard/vector2.h"

namespace pelmix::billiard::table_scene {

inline QVector2D Scene(const simphys::Vector2& at) {
    return {(at.X / 100).ToFloat(), (at.Y / 100).ToFloat()};
}

inline constexpr char Green[] = "#00FF00", Yellow[] = "#FFFF00";

}  // namespace pelmix::billiard::table_scene
