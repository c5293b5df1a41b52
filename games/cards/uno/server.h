// Hosts a game of Uno in a room on the kit's turn loop (`turns.h`).
#pragma once

#include "games/cards/uno/turns.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::uno {

GameServerEntry ServerEntry();

using UnoServer = TurnGame<UnoTurns>;

}  // namespace pelmix::uno
