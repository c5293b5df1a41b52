// Pasur as every part of the system knows it, and the settings of a room of Pasur.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::pasur {

const GameDescriptor& Descriptor();

struct Settings {
    int TotalRounds;  // From `numdast`: 1 to 3.

    static Settings Of(const Net_primaryRoom& room);
};

}  // namespace pelmix::pasur
