// Arrowfell as every part of the system knows it.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::arrowfell {

const GameDescriptor& Descriptor();

}  // namespace pelmix::arrowfell
