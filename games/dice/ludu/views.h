// What each viewer of a Ludu game is shown: every pawn on the board, the viewer's own entry first.
#pragma once

#include <string>

#include "games/dice/ludu/rules.h"

namespace pelmix::ludu {

// The record of `action` built for the player at `client` in the list, whose turn is `turn`'s.
ServerActionData SeatRecord(const Table& table, const std::string& roomId, int client, int turn, ServerAction action);

}  // namespace pelmix::ludu
