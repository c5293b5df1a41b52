// Where the windows of several clients stand on one screen, so that none covers another.
#pragma once

#include <QRect>

namespace pelmix {

struct WindowLayout {
    /// The space between two windows, and the height of the title bar that the desktop gives each.
    static constexpr int Gap = 8;
    static constexpr int TitleBar = 40;

    QRect Area;           ///< the screen's free area
    QSize Wanted;         ///< the window's size at full scale
    int LeastHeight = 0;  ///< the height below which the window's content is scaled down
    QSize Smallest;       ///< the least size that the window takes

    /// The same window turned on its side for a game played sideways: its long side across, and its content scaled
    /// down only where the window is lower than the short side.
    WindowLayout Turned() const { return {Area, Wanted.transposed(), Wanted.width(), Smallest.transposed()}; }
};

/// The frame, title bar excluded, of window `place` (1 to `count`) in a grid of `count` windows filling the area in as
/// few rows as keep them largest. Windows shrink together, keeping their shape, when they must; only where even their
/// smallest size leaves no room do they overlap.
QRect PlaceWindow(const WindowLayout& layout, int place, int count);

}  // namespace pelmix
