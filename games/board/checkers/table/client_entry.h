// What the client needs to know of checkers: its tile in the lobby and its table.
#pragma once

#include "client/core/game_client.h"

namespace pelmix::checkers {

GameClientEntry ClientEntry();

}  // namespace pelmix::checkers
