// What the client needs to know of Atallo: its tile in the lobby and its table.
#pragma once

#include "client/core/game_client.h"

namespace pelmix::atallo {

GameClientEntry ClientEntry();

}  // namespace pelmix::atallo
