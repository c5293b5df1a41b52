// Hosts a game of Pasur in a room on the kit's turn loop, which plays its turns (`turns.h`).
#pragma once

#include "games/cards/pasur/turns.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::pasur {

GameServerEntry ServerEntry();

using PasurServer = TurnGame<PasurTurns>;

}  // namespace pelmix::pasur
