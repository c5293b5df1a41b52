/*
 * Gives the caller sole ownership of a newly made Hearts driver.
 */
#include "games/cards/hearts/driver/driver.h"

namespace pelmix::hearts {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<HeartsDriver>();
}

}  // namespace pelmix::hearts
