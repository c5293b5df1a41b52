// The games still to come, which no folder holds yet: their type keys, and what the lobby shows of their rooms (their
// start, robots, seats, form and line). Their places in profiles are among the games' types (`UnbuiltGameTypes`).
#pragma once

#include "games/games_to_come_keys.h"
#include "protocol/game_descriptor.h"

namespace pelmix {

// The client knows them by the rows that the catalogue registers into it (`ClientCatalogue`).
const GameDescriptors& GamesToCome();

}  // namespace pelmix
