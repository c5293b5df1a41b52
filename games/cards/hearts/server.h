// Hosts a game of Hearts in a room on the kit's turn loop, which plays its turns (`turns.h`).
#pragma once

#include "games/cards/hearts/turns.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::hearts {

GameServerEntry ServerEntry();

using HeartsServer = TurnGame<HeartsTurns>;

}  // namespace pelmix::hearts
