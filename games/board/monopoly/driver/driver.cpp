/*
 * Gives the caller a new driver of its own each call.
 */
#include "games/board/monopoly/driver/driver.h"

namespace pelmix::monopoly {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<MonopolyDriver>();
}

}  // namespace pelmix::monopoly
