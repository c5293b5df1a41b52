// The games still to come, which no folder holds yet: their type keys, and what the lobby shows of their rooms (their
// start, robots, seats, form and line). Their places in profiles are among the games' types (`UnbuiltGameTypes`).
#pragma once

#include <string_view>

#include "games/games_to_come_keys.h"
#include "protocol/game_descriptor.h"

namespace pelmix {

const GameDescriptors& GamesToCome();
// A listed game's descriptor, or else that of the game still to come of this key; null for neither.
const GameDescriptor* ListedOrToCome(const GameDescriptor* listed, std::string_view key);

}  // namespace pelmix
