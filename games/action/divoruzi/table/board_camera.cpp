/*
 * Turns lane units into the slanted picture and back through u and v, the same place as seen from
 * the viewer's castle.
 */
#include "games/action/divoruzi/table/board_camera.h"

namespace pelmix::divoruzi {

BoardPoint BoardCamera::Project(double z, double x) const {
    const double u = _red ? 150 - z : z;
    const double v = _red ? -x : x;
    const double depth = Depth(u);
    return {Left + u / 150 * Span, Middle + v * Across * depth - (u - 75) * Rise, depth};
}

LanePoint BoardCamera::Unproject(double boardX, double boardY) const {
    const double u = (boardX - Left) / Span * 150;
    // Depth needs u, so u is solved first.
    const double v = (boardY - Middle + (u - 75) * Rise) / (Across * Depth(u));
    return _red ? LanePoint{150 - u, -v} : LanePoint{u, v};
}

}  // namespace pelmix::divoruzi
