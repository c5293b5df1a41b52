/*
 * Each call builds a new driver, which the caller owns.
 */
#include "games/shooter/driver/driver.h"

namespace pelmix::zorv {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<ZorvDriver>();
}

}  // namespace pelmix::zorv
