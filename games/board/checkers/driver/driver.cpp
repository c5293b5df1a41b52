/*
 * Creates the checkers driver and hands its ownership to the caller.
 */
#include "games/board/checkers/driver/driver.h"

namespace pelmix::checkers {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<CheckersDriver>();
}

}  // namespace pelmix::checkers
