// Hosts a game of checkers in a room on the kit's turn loop: judges every move by the rules, moves for robots and
// idlers, ends the game.
#pragma once

#include <optional>

#include "games/board/checkers/rules.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::checkers {

GameServerEntry ServerEntry();

struct CheckersTurns {
    static constexpr Hooks Optional{Hook::OnTurn};
    struct State {
        CheckersGame Game;
        int QuietMoves = 0;  // Kings' moves in a row without a capture.
    };
    using Move = CheckersMoveInfo;

    static constexpr Duration TurnTime = checkers::TurnTime;

    static std::optional<State> Start(const TurnStart& start);
    static std::string ToMove(const State& state) { return state.Game.Nobat; }
    // A robot's or an idler's move is the rules' own choice, which may stop a chain short.
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move);
    static void OnTurn(State& state) { state.Game.NewTime = true; }
    // Both robots and idlers make the rules' own choice.
    static std::optional<Move> IdleMove(const State& state, Random&) { return AI(state.Game); }
    static std::optional<Duration> RobotDelay(const State&) { return 3s; }
    static std::optional<Move> RobotMove(const State& state, Random&) { return AI(state.Game); }
    // The board hides nothing.
    static const CheckersGame& View(const State& state) { return state.Game; }
};

using CheckersServer = TurnGame<CheckersTurns>;

}  // namespace pelmix::checkers
