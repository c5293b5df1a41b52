// Backgammon's move rules, in the frame of the player to move. The server holds each side in its own colour; a table
// holds the viewer as White, since his records are mirrored.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "games/dice/backgammon/records.h"
#include "platform/async/date_time.h"

namespace pelmix::backgammon {

// A player's time for a roll and for each move; the server then plays for him.
inline constexpr Duration TurnTime = std::chrono::seconds(10);

using Positions = std::array<int, Checkers>;

extern const Positions WhiteSetup;
extern const Positions BlackSetup;

// The side to move and all that its moves depend on.
struct Turn {
    bool White = true;
    Positions Own{};
    Positions Other{};
    std::vector<int> Dice;            // The dice not played yet.
    std::vector<int> AttackedInBase;  // Points on which a checker may move on only by hitting again.
};

struct Landing {
    int Destination = 0;  // A point, or `BorneOff`.
    bool Hit = false;
};

bool InHome(int point, bool white);
// A point 0-23 seen from the other side of the board; the bar and the tray stay.
int Mirrored(int position);

// Where this checker lands with this die, if it may move so. Knows nothing of the duty to play both dice.
std::optional<Landing> CheckMove(const Turn& turn, int checker, int die);
bool CanMoveWithDice(const Turn& turn, int die);
// Whether another die is left to play after this move.
bool CanUseBothDicesIfMoveFirst(Turn& turn, int checker, int die);
bool CanUseBothDicesWithAnyOrder(Turn& turn);
// The die values that may be used now, highest first.
std::vector<int> AllowedDices(Turn& turn);
bool IsMoveAllowedByRule(Turn& turn, int checker, int die);
// Whether this checker may move so by every rule, the dice rule included.
bool IsLegal(Turn& turn, int checker, int die);
// Whether any move is left. Lifts the home-hit restriction for the rest of the turn when only it stands in the way.
bool CanMoveCheckers(Turn& turn);
// False when a checker waits on the bar before six closed entry points.
bool CanPotentiallyMove(const Positions& own, const Positions& other, bool white);
bool IsWinner(const Positions& checkers);

// Plays a legal move: the die is used, a hit checker goes to the bar, the home-hit list follows. Returns the index of
// the hit checker, if any.
std::optional<int> ApplyMove(Turn& turn, int checker, int die);

}  // namespace pelmix::backgammon
