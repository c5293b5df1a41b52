// What the client needs to know of Dedevov: its tile in the lobby and its table.
#pragma once

#include "client/core/game_client.h"

namespace pelmix::dedevov {

GameClientEntry ClientEntry();

}  // namespace pelmix::dedevov
