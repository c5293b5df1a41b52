// The rules of checkers over a `CheckersGame`: men step and capture forward, kings in all four directions, one
// square at a time; a capture is compulsory and a chain takes at most three pieces. No clock and no network.
#pragma once

#include <string_view>
#include <vector>

#include "games/board/checkers/records.h"
#include "platform/async/date_time.h"

namespace pelmix::checkers {

// A player's time for each move; the server then moves for him.
inline constexpr Duration TurnTime = std::chrono::seconds(10);

inline constexpr int MaxCaptures = 3;
inline constexpr int PiecesPerSide = 12;

// The four directions as (band, house): two forward, two backward. White subtracts the band step.
struct Direction {
    int Band;
    int House;
};
inline constexpr Direction WayOfMoves[] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

CheckersGame NewGame(std::string_view player1, std::string_view player2, std::string_view roomId);

// Refills `CanDamagedID` for the player to move; whether he must capture.
bool CheckCanDamage(CheckersGame& game);
// Whether the player to move can step or capture.
bool HaveMove(const CheckersGame& game);

// Every move the player to move may make: when a capture is due only captures, each chain going on while it can
// within three captures; a piece with chains of several lengths may take any of them.
std::vector<CheckersMoveInfo> LegalMoves(const CheckersGame& game);
// Whether the move, by piece and path, is one of `LegalMoves`.
bool IsLegal(const CheckersGame& game, const CheckersMoveInfo& move);

// Captures, moves and crowns as the move says, then gives the turn to the other player, refills the captures due
// and decides the end. Returns whether the game is over. The caller has checked the move.
bool ApplyMove(CheckersGame& game, const CheckersMoveInfo& move);

// The move made for a robot or a player whose time ran out: the first capture of one piece, else the first step,
// pieces in list order and directions in order; none when there is no move.
std::optional<CheckersMoveInfo> AI(const CheckersGame& game);

}  // namespace pelmix::checkers
