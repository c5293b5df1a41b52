// The physics, action, quiz and casual games' simulated players.
#include "bench/load/game_player.h"

namespace pelmix::bench {

// Each in its own file beside this one.
BenchGame AirSoccerBenchGame();
BenchGame ArrowfellBenchGame();
BenchGame BilliardBenchGame();
BenchGame CarromBenchGame();
BenchGame CodeBreakerBenchGame();
BenchGame DedevovBenchGame();
BenchGame DivOruziBenchGame();
BenchGame PhotoBenchGame();
BenchGame QuizBenchGame();

std::vector<BenchGame> ActionBenchGames() {
    return {BilliardBenchGame(),    CarromBenchGame(),   AirSoccerBenchGame(),
            ArrowfellBenchGame(),   DivOruziBenchGame(), QuizBenchGame(),
            CodeBreakerBenchGame(), PhotoBenchGame(),    DedevovBenchGame()};
}

}  // namespace pelmix::bench
