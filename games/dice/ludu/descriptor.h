// Ludu as every part of the system knows it.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::ludu {

const GameDescriptor& Descriptor();

}  // namespace pelmix::ludu
