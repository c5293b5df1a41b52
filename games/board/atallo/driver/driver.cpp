/*
 * Gives the caller a newly built Atallo driver to own.
 */
#include "games/board/atallo/driver/driver.h"

namespace pelmix::atallo {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<AtalloDriver>();
}

}  // namespace pelmix::atallo
