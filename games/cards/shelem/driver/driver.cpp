/*
 * Gives the caller a new Shelem driver to own.
 */
#include "games/cards/shelem/driver/driver.h"

namespace pelmix::shelem {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<ShelemDriver>();
}

}  // namespace pelmix::shelem
