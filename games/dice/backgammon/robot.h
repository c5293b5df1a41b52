// The move that the server plays for a robot, or for a person whose time ran out.
#pragma once

#include <optional>

#include "games/dice/backgammon/rules.h"
#include "platform/async/random.h"

namespace pelmix::backgammon {

struct RobotMove {
    int Checker = 0;
    int Die = 0;
};

// One move by the rules with the dice left, the best by a hand-weighted score; ties at random.
std::optional<RobotMove> ChooseMove(Turn& turn, Random& chance);

// The score of moving this checker to `destination` (a point, or `BorneOff`).
float EvaluateMove(const Turn& turn, int checker, int destination, bool hit);
// How exposed a lone checker of the mover on this point is to the other side.
int CalculateBlotRisk(const Turn& turn, int position);

}  // namespace pelmix::backgammon
