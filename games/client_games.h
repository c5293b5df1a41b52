// The games that the client can play, in the order of their tiles.
#pragma once

#include <vector>

#include "client/core/game_client.h"

namespace pelmix {

std::vector<GameClientEntry> ClientGames();

}  // namespace pelmix
