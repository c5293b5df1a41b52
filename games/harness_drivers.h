// The random-play harness's driver of each listed game.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "testing/games/random_play.h"

namespace pelmix {

class RoomBed;

// Each makes a new driver, which serves one seed.
std::vector<std::unique_ptr<GameDriver> (*)()> HarnessDrivers();
// A new driver of the listed game of that key, or null.
std::unique_ptr<GameDriver> DriverOf(std::string_view key);
// Starts the driver's game on the bed with the seats that it sets up from the chance 1, each robot's id holding
// "robot"; gives its people, in seat order.
std::vector<std::string> StartAsTheHarnessSeatsIt(RoomBed& bed, GameDriver& driver);

}  // namespace pelmix
