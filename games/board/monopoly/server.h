// Hosts a game of monopoly in a room on the kit's turn loop: the play tells the table each event as a move or a step
// brings it, and every wait, a pawn's walk, a robot's thought or a person's time, is its one step at a time.
#pragma once

#include <optional>
#include <string>

#include "games/board/monopoly/play.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::monopoly {

GameServerEntry ServerEntry();

struct MonopolyTurns {
    static constexpr Hooks Optional{Hook::OnExit, Hook::Voters, Hook::Opening, Hook::Advance, Hook::Returning};
    struct State : Match {
        LiveTable* Table = nullptr;
    };
    using Move = Net_MonopolyData;

    static constexpr bool TimedBySteps = true;
    static constexpr Duration TurnTime = TurnWait;

    static std::optional<State> Start(const TurnStart& start);
    // The first turn half a second after the start.
    static MoveOutcome Opening(State& state);
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move, Random& chance);
    static MoveOutcome Advance(State& state, const std::string& key, Random& chance);
    // A leaver's tiles go back to the bank and his turn passes at once; the last one in play wins.
    static MoveOutcome OnExit(State& state, const std::string& player, Random& chance);
    // Only those still in play vote, and only their votes count.
    static UserIds Voters(const State& state);

    // The whole board, a spectator and the record seeing it as the turn player does.
    static AnyRecord View(const State& state, const Viewer& viewer);
};

using MonopolyServer = TurnGame<MonopolyTurns>;

}  // namespace pelmix::monopoly
