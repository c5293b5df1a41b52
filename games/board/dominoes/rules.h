// The rules of dominoes with the double-six set: laying, drawing, the end of a round, its score and the end of the
// game. Two players; no clock and no network.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/board/dominoes/records.h"
#include "platform/async/date_time.h"

namespace pelmix {
class Random;
}

namespace pelmix::dominoes {

// A player's time for each move; the server then moves for him.
inline constexpr Duration TurnTime = std::chrono::seconds(10);

inline constexpr int HandSize = 7;
inline constexpr char NoEnd = '-';

// The 28 tile names, higher digit first, from "66" to "00".
const std::vector<std::string>& AllTiles();
int Pips(std::string_view tile);
// 100 or 200 as the room says; 100 for anything else.
int TargetScore(int numdast);

struct DominoPlayer {
    std::string clientId;
    std::vector<std::string> tiles;  // In the order received.
    int score = 0;
};

struct DominoGame {
    std::vector<DominoPlayer> players;  // In the room's user order.
    std::vector<std::string> boneyard;
    std::vector<std::string> laid;  // The plays of this round, in laying order.
    std::string ends = {NoEnd, NoEnd};
    int winScore = 100;
    bool bank = false;  // Whether a player who cannot lay draws from the boneyard.
};

struct Play {
    std::string tile;  // The name, two digits.
    char side = 'R';   // 'L' or 'R'.
};
// A tile name of the set followed by "L" or "R".
std::optional<Play> ParsePlay(std::string_view text);

// Any tile on an empty line; otherwise one with a digit equal to the end it goes on.
bool CanPlayTile(std::string_view ends, const Play& play);
bool HasPlayableTile(const DominoGame& game, int player);

// Fills the boneyard, clears the line and deals seven tiles to each player at random.
void StartNewRound(DominoGame& game, Random& random);
// Lays the tile from the player's hand; false, with nothing changed, when he lacks it or it does not fit.
bool Lay(DominoGame& game, int player, std::string_view play);
// Moves a random tile from the boneyard into the hand; none when the boneyard is empty.
std::optional<std::string> DrawTile(DominoGame& game, int player, Random& random);
// The first tile of the hand that fits, the left end before the right; the first tile with "R" on an empty line.
std::optional<std::string> AutoPlayTile(const DominoGame& game, int player);

// The player with fewer pips adds the other's whole count; equal counts score nothing.
void ScoreRound(DominoGame& game);
// Once a score has reached the target: player 0 when his is strictly higher, else player 1.
std::optional<int> GameWinner(const DominoGame& game);

}  // namespace pelmix::dominoes
