// The two team cameras: the board seen slanted from the viewer's own castle, as a 2D transform of board units (z
// along the lanes 0-150, x across them) into the board's picture, and back again for a touch.
#pragma once

namespace pelmix::divoruzi {

struct BoardPoint {
    double x = 0;
    double y = 0;
    double scale = 1;  // Of a figure standing there: the far end is smaller.
};

struct LanePoint {
    double z = 0;
    double x = 0;
};

class BoardCamera {
public:
    static constexpr double Width = 800;
    static constexpr double Height = 260;

    // Team 1's camera looks from the other end.
    void SetRed(bool red) { _red = red; }
    bool Red() const { return _red; }

    BoardPoint Project(double z, double x) const;
    LanePoint Unproject(double boardX, double boardY) const;

private:
    static constexpr double Left = 70;
    static constexpr double Span = 660;
    static constexpr double Middle = 132;
    static constexpr double Across = 2.3;
    static constexpr double Rise = 0.36;  // Pixels a board unit along: the far end lies higher.
    static constexpr double Shrink = 0.3;

    static double Depth(double u) { return 1 - Shrink * u / 150; }

    bool _red = false;
};

}  // namespace pelmix::divoruzi
