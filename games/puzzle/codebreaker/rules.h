// The rules of the code-breaker: the code, the pins of a guess, the turns and the end of a round. No clock and no
// network; chance comes from the caller.
#pragma once

#include <string_view>
#include <utility>

#include "games/puzzle/codebreaker/records.h"
#include "platform/async/date_time.h"

namespace pelmix {
class Random;
}

namespace pelmix::codebreaker {

// A player's time for each guess.
inline constexpr Duration TurnTime = std::chrono::seconds(60);

// `count` different letters of the palette, drawn evenly.
Code GenerateUniqueColors(Random& random, int count = CodeLength);

// Exactly four letters, each of the palette.
bool IsGuess(const std::optional<Code>& colors);

// (blacks, whites) of `guess` against `answer`; each answer place counts once.
std::pair<int, int> CountPins(const Code& guess, const Code& answer);
// The pins of `color` against the code, "B" first, then "W", then "N", shuffled.
Code CalculatePins(const Code& color, const Code& correctColor, Random& random);
bool IsBroken(const house& row);

fekrbekr_Game NewGame(std::string_view player1, std::string_view player2, std::string_view roomId, Code code);

bool IsPlayer(const fekrbekr_Game& game, std::string_view userId);
std::string OpponentOf(const fekrbekr_Game& game, std::string_view userId);
std::vector<house>& RowsOf(fekrbekr_Game& game, std::string_view userId);
const std::vector<house>& RowsOf(const fekrbekr_Game& game, std::string_view userId);

enum class Result { Refused, Played, Ended };

// The player to move guesses in the round's row. After the second player's guess the round is judged: a broken code
// wins, two draw, and so does the end of the twelfth round. Refused for anyone else, after the end, and for a guess
// that `IsGuess` refuses.
Result ProcessMove(fekrbekr_Game& game, std::string_view userId, const std::optional<Code>& colors, Random& random);

// The player leaves: the other wins.
void Forfeit(fekrbekr_Game& game, std::string_view leaver);

// Deals otherwise what `viewer` (empty for the spectators) may not see, as other draws could have made it: until the
// end nobody sees the code, a player never sees the other's guesses, and the spectators do not see the first player's
// guess in the round that waits on the second. False once the game has ended.
bool RedealHidden(fekrbekr_Game& game, std::string_view viewer, Random& chance);

}  // namespace pelmix::codebreaker
