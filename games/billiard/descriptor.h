// Billiard as every part of the system knows it, and the settings of a room of billiard.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::billiard {

const GameDescriptor& Descriptor();

// What the room's maker chose.
struct Settings {
    int TurnTime;     // Seconds, from `IntList` entry 0: 30 without one, else held to 10 to 120.
    bool ProMode;     // From `BoolianList` entry 0: every shot after the break is called.
    bool PoolPoints;  // From `BoolianList` entry 1: called shots score; it switches pro mode off.

    static constexpr int DefaultTurnTime = 30, ShortestTurnTime = 10, LongestTurnTime = 120;
    static Settings Of(const Net_primaryRoom& room);
};

}  // namespace pelmix::billiard
