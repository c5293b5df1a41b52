// Hosts a game of Atallo in a room on the kit's turn loop: judges placements and passes, plays for robots and idlers,
// ends the game.
#pragma once

#include <optional>

#include "games/board/atallo/rules.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::atallo {

GameServerEntry ServerEntry();

struct AtalloTurns {
    using State = Atallo_Game;
    using Move = move;

    static constexpr Duration TurnTime = atallo::TurnTime;

    static std::optional<State> Start(const TurnStart& start) {
        return NewGame(start.Players[0], start.Players[1], start.Room.room.Roomid);
    }
    static std::string ToMove(const State& game) { return game.Nobat; }
    // Only the player to move may move, with the disc of his own seat; a refused one is dropped unanswered.
    static MoveOutcome Apply(State& game, const Mover& mover, const Move& move);
    // A random house, or the pass.
    static std::optional<Move> IdleMove(const State& game, Random& chance);
    // A robot plays its best house, or passes, once the tables have shown the flips of the last placement: at the
    // game's start and after a pass too, where there are none to show.
    static std::optional<Duration> RobotDelay(const State& game);
    static std::optional<Move> RobotMove(const State& game, Random& chance);
    static AnyRecord View(const State& game, const Viewer& viewer);
};

using AtalloServer = TurnGame<AtalloTurns>;

}  // namespace pelmix::atallo
