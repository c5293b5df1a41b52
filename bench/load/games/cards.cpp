// The card games' simulated players, but Hokm's.
#include "bench/load/game_player.h"

namespace pelmix::bench {

std::vector<BenchGame> CardBenchGames() {
    return {};
}

}  // namespace pelmix::bench
