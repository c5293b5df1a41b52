// DivOruzi's entry in the client's list of games.
#pragma once

#include "client/core/game_client.h"

namespace pelmix::divoruzi {

GameClientEntry ClientEntry();

}  // namespace pelmix::divoruzi
