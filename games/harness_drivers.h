// The random-play harness's driver of each listed game.
#pragma once

#include <memory>
#include <vector>

#include "testing/games/random_play.h"

namespace pelmix {

// Each makes a new driver, which serves one seed.
std::vector<std::unique_ptr<GameDriver> (*)()> HarnessDrivers();

}  // namespace pelmix
