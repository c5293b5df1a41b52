// Hosts a game of chess in a room on the kit's clock: judges every move by the rules, runs both clocks and ends the
// game.
#pragma once

#include <optional>

#include "games/board/chess/rules.h"
#include "games/kit/server/tick_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::chess {

GameServerEntry ServerEntry();

struct ChessTicks {
    static constexpr Hooks Optional{Hook::OnExit, Hook::OnStarted, Hook::ReturnsToNow};
    using State = ChessGame;
    using Move = ChessMove;

    // Each second is charged whole to whoever is to move at that moment.
    static constexpr Duration Period = 1s;
    static constexpr bool ReturnsToNow = true;

    // White sits in the first seat, black in the second.
    static std::optional<State> Start(const TurnStart& start);
    static void OnStarted(State& game) { game.Start = false; }
    // Only the player to move may move; a refusal is told to him alone, so that nobody can upset the other player's
    // selection.
    static MoveOutcome Apply(State& game, const Mover& mover, const Move& move);
    static MoveOutcome Tick(State& game);
    static MoveOutcome OnExit(State& game, const std::string& player);
    // The board hides nothing.
    static const ChessGame& View(const State& game) { return game; }
};

using ChessServer = TickGame<ChessTicks>;

}  // namespace pelmix::chess
