/*
 * Tries every row count from one row up to one window per row, scores each grid by the scale its
 * cells allow, and places the window in the best. No state is kept: calls with the same layout and
 * count, and places within that count, pick the same grid, so their frames match in size and
 * differ only in position.
 */
#include "apps/client/window_layout.h"

#include <algorithm>

namespace pelmix {
namespace {

struct Grid {
    int Rows = 1;
    int Columns = 1;
    QSize Cell;
    qreal Zoom = 0;
    bool Fits = false;  ///< the window's smallest size has room in a cell

    // A tie is not better, so the earlier grid, with fewer rows, stays.
    bool IsBetterThan(const Grid& other) const { return Fits != other.Fits ? Fits : Zoom > other.Zoom; }
};

Grid GridOf(const WindowLayout& layout, int rows, int count) {
    // Rounds up: 5 windows in 2 rows need (5 + 2 - 1) / 2 = 3 columns.
    Grid grid{.Rows = rows, .Columns = (count + rows - 1) / rows};
    const int width = (layout.Area.width() - (grid.Columns - 1) * WindowLayout::Gap) / grid.Columns;
    const int height = (layout.Area.height() - (rows - 1) * WindowLayout::Gap) / rows - WindowLayout::TitleBar;
    grid.Cell = QSize(width, height);
    const qreal least = std::max(1, std::min(layout.LeastHeight, layout.Wanted.height()));
    // Height limits the scale only below the least height: 660 of 720 gives about 0.917, so a
    // width of 405 becomes 371.
    grid.Zoom = std::min({1.0, qreal(width) / std::max(1, layout.Wanted.width()), height / least});
    grid.Fits = width >= layout.Smallest.width() && height >= layout.Smallest.height();
    return grid;
}

}  // namespace

QRect PlaceWindow(const WindowLayout& layout, int place, int count) {
    // A place beyond the count enlarges the grid; place 0 becomes 1.
    count = std::max({1, count, place});
    place = std::clamp(place, 1, count);
    Grid best = GridOf(layout, 1, count);
    for (int rows = 2; rows <= count; ++rows) {
        if (const Grid grid = GridOf(layout, rows, count); grid.IsBetterThan(best)) best = grid;
    }
    // Below its least height the content shrinks anyway, so a window is as tall as the cell lets it be.
    const int width = std::max(layout.Smallest.width(), qRound(layout.Wanted.width() * best.Zoom));
    // The smallest size is applied last and may exceed the cell.
    const int height = std::max(layout.Smallest.height(),
                                std::min(best.Cell.height(), std::max(qRound(layout.Wanted.height() * best.Zoom),
                                                                      qRound(layout.LeastHeight * best.Zoom))));
    const int column = (place - 1) % best.Columns;
    const int row = (place - 1) / best.Columns;
    const QPoint corner(
        column * (best.Cell.width() + WindowLayout::Gap),
        row * (best.Cell.height() + WindowLayout::TitleBar + WindowLayout::Gap) + WindowLayout::TitleBar);
    return {layout.Area.topLeft() + corner, QSize(std::max(1, width), std::max(1, height))};
}

}  // namespace pelmix
