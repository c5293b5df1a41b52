/*
 * Hands the caller a new driver to own, as a GameDriver.
 */
#include "games/dice/ludu/driver/driver.h"

namespace pelmix::ludu {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<LuduDriver>();
}

}  // namespace pelmix::ludu
