// Dominoes as every part of the system knows it, and the settings of a room of it.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::dominoes {

const GameDescriptor& Descriptor();

// What the room's maker chose.
struct Settings {
    int TargetScore;  // From `numdast`: 100 or 200.
    bool Bank;        // From `boolian`: one who cannot lay draws from the boneyard.

    static Settings Of(const Net_primaryRoom& room);
};

}  // namespace pelmix::dominoes
