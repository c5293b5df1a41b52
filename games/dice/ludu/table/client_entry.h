// The Ludu table as the client's list of games knows it.
#pragma once

#include "client/core/game_client.h"

namespace pelmix::ludu {

GameClientEntry ClientEntry();

}  // namespace pelmix::ludu
