// RoreZared as every part of the system knows it. Its rooms have no settings of their own.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::rorezared {

const GameDescriptor& Descriptor();

}  // namespace pelmix::rorezared
