#include "games/board/dominoes/table/line_layout.h"

#include <algorithm>

namespace pelmix::dominoes {
namespace {

// Half a lying tile plus half the next; a double stands across the line, so beside it the step is shorter.
constexpr double TileHalfSize = 0.87;
constexpr double TileHalfVertSize = 0.65;
// From one row of the line to the next, and along the row for the first tile after a corner.
constexpr double TileVertDistance = 0.46;
constexpr double TileSecondVertDistance = 0.437;
// The farthest that a tile's centre may lie from the middle along a row.
constexpr double HorizontalLastPiecePos = 1.76;
// How far the newest tile may lie above or below the first before the whole line moves back towards the middle.
constexpr double BorderSize = 2.208;
constexpr double LineShift = 0.415;

bool IsDouble(std::string_view name) {
    return name.size() >= 2 && name[0] == name[1];
}

}  // namespace

void LineLayout::Clear() {
    *this = {};
}

// The tile's angle makes the digit that matches the end touch its neighbour; the arm's way back turns it half round.
LaidTile LineLayout::Place(std::string_view play, Arm& arm) const {
    const bool right = play[2] == 'R';
    const std::string name(play.substr(0, 2));
    const LaidTile& neighbour = right ? _tiles.back() : _tiles.front();
    const char end = right ? _ends[1] : _ends[0];
    double angle = 0;
    if (right)
        angle = name[0] == end ? -90 : name[1] == end ? 90 : 0;
    else
        angle = name[0] == end ? 90 : name[1] == end ? -90 : 0;
    const int m = arm.Direction;
    if (right ? m < 0 : m > 0) angle += 180;
    LaidTile tile{.Name = name, .Rotation = IsDouble(name) ? 0 : angle, .Order = _order};
    const double rise = right ? TileVertDistance : -TileVertDistance;
    board::Point offset;
    if (arm.NewLine) {
        arm.NewLine = false;
        offset = {(IsDouble(name) ? TileSecondVertDistance : TileHalfVertSize) * m, rise};
    } else {
        const double step = IsDouble(name) || IsDouble(neighbour.Name) ? TileHalfVertSize : TileHalfSize;
        const double x = neighbour.At.X + step * m;
        if (m > 0 ? x <= HorizontalLastPiecePos : x >= -HorizontalLastPiecePos) {
            offset = {step * m, 0};
        } else {
            offset = {(IsDouble(neighbour.Name) ? TileSecondVertDistance : TileHalfVertSize) * m, rise};
            tile.Rotation = angle + (right ? 90 : -90) * m;
            arm.NewLine = true;
            arm.Direction = -m;
        }
    }
    tile.At = neighbour.At + offset;
    return tile;
}

std::optional<LaidTile> LineLayout::GetTileDestination(std::string_view play) const {
    if (play.size() < 3 || (play[2] != 'L' && play[2] != 'R')) return std::nullopt;
    if (_tiles.empty()) return LaidTile{std::string(play.substr(0, 2)), FirstTilePosition, IsDouble(play) ? 0. : -90.};
    Arm arm = play[2] == 'R' ? _right : _left;
    return Place(play, arm);
}

bool LineLayout::AddTileToMiddle(std::string_view play) {
    if (play.size() < 2) return false;
    const std::string name(play.substr(0, 2));
    if (_tiles.empty()) {
        _tiles.push_back({name, FirstTilePosition, IsDouble(name) ? 0. : -90., _order++});
        _ends = name;
        return true;
    }
    if (play.size() < 3 || (play[2] != 'L' && play[2] != 'R')) return false;
    const bool right = play[2] == 'R';
    LaidTile tile = Place(play, right ? _right : _left);
    ++_order;
    // The open end becomes the tile's other digit.
    char& end = right ? _ends[1] : _ends[0];
    end = name[0] == end ? name[1] : name[0];
    const double height = tile.At.Y - FirstTilePosition.Y;
    double shift = 0;
    if (right && height > BorderSize) shift = -LineShift;
    if (!right && height < -BorderSize) shift = LineShift;
    if (right)
        _tiles.push_back(std::move(tile));
    else
        _tiles.push_front(std::move(tile));
    if (shift != 0) {
        for (LaidTile& laid : _tiles) laid.At.Y += shift;
    }
    return true;
}

}  // namespace pelmix::dominoes
