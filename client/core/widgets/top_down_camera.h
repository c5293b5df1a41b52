// The view of a board from straight above it, for tables that are drawn in three dimensions.
#pragma once

#include <QMatrix4x4>

namespace pelmix {

struct TopDownCamera {
    QVector3D tableCenter;
    float height = 10;
    float zoomLevel = 5;  ///< Half of the height of what is seen.

    /// From the world to the screen, for a view of that width to height.
    QMatrix4x4 SetupTopDownView(float aspect) const {
        constexpr float Nearest = 0.3f;
        constexpr float Farthest = 1000;
        QMatrix4x4 view;
        view.ortho(-zoomLevel * aspect, zoomLevel * aspect, -zoomLevel, zoomLevel, Nearest, Farthest);
        view.lookAt({tableCenter.x(), height, tableCenter.z()}, tableCenter, {0, 0, -1});
        return view;
    }
};

}  // namespace pelmix
