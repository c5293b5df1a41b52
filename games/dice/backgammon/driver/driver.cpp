/*
 * Creates this game's driver and hands its ownership to the caller.
 */
#include "games/dice/backgammon/driver/driver.h"

namespace pelmix::backgammon {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<BackgammonDriver>();
}

}  // namespace pelmix::backgammon
