// What the client needs to know of Arrowfell: its tile in the lobby and its table.
#pragma once

#include "client/core/game_client.h"

namespace pelmix::arrowfell {

GameClientEntry ClientEntry();

}  // namespace pelmix::arrowfell
