// The code-breaker as every part of the system knows it.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::codebreaker {

const GameDescriptor& Descriptor();

}  // namespace pelmix::codebreaker
