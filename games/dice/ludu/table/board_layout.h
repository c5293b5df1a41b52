// Where things lie on the Ludu board, in the board's units: 10 wide and 10 high, x to the right and y down from its
// upper left corner. The board is a cross of 15 by 15 cells. It is drawn for one way round, Blue's base at the lower
// left; every other view is a number of quarter turns of it, so that each player sees his own base there.
#pragma once

#include "games/dice/ludu/records.h"
#include "games/kit/board/board.h"

namespace pelmix::ludu {

inline constexpr double BoardUnits = 10;
inline constexpr int BoardCells = 15;
inline constexpr double CellUnits = BoardUnits / BoardCells;
inline constexpr int Squares = 76;

// The corners counted clockwise from the lower left.
enum class Corner { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };

// Quarter turns, clockwise, that bring this colour's base to the lower left.
int QuarterTurnsFor(ClientColor viewer);
// Where a colour's base lies when the board is turned so.
Corner CornerOf(ClientColor colour, int quarterTurns);

// Square 0-75 in the board's units.
board::Point SquareAt(int square, int quarterTurns);
// The base spot of a pawn 0-3, and the cannon in the middle of the base.
board::Point BaseSpot(Corner corner, int pawn);
board::Point CannonSpot(Corner corner);
// The cell under a point, for drawing: column and row 0-14.
board::Square CellOf(board::Point at);

}  // namespace pelmix::ludu
