// Carrom as every part of the system knows it, and the settings of a room of carrom.
#pragma once

#include "games/board/carrom/records.h"
#include "protocol/game_descriptor.h"

namespace pelmix::carrom {

const GameDescriptor& Descriptor();

// What the room's maker chose.
struct Settings {
    CarromGameMode Mode;  // From `GameType`: 1 Pool, 2 Freestyle, anything else Classic.
    int TargetScore;      // Freestyle's winning score, from `numdast` when it is 1 or more, else 150.

    static constexpr int LowestTarget = 50, HighestTarget = 300, TargetStep = 10;
    static Settings Of(const Net_primaryRoom& room);
};

}  // namespace pelmix::carrom
