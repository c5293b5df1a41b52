/*
 * Converts between squares, world units and one viewer's pixels: a tap goes through `ToWorld` and
 * then `SquareAt`, a square through `CentreOf` and then `ToScreen`.
 */
#include "games/kit/board/board.h"

#include <cmath>

namespace pelmix::board {

double Length(Point vector) {
    return std::hypot(vector.X, vector.Y);
}

bool BoardGeometry::Contains(Square square) const {
    return square.Column >= 0 && square.Column < _columns && square.Row >= 0 && square.Row < _rows;
}

Point BoardGeometry::CentreOf(Square square) const {
    // With 8 columns, column 0 has its centre at 0 + 0.5 − 4 = −3.5.
    return {square.Column + 0.5 - _columns / 2.0, square.Row + 0.5 - _rows / 2.0};
}

std::optional<Square> BoardGeometry::SquareAt(Point world) const {
    // Floored, since a bare cast would turn −0.2 into 0 and take a point just off the edge for
    // column 0.
    const Square square{static_cast<int>(std::floor(world.X + _columns / 2.0)),
                        static_cast<int>(std::floor(world.Y + _rows / 2.0))};
    if (!Contains(square)) return std::nullopt;
    return square;
}

Point BoardView::ToScreen(Point world) const {
    const double turn = Turned ? -1 : 1;
    return {Origin.X + world.X * turn * PixelsPerUnit, Origin.Y - world.Y * turn * PixelsPerUnit};
}

Point BoardView::ToWorld(Point screen) const {
    const double turn = Turned ? -1 : 1;
    return {(screen.X - Origin.X) / PixelsPerUnit * turn, (Origin.Y - screen.Y) / PixelsPerUnit * turn};
}

}  // namespace pelmix::board
