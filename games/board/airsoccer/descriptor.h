// AirSoccer as every part of the system knows it, and the settings of a room of AirSoccer.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::airsoccer {

const GameDescriptor& Descriptor();

enum class BotDifficulty { Easy = 0, Medium = 1, Hard = 2 };

// What the room's maker chose.
struct Settings {
    int GoalsToWin;            // From `numdast`: 3 below 1, at most 10.
    int ShootsPerTurn;         // From `IntList` entry 0: 1 without one, held to 1-5.
    int MaxPasses;             // From `IntList` entry 1: 3 without one, held to 0-5.
    BotDifficulty Difficulty;  // From `IntList` entry 2, held to 0-2: `Hard` without one, which the panel never sends.

    static constexpr int DefaultGoals = 3, MostGoals = 10;
    static constexpr int DefaultShoots = 1, MostShoots = 5;
    static constexpr int DefaultPasses = 3, MostPasses = 5;
    static Settings Of(const Net_primaryRoom& room);
};

}  // namespace pelmix::airsoccer
