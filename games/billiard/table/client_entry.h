// The billiard table as the client's list of games knows it.
#pragma once

#include "client/core/game_client.h"

namespace pelmix::billiard {

GameClientEntry ClientEntry();

}  // namespace pelmix::billiard
