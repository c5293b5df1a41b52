// The games that the app server hosts.
#pragma once

#include "server/rooms/game_catalog.h"

namespace pelmix {

GameCatalog ServerGames();

}  // namespace pelmix
