// What the client needs to know of monopoly: its tile in the lobby and its table.
#pragma once

#include "client/core/game_client.h"

namespace pelmix::monopoly {

GameClientEntry ClientEntry();

}  // namespace pelmix::monopoly
