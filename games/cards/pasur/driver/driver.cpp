/*
 * Gives each caller a new Pasur driver of his own.
 */
#include "games/cards/pasur/driver/driver.h"

namespace pelmix::pasur {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<PasurDriver>();
}

}  // namespace pelmix::pasur
