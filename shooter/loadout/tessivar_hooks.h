// The local player's events fill the match's collector (`zv_Tessivar`, a service of the match world): his kills,
// deaths, shots, hits and first spawn, and the play time once the match is over. While installed it is the HUD
// references' summary, which the match clock has collect at the match's end and show after its final countdown.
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
    // The screen's fetch of the match's figures once the collector has its play time, while the match still holds
    // them, and its show after the final countdown.
    std::function<void()> Fetch, Show;
};

// Subscribes the world's collector to its event hub and registers it as the match's summary until the returned
// handle goes.
std::shared_ptr<void> InstallTessivar(World& world, TessivarSources sources);

}  // namespace pelmix::shooter
