// Hosts a game of Hokm in a room on the kit's turn loop, which plays its turns (`turns.h`).
#pragma once

#include "games/cards/hokm/turns.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::hokm {

GameServerEntry ServerEntry();

using HokmServer = TurnGame<HokmTurns>;

}  // namespace pelmix::hokm
