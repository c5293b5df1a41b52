// The board and dice games' simulated players.
#include "bench/load/game_player.h"

namespace pelmix::bench {

std::vector<BenchGame> BoardBenchGames() {
    return {};
}

}  // namespace pelmix::bench
