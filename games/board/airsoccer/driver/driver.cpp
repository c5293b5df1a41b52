/*
 * Gives the caller a new AirSoccer driver, which he then owns.
 */
#include "games/board/airsoccer/driver/driver.h"

namespace pelmix::airsoccer {

std::unique_ptr<GameDriver> MakeDriver() {
    return std::make_unique<AirSoccerDriver>();
}

}  // namespace pelmix::airsoccer
