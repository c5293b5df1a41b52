// What each viewer of a game of Coup is shown: every secret that could leave the server passes through here.
#pragma once

#include "games/bluffing/coup/records.h"

namespace pelmix::coup {

// The copy a player or a spectator is sent. Only the exchanger sees the drawn cards, and only the inspector and the
// inspected the shown card.
CoupGame CreatePlayerGameData(const CoupGame& game, std::string_view viewer);
CoupGame CreateSpectatorGameData(const CoupGame& game);

}  // namespace pelmix::coup
