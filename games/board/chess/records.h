// What travels between the chess server and its tables, and the board model both compute on.
#pragma once

#include <optional>
#include <vector>

#include "platform/json/record.h"

namespace pelmix {
class RecordRegistry;
}

namespace pelmix::chess {

inline constexpr char GameKey[] = "chess";
inline constexpr int GameIndex = 11;

inline constexpr char White[] = "W";
inline constexpr char Black[] = "B";
inline constexpr char KingName[] = "K";
inline constexpr char ShortCastling[] = "O-O";   // On the side of "R2".
inline constexpr char LongCastling[] = "O-O-O";  // On the side of "R1".

// One step of a movement pattern: `x` changes the band, `y` the house. Both hold whole numbers.
struct xy {
    float x = 0;
    float y = 0;
};
PELMIX_RECORD(xy, "xy", x, y);

// One kind's movement pattern; `Mahdood` ("limited") pieces make single steps, the others slide.
struct PieceWays {
    Text Name;
    std::vector<xy> ways;
    bool Mahdood = false;
};
PELMIX_RECORD(PieceWays, "PieceWays", Name, ways, Mahdood);

// A piece is known by its side and its name, or its side and its ID; a promoted pawn keeps its ID.
struct Piece {
    int ID = 0;
    Text Name;
    int Band = 0;   // 1..8, counted from White's side.
    int House = 0;  // 1..8, from the house of "R1".
    std::vector<xy> Ways;
    bool Mahdood = false;
};
PELMIX_RECORD(Piece, "Piece", ID, Name, Band, House, Ways, Mahdood);

// One accepted move of the game's list.
struct MoveInfo {
    int ID = 0;  // 0 for a castling.
    Text Name;   // After a promotion, the pawn's new name.
    int Band = 0;
    int House = 0;
    Text Color;
    Text Desroyed;  // The captured piece's name, empty when none.
};
PELMIX_RECORD(MoveInfo, "MoveInfo", ID, Name, Band, House, Color, Desroyed);

// A player's move.
struct ChessMove {
    Text UserID;
    Text RoomID;
    Text MovePieceName;  // Or "O-O" or "O-O-O".
    int NewBand = 0;
    int NewHouse = 0;  // For a castling, the house the player touched.
    Text Upgrade;      // "Q", "R", "B" or "N" for a pawn reaching the last band.
};
PELMIX_RECORD(ChessMove, "ChessMove", UserID, RoomID, MovePieceName, NewBand, NewHouse, Upgrade);

struct Net_ChessMove {
    ChessMove ChessMove;
};
PELMIX_RECORD(Net_ChessMove, "Net_ChessMove", ChessMove);

// The whole game, sent to everybody after each change. `Nobat` is the player to move; `Cheeker` the checking piece.
struct ChessGame {
    std::vector<std::string> laqv;  // Always empty: the cancel vote lives on the room's users.
    Text RoomID;
    Text Player1;  // Seat 0, White.
    Text Player2;  // Seat 1, Black.
    Text WinPlayer;
    Text Nobat;
    bool IsCheck = false;
    bool End = false;
    int lsatBandMove = 0;
    int lsatHouseMove = 0;
    std::optional<Piece> CheekerPiece;
    int CheekerPiecesCount = 0;
    Text LastPlace;
    std::vector<Piece> WhitePiece;
    std::vector<Piece> BlackPiece;
    std::vector<Piece> BlackPieceDestroyed;
    std::vector<Piece> WhitePieceDestroyed;
    Text MovedPieceName;
    Text DestroyedPieceName;
    Text Upgrade;
    bool Player1RSpecial = true;
    bool Player1LSpecial = true;
    bool Player2RSpecial = true;
    bool Player2LSpecial = true;
    float Player1Time = 0;
    float Player2Time = 0;
    int LastSendTime = 0;
    int FisherTime = 0;  // Seconds added after each move of a player.
    bool Start = false;
    std::vector<MoveInfo> AllMoves;
    // En passant ("ampasoon"): the pawns that may take the pawn that has just made a double step, and that pawn.
    int AmpasoonRID = 0;
    int AmpasoonLID = 0;
    int AmpasoonKilledID = 0;
};
PELMIX_RECORD(ChessGame, "ChessGame", laqv, RoomID, Player1, Player2, WinPlayer, Nobat, IsCheck, End, lsatBandMove,
              lsatHouseMove, CheekerPiece, CheekerPiecesCount, LastPlace, WhitePiece, BlackPiece, BlackPieceDestroyed,
              WhitePieceDestroyed, MovedPieceName, DestroyedPieceName, Upgrade, Player1RSpecial, Player1LSpecial,
              Player2RSpecial, Player2LSpecial, Player1Time, Player2Time, LastSendTime, FisherTime, Start, AllMoves,
              AmpasoonRID, AmpasoonLID, AmpasoonKilledID);

// The six patterns in the order that decides a piece's kind: P, R, N, B, Q, K.
const std::vector<PieceWays>& Patterns();
// The first pattern whose name the piece's name contains; null for none.
const PieceWays* PatternOf(std::string_view pieceName);
// A piece at its place with its kind's pattern.
Piece MakePiece(int id, std::string_view name, int band, int house);
// The 16 pieces of one side as they start.
std::vector<Piece> StartingPieces(bool white);

void RegisterRecords(RecordRegistry& registry);

}  // namespace pelmix::chess
