/*
 * Gives each caller a new dominoes driver that it owns.
 */
#include "games/board/dominoes/driver/driver.h"

namespace pelmix::dominoes {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<DominoesDriver>();
}

}  // namespace pelmix::dominoes
