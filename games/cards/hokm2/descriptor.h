// Two-player Hokm as every part of the system knows it.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::hokm2 {

const GameDescriptor& Descriptor();

}  // namespace pelmix::hokm2
