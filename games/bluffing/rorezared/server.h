// Hosts a game of RoreZared in a room on the kit's turn loop, which plays its turns (`turns.h`).
#pragma once

#include "games/bluffing/rorezared/turns.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::rorezared {

GameServerEntry ServerEntry();

using RoreZaredServer = TurnGame<RoreZaredTurns>;

}  // namespace pelmix::rorezared
