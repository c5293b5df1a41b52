// What the client needs to know of carrom: its tile in the lobby and its table.
#pragma once

#include "client/core/game_client.h"

namespace pelmix::carrom {

GameClientEntry ClientEntry();

}  // namespace pelmix::carrom
