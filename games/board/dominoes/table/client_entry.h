// What the client needs to know of dominoes: its tile in the lobby and its table.
#pragma once

#include "client/core/game_client.h"

namespace pelmix::dominoes {

GameClientEntry ClientEntry();

}  // namespace pelmix::dominoes
