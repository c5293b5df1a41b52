// Backgammon's move rules, in the frame of the player to move. The server holds each side in its own colour; a table
// holds the viewer as White, since his records are mirrored.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "games/dice/backgammon/records.h"
#include "platform/async/date_time.h"
#include "platform/async/random.h"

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

// A player of a match, in his own colour.
struct Player {
    std::string clientId;
    ClientColor clientColor = ClientColor::White;
    int turnState = 0;  // 0 must roll, 1 has rolled and is moving.
    std::vector<int> attackedInBase;
    Positions checkers{};
    std::vector<int> remainingDices;
    int score = 0;
};

// A match of rounds up to the goal between White, in the first seat, and Black.
struct Match {
    std::array<Player, 2> Clients;
    int ClientTurn = 1;  // The first hand-over gives the turn to White.
    int GoalScore = 1;
    bool BetweenRounds = false;  // A round is won and the next is not dealt yet.

    // The mover's turn, and what it leaves of his checkers and dice and of the other's.
    Turn CurrentTurn() const;
    void Store(const Turn& turn);
};

// The match of the room's choice of goal: 1, 3 or 5 points.
void SetUpMatch(Match& match, const std::string& white, const std::string& black, int numdast);
// The seat of the player who has borne off every checker, if any.
std::optional<int> RoundWinner(const Match& match);
// Scores the won round for its winner: one point, two for a gammon, three for a backgammon. Unless that wins the
// match, the board is set up again and the loser will open the next round. The winner's seat, if the round is won.
std::optional<int> ScoreRound(Match& match);
bool MatchWon(const Match& match, int seat);
// The turn passes, unless the other player cannot move at all; the one to move rolls first.
void PassTurn(Match& match);
// The mover rolls both dice, four of a pair; whether he can move.
bool Roll(Match& match, Random& chance);
// The mover's checker goes by the die: the round won, the turn done, or more to move.
enum class Moved { RoundWon, TurnDone, MovesOn };
Moved MoveChecker(Match& match, int checker, int die);

}  // namespace pelmix::backgammon
