// The pawn that a robot chooses when its roll offers several.
#pragma once

#include <optional>

#include "games/dice/ludu/rules.h"
#include "platform/async/random.h"

namespace pelmix::ludu {

// By preference: a kill, a ladder, the home column, a safe square, away from danger, then chance.
std::optional<SelectablePawnInfo> ChoosePawn(const Table& table, int client, int dice, Random& chance);

}  // namespace pelmix::ludu
