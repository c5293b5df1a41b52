// IW as the client's list of games names it.
#pragma once

#include "client/core/game_client.h"

namespace pelmix::iw {

GameClientEntry ClientEntry();

}  // namespace pelmix::iw
