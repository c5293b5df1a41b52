// Hokm's simulated players.
#include "bench/load/game_player.h"

namespace pelmix::bench {

std::vector<BenchGame> HokmBenchGames() {
    return {};
}

}  // namespace pelmix::bench
