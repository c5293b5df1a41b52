// What a round mode asks of the match's bots on the server: who they are and whether each lives, and bringing them
// all back at a round's start where they stand, under their view ids. The bots' own code fills it; without it a round
// counts humans only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shooter/core/properties.h"

namespace pelmix::shooter {

struct zv_RoundBot {
    std::string Name;
    Team Team = Team::None;
    bool Alive = true;
};

struct zv_RoundBots {
    std::function<std::vector<zv_RoundBot>()> List;
    std::function<void()> ReviveInPlace;

    std::vector<zv_RoundBot> Bots() const { return List ? List() : std::vector<zv_RoundBot>{}; }
};

}  // namespace pelmix::shooter
