// The physics, action, quiz and casual games' simulated players.
#include "bench/load/game_player.h"

namespace pelmix::bench {

std::vector<BenchGame> ActionBenchGames() {
    return {};
}

}  // namespace pelmix::bench
