// What the client needs to know of the code-breaker: its tile in the lobby and its table.
#pragma once

#include "client/core/game_client.h"

namespace pelmix::codebreaker {

GameClientEntry ClientEntry();

}  // namespace pelmix::codebreaker
