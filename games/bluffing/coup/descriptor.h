// Coup as every part of the system knows it.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::coup {

const GameDescriptor& Descriptor();

// From the room's `BoolianList`: factions, the inspector and the anarchist's bomb.
struct Options {
    bool Plus = false;
    bool Bazras = false;
    bool Anarshist = false;

    static Options Of(const std::vector<bool>& flags);
};

}  // namespace pelmix::coup
