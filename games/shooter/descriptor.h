// The shooter's room as every part of the system knows it.
#pragma once

#include <string>

#include "protocol/game_descriptor.h"

namespace pelmix::shooterroom {

const GameDescriptor& Descriptor();

inline constexpr int MostPlayers = 10;

// A match's time as its room's form and its line read it: "10 دقیقه" for 600 seconds, in whole minutes.
std::string MatchMinutesText(int seconds);

}  // namespace pelmix::shooterroom
