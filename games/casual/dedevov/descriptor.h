// Dedevov as every part of the system knows it, and the settings of a room of it.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::dedevov {

const GameDescriptor& Descriptor();

inline constexpr int DefaultSpeed = 10;
inline constexpr int SlowestSpeed = 15;
inline constexpr int FastestSpeed = 7;

// What the room's maker chose.
struct Settings {
    int Speed;  // From `numdast`: seconds between calls, 7-15, else 10.

    static Settings Of(const Net_primaryRoom& room);
};

}  // namespace pelmix::dedevov
