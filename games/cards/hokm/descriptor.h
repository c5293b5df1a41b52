// Hokm as every part of the system knows it, and the settings of a room of Hokm.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::hokm {

const GameDescriptor& Descriptor();

// What the room's maker chose.
struct Settings {
    int PointsToWin;  // From `numdast`.
    bool NoTrumps;    // From `boolian`: the hakem may also name "sars" or "nars".

    static constexpr int MostPointsToWin = 7;
    static Settings Of(const Net_primaryRoom& room);
};

}  // namespace pelmix::hokm
