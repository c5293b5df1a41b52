// What travels between the checkers server and its tables.
#pragma once

#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::checkers {

inline constexpr char GameKey[] = "checkers";
inline constexpr int GameIndex = 5;
inline constexpr char White[] = "W";
inline constexpr char Black[] = "B";

enum PieceType { Man = 1, King = 2 };

// A captured piece stays in its list, on the square where it was taken.
struct CheckersPiece {
    int ID = 0;  // Black 1-12, White 13-24.
    int Type = Man;
    int Band = 0;   // The row, 1-8: Black starts on 1-3, White on 6-8.
    int House = 0;  // The column, 1-8.
    Text Color;
    bool Destroyed = false;
};
PELMIX_RECORD(CheckersPiece, "CheckersPiece", ID, Type, Band, House, Color, Destroyed);

struct CheckersVector2 {
    int x = 0;  // A band.
    int y = 0;  // A house.
    bool operator==(const CheckersVector2&) const = default;
};
PELMIX_RECORD(CheckersVector2, "CheckersVector2", x, y);

// A step has one entry in `Way`, the destination; a capture two a captured piece: its square, then the landing.
struct CheckersMoveInfo {
    Text UserID;
    Text RoomID;
    int MovedPieceID = 0;
    int NewBand = 0;
    int NewHouse = 0;
    std::vector<CheckersVector2> Way;
};
PELMIX_RECORD(CheckersMoveInfo, "CheckersMoveInfo", UserID, RoomID, MovedPieceID, NewBand, NewHouse, Way);

struct Net_CheckersMove {
    CheckersMoveInfo data;
};
PELMIX_RECORD(Net_CheckersMove, "Net_CheckersMove", data);

// The whole game. `Nobat` is the player to move; `Player1` plays White, `Player2` Black, and Black moves first.
struct CheckersGame {
    Text RoomID;
    Text Player1;
    Text Player2;
    Text Nobat;
    std::vector<CheckersPiece> WhitePiece;
    std::vector<CheckersPiece> BlackPiece;
    std::vector<CheckersVector2> LastWay;
    Text WinPlayer;
    int LastMovedPieceID = 0;
    bool NewTime = false;           // This state opens a turn; false when it is only sent again.
    std::vector<int> CanDamagedID;  // The mover's pieces that can capture, once for each direction.
    bool CanDamaged = false;        // The mover must capture.
    bool Upgraded = false;          // The last move ended on the mover's crowning band.
    int LastDestroyedCount = 0;
    bool EndGame = false;
};
PELMIX_RECORD(CheckersGame, "CheckersGame", RoomID, Player1, Player2, Nobat, WhitePiece, BlackPiece, LastWay, WinPlayer,
              LastMovedPieceID, NewTime, CanDamagedID, CanDamaged, Upgraded, LastDestroyedCount, EndGame);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::checkers
