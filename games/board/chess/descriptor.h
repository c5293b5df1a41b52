// Chess as every part of the system knows it, and the settings of a room of chess.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::chess {

const GameDescriptor& Descriptor();

// What the room's maker chose.
struct Settings {
    int Minutes;           // From `numdast`: each clock.
    int IncrementSeconds;  // From `Number`: added after each move.
    bool RandomBackRow;    // From `boolian`.

    static Settings Of(const Net_primaryRoom& room);
};

}  // namespace pelmix::chess
