/*
 * Builds the driver behind the harness's common interface, owned by the caller.
 */
#include "games/board/dots/driver/driver.h"

namespace pelmix::dots {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<DotsDriver>();
}

}  // namespace pelmix::dots
