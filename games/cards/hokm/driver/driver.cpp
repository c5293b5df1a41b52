/*
 * Hands the harness a new Hokm driver, which the caller owns.
 */
#include "games/cards/hokm/driver/driver.h"

namespace pelmix::hokm {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<HokmDriver>();
}

}  // namespace pelmix::hokm
