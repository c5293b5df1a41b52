// Mafia's entry in the client's list of games.
#pragma once

#include "client/core/game_client.h"

namespace pelmix::mafia {

GameClientEntry ClientEntry();

}  // namespace pelmix::mafia
