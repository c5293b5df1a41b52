// IW as every part of the system knows it. Its rooms have no settings that change the game: its times are fixed.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::iw {

const GameDescriptor& Descriptor();

}  // namespace pelmix::iw
