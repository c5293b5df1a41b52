// Dots and boxes as every part of the system knows it, and the settings of a room of it.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::dots {

const GameDescriptor& Descriptor();

// What the room's maker chose.
struct Settings {
    int Squares;  // From `numdast`: boxes a side.

    static Settings Of(const Net_primaryRoom& room);
};

}  // namespace pelmix::dots
