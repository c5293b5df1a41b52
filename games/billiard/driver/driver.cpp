/*
 * Gives the caller a new billiard driver to own.
 */
#include "games/billiard/driver/driver.h"

namespace pelmix::billiard {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<BilliardDriver>();
}

}  // namespace pelmix::billiard
