// The hidden-role and bluffing games' simulated players.
#include "bench/load/game_player.h"

namespace pelmix::bench {

std::vector<BenchGame> RoleBenchGames() {
    return {};
}

}  // namespace pelmix::bench
