// What the client needs to know of chess: its tile in the lobby and its table.
#pragma once

#include "client/core/game_client.h"

namespace pelmix::chess {

GameClientEntry ClientEntry();

}  // namespace pelmix::chess
