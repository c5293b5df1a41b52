// Uno as every part of the system knows it.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::uno {

const GameDescriptor& Descriptor();

}  // namespace pelmix::uno
