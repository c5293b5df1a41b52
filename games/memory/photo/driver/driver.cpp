/*
 * Gives the harness its photo-pairs driver, owned by the caller.
 */
#include "games/memory/photo/driver/driver.h"

namespace pelmix::photo {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<PhotoDriver>();
}

}  // namespace pelmix::photo
