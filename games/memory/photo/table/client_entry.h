// What the client needs to know of photo pairs: its tile in the lobby and its table.
#pragma once

#include "client/core/game_client.h"

namespace pelmix::photo {

GameClientEntry ClientEntry();

}  // namespace pelmix::photo
