// The rules of Atallo: a disc must close at least one straight run of the opponent's discs, which turn; a player
// without such a house passes, and two passes in a row end the game. No clock and no network.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "games/board/atallo/records.h"
#include "platform/async/date_time.h"

namespace pelmix {
class Random;
}

namespace pelmix::atallo {

// A player's time for each move; the server then moves for him.
inline constexpr Duration TurnTime = std::chrono::seconds(10);

// The eight directions as (row, column) steps, in the order runs are flipped.
struct Step {
    int Bound;
    int Index;
};
inline constexpr Step Ways[] = {{1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};

Atallo_Game NewGame(std::string_view player1, std::string_view player2, std::string_view roomId);

// The disc of a player: "B" for `Player1`, "W" for `Player2`; nobody for anyone else.
Owner DiscOf(const Atallo_Game& game, std::string_view userId);
int CountDiscs(const Atallo_Game& game, Owner owner);

// The discs a disc of `owner` on the house would flip, in flipping order; empty when the house is taken.
std::vector<Places> Flips(const Atallo_Game& game, int bound, int index, Owner owner);
// The houses that flip at least one disc, in board order.
std::vector<Places> LegalHouses(const Atallo_Game& game, Owner owner);

enum class Result { Refused, Played, Ended };

// The player to move places his disc; refused unless the house is one of his `LegalHouses`.
Result Take_information(Atallo_Game& game, int bound, int index);
// The player to move passes; refused while he has a house.
Result have_not_move(Atallo_Game& game);

// The house that flips most for `owner`, the first in board order on a tie.
std::optional<Places> GreedyHouse(const Atallo_Game& game, Owner owner);
// Any of the player to move's houses, chosen evenly.
std::optional<Places> RandomHouse(const Atallo_Game& game, Random& random);

}  // namespace pelmix::atallo
