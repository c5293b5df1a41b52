// DivOruzi as every part of the system knows it, and the settings of a room of it.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::divoruzi {

const GameDescriptor& Descriptor();

inline constexpr int LeastCastleHealth = 500;
inline constexpr int MostCastleHealth = 10000;
inline constexpr int CastleHealthStep = 500;
inline constexpr int DefaultCastleHealth = 2000;

// What the room's maker chose.
struct Settings {
    int CastleHealth;      // From `numdast`.
    bool ControllSoldier;  // `BoolianList[0]`: players may order their units to camp or advance.
    bool WorkerMode;       // `BoolianList[1]`: workers raise a side's income.

    static Settings Of(const Net_primaryRoom& room);
};

}  // namespace pelmix::divoruzi
