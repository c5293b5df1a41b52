// Hosts a game of the code-breaker in a room on the kit's turn loop: judges guesses, answers them with pins, plays
// for the robot and for an idle player, and ends the game.
#pragma once

#include <optional>

#include "games/kit/server/turn_game.h"
#include "games/puzzle/codebreaker/robot.h"
#include "games/puzzle/codebreaker/rules.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::codebreaker {

GameServerEntry ServerEntry();

struct CodeBreakerTurns {
    static constexpr Hooks Optional{Hook::OnExit,          Hook::OneRequestCancels, Hook::Redeal,
                                    Hook::SpectatorCopies, Hook::Refused,           Hook::Notices};
    struct State {
        fekrbekr_Game Game;
        std::optional<CodeBreakerRobot> Robot;  // In a game with a robot, what it has learnt.
    };
    using Move = fekrbekr_move;

    // A person who has not guessed by then is given a random guess; the robot guesses 3 s into its turn.
    static constexpr Duration TurnTime = codebreaker::TurnTime;
    static constexpr bool OneRequestCancels = true;
    // Spectators have always been sent each state twice, once with the room's members and once as spectators.
    static constexpr int SpectatorCopies = 2;

    static std::optional<State> Start(const TurnStart& start);
    static std::string ToMove(const State& state) { return state.Game.nobat; }
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move, Random& chance);
    // The other wins.
    static MoveOutcome OnExit(State& state, const std::string& player);
    static std::optional<Move> IdleMove(const State& state, Random& chance);
    static std::optional<Duration> RobotDelay(const State& state);
    static std::optional<Move> RobotMove(const State& state, Random& chance);
    static AnyRecord View(const State& state, const Viewer& viewer);
    static bool Redeal(State& state, const std::string& viewer, Random& chance) {
        return RedealHidden(state.Game, viewer, chance);
    }
    // One who comes in during a turn is told, unkept, the time left of it.
    static std::vector<Notice> Notices(const State& state, const Viewer& viewer);
};

using CodeBreakerServer = TurnGame<CodeBreakerTurns>;

}  // namespace pelmix::codebreaker
