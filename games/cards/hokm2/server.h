// Hosts a game of two-player Hokm in a room on the kit's turn loop, which plays its turns (`turns.h`).
#pragma once

#include "games/cards/hokm2/turns.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::hokm2 {

GameServerEntry ServerEntry();

using Hokm2Server = TurnGame<Hokm2Turns>;

}  // namespace pelmix::hokm2
