#include "games/dice/ludu/table/board_layout.h"

#include <cmath>

namespace pelmix::ludu {
namespace {

using board::Point;

// The first quarter of the track, from Blue's start square, as cells; each next quarter is a quarter turn of it.
constexpr int TrackQuarter[13][2] = {{6, 13}, {6, 12}, {6, 11}, {6, 10}, {6, 9}, {5, 8}, {4, 8},
                                     {3, 8},  {2, 8},  {1, 8},  {0, 8},  {0, 7}, {0, 6}};
// Blue's home column, from its first square to its last by the middle.
constexpr int BlueHome[6][2] = {{7, 13}, {7, 12}, {7, 11}, {7, 10}, {7, 9}, {7, 8}};
// The lower left base, in cells: four spots round its middle.
constexpr double BaseMiddle[2] = {3, 12};
constexpr double SpotOffsets[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// Clockwise round the board's middle, in cells.
Point TurnedClockwise(Point cells, int quarterTurns) {
    for (int i = 0; i < (quarterTurns % 4 + 4) % 4; ++i) cells = {BoardCells - cells.Y, cells.X};
    return cells;
}

Point CentreOfCell(const int cell[2]) {
    return {cell[0] + 0.5, cell[1] + 0.5};
}

Point ToUnits(Point cells) {
    return cells * CellUnits;
}

// The colours clockwise from the lower left, in the order of the track.
int QuarterOf(ClientColor colour) {
    switch (colour) {
        case ClientColor::Blue: return 0;
        case ClientColor::Red: return 1;
        case ClientColor::Green: return 2;
        case ClientColor::Yellow: return 3;
    }
    return 0;
}

}  // namespace

int QuarterTurnsFor(ClientColor viewer) {
    return (4 - QuarterOf(viewer)) % 4;
}

Corner CornerOf(ClientColor colour, int quarterTurns) {
    return static_cast<Corner>((QuarterOf(colour) + quarterTurns) % 4);
}

Point SquareAt(int square, int quarterTurns) {
    Point cells;
    if (square >= 0 && square < 52) {
        cells = TurnedClockwise(CentreOfCell(TrackQuarter[square % 13]), square / 13);
    } else if (square >= 52 && square < Squares) {
        // The home columns in the order of the square numbers: Blue, Green, Red, Yellow.
        constexpr ClientColor ByNumber[] = {ClientColor::Blue, ClientColor::Green, ClientColor::Red,
                                            ClientColor::Yellow};
        const int column = (square - 52) / 6;
        cells = TurnedClockwise(CentreOfCell(BlueHome[(square - 52) % 6]), QuarterOf(ByNumber[column]));
    } else {
        cells = {BoardCells / 2.0, BoardCells / 2.0};
    }
    return ToUnits(TurnedClockwise(cells, quarterTurns));
}

Point BaseSpot(Corner corner, int pawn) {
    const auto& offset = SpotOffsets[(pawn % 4 + 4) % 4];
    return ToUnits(TurnedClockwise({BaseMiddle[0] + offset[0], BaseMiddle[1] + offset[1]}, static_cast<int>(corner)));
}

Point CannonSpot(Corner corner) {
    return ToUnits(TurnedClockwise({BaseMiddle[0], BaseMiddle[1]}, static_cast<int>(corner)));
}

board::Square CellOf(Point at) {
    return {static_cast<int>(std::floor(at.X / CellUnits)), static_cast<int>(std::floor(at.Y / CellUnits))};
}

}  // namespace pelmix::ludu
