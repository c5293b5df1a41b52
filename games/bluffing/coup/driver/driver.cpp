/*
 * Hands the Coup driver to its caller as an owned GameDriver.
 */
#include "games/bluffing/coup/driver/driver.h"

namespace pelmix::coup {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<CoupDriver>();
}

}  // namespace pelmix::coup
