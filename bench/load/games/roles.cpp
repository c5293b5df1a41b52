// The hidden-role and bluffing games' simulated players.
#include "bench/load/games/roles.h"

namespace pelmix::bench {

std::vector<BenchGame> RoleBenchGames() {
    return {MafiaBenchGame(), IronwardenBenchGame(), ShadowCouncilBenchGame(), CoupBenchGame(), RoreZaredBenchGame()};
}

}  // namespace pelmix::bench
