// Backgammon as every part of the system knows it.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::backgammon {

const GameDescriptor& Descriptor();

}  // namespace pelmix::backgammon
