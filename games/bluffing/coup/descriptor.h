// Coup as every part of the system knows it.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::coup {

const GameDescriptor& Descriptor();

// What the room's maker chose, from `BoolianList`: factions, the inspector and the anarchist's bomb.
struct Settings {
    bool Plus = false;
    bool Bazras = false;
    bool Anarshist = false;

    static Settings Of(const Net_primaryRoom& room);
};

}  // namespace pelmix::coup
