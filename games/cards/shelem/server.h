// Hosts a game of Shelem in a room on the kit's turn loop, which plays its turns (`turns.h`).
#pragma once

#include "games/cards/shelem/turns.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::shelem {

GameServerEntry ServerEntry();

using ShelemGameServer = TurnGame<ShelemTurns>;

}  // namespace pelmix::shelem
