// The ring's squares as the table shows them: each one's owner, houses, rent and outline, kept from the server's
// records, and the model that the board draws.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "games/board/monopoly/records.h"
#include "games/board/monopoly/rules.h"
#include "platform/ui/list_model.h"
#include "platform/ui/qt_text.h"

namespace pelmix::monopoly {

inline constexpr char Yellow[] = "#ffffeb04";
inline constexpr char Red[] = "#ffff0000";
inline constexpr char Cyan[] = "#ff00ffff";
inline constexpr char White[] = "#ffffffff";

class BoardSquares {
public:
    // The seat of a player, -1 for none, and whether he is the viewer.
    using SeatOf = std::function<int(const std::string&)>;
    using IsViewer = std::function<bool(const std::string&)>;

    BoardSquares(SeatOf seatOf, IsViewer isViewer);

    void Reset();
    // The rules' board as the records have told it: owners, levels, names and prices.
    const Board& Tiles() const { return _board; }
    bool IsTile(int square) const { return HasTile(_board, square); }
    bool IsOurs(int square) const { return _tiles[square].IsOurs; }
    bool OwnsAny() const;
    QString ColorOf(int square) const;
    QString NameOf(int square) const { return ToQt(_board[square]->Name); }
    QString PriceOf(int square) const;

    void SetOwner(int square, const std::string& ownerId);
    // Every owner and level, where the record brings the whole board.
    void TakeWholeBoard(const ServerActionDataMonopoly& data);
    // A group's new rents, from which its houses are read.
    void TakeRents(const Array<int>& ints);
    void Outline(int square, const QString& color) { _tiles[square].Outline = color; }
    void ClearOutlines();
    // The squares the viewer may pick, in his colour, or the trade's in its own.
    void PaintPicking(const QString& mine, bool building, const std::vector<int>& upgradable, bool composing,
                      const std::vector<int>& theirs);
    // The viewer is watching now: nothing is his.
    void Disown();

    KeyedListModel* Model() { return &_rows; }
    void Redraw();

private:
    struct Tile {
        int Owner = -1;  // Seat, -1 for the bank.
        std::string OwnerId;
        bool IsOurs = false;
        int Level = 0;
        int Rent = 0;
        QString Outline;
    };
    struct SquareRow {
        int Index = 0;
        QString Name;
        QString Price;
        QString Rent;
        QString OwnerColor;  // Empty for the bank.
        QString Outline;     // Empty for none.
        QString TileColor;
        int Level = 0;
        int Row = 0;
        int Column = 0;
        QString Kind;  // "tile", "public", "start", "chance", "jail", "trade"
        bool Ours = false;
    };

    SeatOf _seatOf;
    IsViewer _isViewer;
    std::vector<Tile> _tiles = std::vector<Tile>(BoardSize);
    Board _board = CreateNewTiles();
    ListModel<SquareRow> _rows;
};

// The place of a square in the ring of seven columns and ten rows, as (row, column).
std::pair<int, int> RingPlace(int square);
inline constexpr int RingColumns = 7;
inline constexpr int RingRows = 10;

}  // namespace pelmix::monopoly
