/*
 * Creates the harness's driver for Dedevov, which the caller then owns.
 */
#include "games/casual/dedevov/driver/driver.h"

namespace pelmix::dedevov {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<DedevovDriver>();
}

}  // namespace pelmix::dedevov
