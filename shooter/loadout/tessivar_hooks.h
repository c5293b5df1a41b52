// The local player's events fill the match's collector (`zv_Tessivar`, a service of the match world): his kills,
// deaths, shots, hits and first spawn, and the play time once the match finishes. The summary shows what it holds.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "shooter/engine/world.h"
#include "shooter/loadout/summary.h"

namespace pelmix::shooter {

struct TessivarSources {
    std::function<std::string()> LocalNick;
    // The match clock in whole seconds, and the local player's running total score.
    std::function<int()> MatchSeconds;
    std::function<int()> TotalScore;
};

// Subscribes the world's collector to its event hub until the returned handle goes.
std::shared_ptr<void> InstallTessivar(World& world, TessivarSources sources);

}  // namespace pelmix::shooter
