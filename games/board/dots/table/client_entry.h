// What the client needs to know of dots and boxes: its tile in the lobby and its table.
#pragma once

#include "client/core/game_client.h"

namespace pelmix::dots {

GameClientEntry ClientEntry();

}  // namespace pelmix::dots
