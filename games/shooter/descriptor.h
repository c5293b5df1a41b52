// The shooter's room as every part of the system knows it.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::shooterroom {

const GameDescriptor& Descriptor();

inline constexpr int MostPlayers = 10;

}  // namespace pelmix::shooterroom
