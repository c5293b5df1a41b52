// Values that more than one of the stage's read-outs give the overlay in the same shape.
#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "shooter/hud/levels.h"

namespace pelmix::shooter {

// A level's badge: {id, name, icon}, empty without a level.
inline QVariantMap LevelOf(const std::optional<LevelInfo>& level) {
    if (!level) return {};
    return {{"id", level->LevelID},
            {"name", QString::fromStdString(level->Name)},
            {"icon", QString::fromStdString(level->Icon)}};
}

}  // namespace pelmix::shooter
