// The physics, action, quiz and casual games' simulated players.
#include "bench/load/game_player.h"

namespace pelmix::bench {

// Each in its own file beside this one.
BenchGame ArrowfellBenchGame();
BenchGame CodeBreakerBenchGame();
BenchGame DedevovBenchGame();
BenchGame PhotoBenchGame();
BenchGame QuizBenchGame();

std::vector<BenchGame> ActionBenchGames() {
    return {QuizBenchGame(), CodeBreakerBenchGame(), PhotoBenchGame(), DedevovBenchGame(), ArrowfellBenchGame()};
}

}  // namespace pelmix::bench
