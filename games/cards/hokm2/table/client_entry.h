// Two-player Hokm as the client's list of games names it.
#pragma once

#include "client/core/game_client.h"

namespace pelmix::hokm2 {

GameClientEntry ClientEntry();

}  // namespace pelmix::hokm2
