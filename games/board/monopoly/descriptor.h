// Monopoly as every part of the system knows it, and the settings of a room of it.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::monopoly {

const GameDescriptor& Descriptor();

// What the room's maker chose, from its `IntList`.
struct Settings {
    int StartBalance = 1000;  // Of seat 0; each later seat 50 more.
    int TargetNetWorth = 10000;
    int Rounds = -1;  // None below 1.

    static Settings Of(const Net_primaryRoom& room);
};

}  // namespace pelmix::monopoly
