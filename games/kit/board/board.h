// A board in world units: the origin at its centre, y up, one unit a square. The second player sees it turned half
// round, with the pieces still upright, so that his own side is always at the bottom.
#pragma once

#include <compare>
#include <optional>

namespace pelmix::board {

struct Point {
    double X = 0;
    double Y = 0;

    Point operator+(Point other) const { return {X + other.X, Y + other.Y}; }
    Point operator-(Point other) const { return {X - other.X, Y - other.Y}; }
    Point operator*(double factor) const { return {X * factor, Y * factor}; }
    bool operator==(const Point&) const = default;
};
double Length(Point vector);

// Column 0 is the first player's left, row 0 his nearest.
struct Square {
    int Column = 0;
    int Row = 0;
    auto operator<=>(const Square&) const = default;
};

class BoardGeometry {
public:
    BoardGeometry(int columns, int rows) : _columns(columns), _rows(rows) {}

    int Columns() const { return _columns; }
    int Rows() const { return _rows; }
    bool Contains(Square square) const;
    Point CentreOf(Square square) const;
    // Null off the board.
    std::optional<Square> SquareAt(Point world) const;

private:
    int _columns;
    int _rows;
};

// How one viewer sees the world: pixels per unit and the pixel where the origin lies, x right and y down on screen.
struct BoardView {
    double PixelsPerUnit = 1;
    Point Origin;
    bool Turned = false;

    Point ToScreen(Point world) const;
    Point ToWorld(Point screen) const;
};

}  // namespace pelmix::board
