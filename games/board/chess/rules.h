// The rules of chess over a `ChessGame`: the legal moves of the player to move, applying one, check, mate, stalemate
// and the draws. The server judges every move with these, the table offers only these. No clock and no network.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "games/board/chess/records.h"

namespace pelmix {
class Random;
}

namespace pelmix::chess {

enum class Side { White, Black };

// One legal move, as the mover would send it.
struct LegalMove {
    Text MovePieceName;  // The piece's name, or "O-O" or "O-O-O".
    int FromBand = 0;
    int FromHouse = 0;
    int NewBand = 0;  // For a castling, the house of the rook, which the player touches.
    int NewHouse = 0;
    Text Upgrade;  // "Q", "R", "B" or "N" when a pawn reaches the last band; each letter is its own move.
    bool Captures = false;
    bool IsCastling() const { return MovePieceName == ShortCastling || MovePieceName == LongCastling; }
    // For a castling, the house that the king ends on: 7 on the side of "R2", 3 on the side of "R1".
    int CastledKingHouse() const { return MovePieceName == ShortCastling ? 7 : 3; }
};

enum class Outcome {
    Refused,  // Not a legal move, or nobody is to move: nothing changed.
    Moved,
    Mate,  // The mover won: "Meat".
    Draw,  // Stalemate, bare kings or repetition: "Pat".
};

// A new game as it starts, White to move, both clocks at `minutes`.
ChessGame NewGame(std::string_view player1, std::string_view player2, std::string_view roomId, int minutes,
                  int incrementSeconds);
// Shuffles both back rows alike: the king on houses 2-6, "R1" below it, "R2" above, the bishops on both colours.
void SetupRandomBackRow(ChessGame& game, Random& random);

// White when `Nobat` is `Player1`, Black when it is `Player2`; none otherwise.
std::optional<Side> SideToMove(const ChessGame& game);
std::vector<LegalMove> LegalMoves(const ChessGame& game);
// Whether the player to move has his king attacked.
bool InCheck(const ChessGame& game);

// Applies the move of the player to move when it is one of `LegalMoves`: captures, en passant, castling, promotion,
// the increment, check and the end. Otherwise leaves the game as it was, without the last move's names.
Outcome ApplyMove(ChessGame& game, const ChessMove& move);

// Leaf count of the legal-move tree to `depth`, for testing the generator against known positions.
uint64_t CountMoves(const ChessGame& game, int depth);

}  // namespace pelmix::chess
