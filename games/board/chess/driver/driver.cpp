/*
 * Hands the caller a newly made driver, which it then owns.
 */
#include "games/board/chess/driver/driver.h"

namespace pelmix::chess {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<ChessDriver>();
}

}  // namespace pelmix::chess
