/*
 * Keeps two pictures of the ring side by side: the rules' board, from which rents are worked out,
 * and the table's own tiles with seats, outlines and shown rents. SetOwner, TakeWholeBoard and
 * TakeRents keep owners and levels alike in both, so a change to one must reach the other. None of
 * it shows until Redraw turns the tiles into rows for the model. Squares without a tile on the
 * rules' board take no owner, level or rent from the records.
 */
#include "games/board/monopoly/table/board_squares.h"

#include <algorithm>

#include "games/board/monopoly/table/narrator.h"
#include "platform/ui/qt_text.h"

namespace pelmix::monopoly {
namespace {

constexpr const char* GroupColors[] = {"#ff8d5a3b", "#ff5fb3e6", "#ffd0569c", "#fff08a24",
                                       "#ffd8403a", "#ffe8cf3a", "#ff3e9d57", "#ff2f4fa8"};
constexpr char PublicColor[] = "#ff8a96a8";
constexpr char SpecialColor[] = "#fff3e3b5";

QString KindOf(int square, const Board& board) {
    switch (square) {
        case 0: return "start";
        case ChanceTile: return "chance";
        case JailTile: return "jail";
        case TradeTile: return "trade";
        default: return board[square] && board[square]->IsPublicProperty ? "public" : "tile";
    }
}

}  // namespace

// The ring runs from the bottom right corner to the left, up the left side, along the top and down the right.
std::pair<int, int> RingPlace(int square) {
    // With 7 columns and 10 rows the four runs are 0 to 6, 7 to 14, 15 to 21 and 22 to 29. Square
    // 0 lies at (9, 6), 6 at (9, 0), 7 at (8, 0), 15 at (0, 0), 21 at (0, 6) and 22 at (1, 6). The
    // corners belong to the bottom and top runs, hence the two rows taken off for the sides.
    if (square < RingColumns) return {RingRows - 1, RingColumns - 1 - square};
    if (square < RingColumns + RingRows - 2) return {RingRows - 2 - (square - RingColumns), 0};
    if (square < 2 * RingColumns + RingRows - 2) return {0, square - (RingColumns + RingRows - 2)};
    return {1 + square - (2 * RingColumns + RingRows - 2), RingColumns - 1};
}

BoardSquares::BoardSquares(SeatOf seatOf, IsViewer isViewer)
    : _seatOf(std::move(seatOf)),
      _isViewer(std::move(isViewer)),
      _rows{{"square", &SquareRow::Index},
            {"name", &SquareRow::Name},
            {"price", &SquareRow::Price},
            {"rent", &SquareRow::Rent},
            {"ownerColor", &SquareRow::OwnerColor},
            {"outline", &SquareRow::Outline},
            {"tileColor", &SquareRow::TileColor},
            {"level", &SquareRow::Level},
            {"row", &SquareRow::Row},
            {"column", &SquareRow::Column},
            {"kind", &SquareRow::Kind},
            {"ours", &SquareRow::Ours}} {}

void BoardSquares::Reset() {
    _tiles.assign(BoardSize, {});
    _board = CreateNewTiles();
    for (int i = 0; i < BoardSize; ++i) _tiles[i].Rent = _board[i] ? _board[i]->Rent : 0;
}

bool BoardSquares::OwnsAny() const {
    return std::ranges::any_of(_tiles, &Tile::IsOurs);
}

QString BoardSquares::ColorOf(int square) const {
    if (!HasTile(_board, square)) return SpecialColor;
    const MonopolyTile& tile = *_board[square];
    // Groups past the eight colours start over: group 9 takes the colour at index 1.
    return tile.IsPublicProperty || tile.Group < 0 ? PublicColor : GroupColors[tile.Group % 8];
}

QString BoardSquares::PriceOf(int square) const {
    return Money(_board[square]->Price);
}

// An owner without a seat leaves Owner at -1 but OwnerId filled, and Redraw then paints him white.
// An empty id is the bank, and its tile loses its houses in both copies.
void BoardSquares::SetOwner(int square, const std::string& ownerId) {
    if (!HasTile(_board, square)) return;
    Tile& tile = _tiles[square];
    tile.OwnerId = ownerId;
    tile.Owner = ownerId.empty() ? -1 : _seatOf(ownerId);
    tile.IsOurs = _isViewer(ownerId);
    _board[square]->Owner = ownerId;
    if (ownerId.empty()) _board[square]->Level = tile.Level = 0;
}

void BoardSquares::TakeWholeBoard(const ServerActionDataMonopoly& data) {
    if (data.owners.size() != size_t(BoardSize)) return;
    for (int i = 0; i < BoardSize; ++i) {
        if (!_board[i]) continue;
        SetOwner(i, data.owners[i]);
        _board[i]->Level = _tiles[i].Level = i < int(data.levels.size()) ? data.levels[i] : 0;
    }
    // Rents wait for a second pass, since CalculateRent is given the whole board and must find the
    // owners and levels already in place.
    for (int i = 0; i < BoardSize; ++i) {
        if (_board[i]) _tiles[i].Rent = CalculateRent(_board, i, 0);
    }
}

// The first half of ints holds squares, the second their rents: 3, 5, 40, 60 gives square 3 a rent
// of 40 and square 5 a rent of 60.
void BoardSquares::TakeRents(const Array<int>& ints) {
    const size_t n = ints.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        const int square = ints[i];
        if (!HasTile(_board, square)) continue;
        const int rent = ints[n + i];
        _tiles[square].Rent = rent;
        // A house shows in the rent of a whole group: the level is the one that gives it.
        MonopolyTile& tile = *_board[square];
        if (tile.IsPublicProperty || tile.Owner.empty()) continue;
        // Tries the levels on the rules' board from 0 up, so the lowest that fits wins. A miss
        // puts the old level back, so a rent that no level gives leaves the houses as they were.
        for (int level = 0; level <= TopLevel; ++level) {
            tile.Level = level;
            if (CalculateRent(_board, square, 0) == rent) break;
            tile.Level = _tiles[square].Level;
        }
        _tiles[square].Level = tile.Level;
    }
}

void BoardSquares::ClearOutlines() {
    for (Tile& tile : _tiles) tile.Outline.clear();
}

// Building outranks composing, and both outrank the plain marking of own squares. The old outline
// goes first, so a square that no longer qualifies loses it. While composing, red is set last and
// wins over yellow.
void BoardSquares::PaintPicking(const QString& mine, bool building, const std::vector<int>& upgradable, bool composing,
                                const std::vector<int>& theirs) {
    for (int i = 0; i < BoardSize; ++i) {
        Tile& tile = _tiles[i];
        tile.Outline.clear();
        if (building) {
            if (std::ranges::count(upgradable, i)) tile.Outline = mine;
        } else if (composing) {
            if (tile.IsOurs) tile.Outline = Yellow;
            if (std::ranges::count(theirs, i)) tile.Outline = Red;
        } else if (tile.IsOurs) {
            tile.Outline = mine;
        }
    }
}

// Lasts only until the next SetOwner, which asks _isViewer again.
void BoardSquares::Disown() {
    for (Tile& tile : _tiles) tile.IsOurs = false;
}

void BoardSquares::Redraw() {
    std::vector<SquareRow> squares;
    for (int i = 0; i < BoardSize; ++i) {
        const auto [row, column] = RingPlace(i);
        const Tile& tile = _tiles[i];
        SquareRow square{.Index = i,
                         .OwnerColor = tile.Owner >= 0        ? SeatColor(tile.Owner)
                                       : tile.OwnerId.empty() ? ""
                                                              : White,
                         .Outline = tile.Outline,
                         .TileColor = ColorOf(i),
                         .Level = tile.Level,
                         .Row = row,
                         .Column = column,
                         .Kind = KindOf(i, _board),
                         .Ours = tile.IsOurs};
        if (_board[i]) {
            square.Name = ToQt(_board[i]->Name);
            square.Price = Money(_board[i]->Price);
            // The bank's tiles show their base rent.
            square.Rent = Money(tile.OwnerId.empty() ? _board[i]->Rent : tile.Rent);
        }
        squares.push_back(square);
    }
    _rows.Assign(std::move(squares));
}

}  // namespace pelmix::monopoly
