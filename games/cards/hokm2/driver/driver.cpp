/*
 * Builds the driver on the heap and gives the caller sole ownership.
 */
#include "games/cards/hokm2/driver/driver.h"

namespace pelmix::hokm2 {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<Hokm2Driver>();
}

}  // namespace pelmix::hokm2
