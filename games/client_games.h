// The games that the client knows.
#pragma once

#include <vector>

#include "client/core/game_client.h"

namespace pelmix {

// Those that it can play, in the order of their tiles.
std::vector<GameClientEntry> ClientGames();
// What the app registers into the client: the rows of ClientGames(), then one of each game still to come, which holds
// only its descriptor.
std::vector<GameClientEntry> ClientCatalogue();

}  // namespace pelmix
