/*
 * Gives the harness a new Uno driver that the caller owns.
 */
#include "games/cards/uno/driver/driver.h"

namespace pelmix::uno {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<UnoDriver>();
}

}  // namespace pelmix::uno
