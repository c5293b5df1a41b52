// What the client needs to know of AirSoccer: its tile in the lobby and its table.
#pragma once

#include "client/core/game_client.h"

namespace pelmix::airsoccer {

GameClientEntry ClientEntry();

}  // namespace pelmix::airsoccer
