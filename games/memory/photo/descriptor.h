// Photo pairs as every part of the system knows it, and the settings of a room of it.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::photo {

const GameDescriptor& Descriptor();

// What the room's maker chose.
struct Settings {
    int Cards;  // From `numdast`: 20, else 30.

    static Settings Of(const Net_primaryRoom& room);
};

}  // namespace pelmix::photo
