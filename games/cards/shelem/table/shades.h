// The shades of the time left on the Shelem table: a seat's turn ring and the viewer's own time bar both take the
// first shade while more than 0.3 of the turn is left, the second down to 0.15 and the third from there.
#pragma once

namespace pelmix::shelem {

// Red, green, blue and opacity, from 0 to 1.
struct Shade {
    float R = 0, G = 0, B = 0, A = 1;
};

// The fill of a seat's turn ring.
struct ShelemSeatView {
    static constexpr Shade RingOk{0.31f, 0.82f, 0.54f, 1}, RingWarn{0.91f, 0.69f, 0.29f, 1},
        RingLow{0.9f, 0.34f, 0.42f, 1};
};

// The viewer's own time bar under the status line.
struct ShelemHud {
    static constexpr Shade BarOk{0.31f, 0.82f, 0.54f, 1}, BarWarn{0.91f, 0.69f, 0.29f, 1},
        BarLow{0.9f, 0.34f, 0.42f, 1};
};

}  // namespace pelmix::shelem
