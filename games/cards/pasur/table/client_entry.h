// Pasur as the client's list of games names it.
#pragma once

#include "client/core/game_client.h"

namespace pelmix::pasur {

GameClientEntry ClientEntry();

}  // namespace pelmix::pasur
