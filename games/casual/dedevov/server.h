// Hosts a game of Dedevov in a room on the kit's clock: deals the cards, calls a number each interval, takes markings,
// marks for robots a second after each call, and ends the game at the first full line.
#pragma once

#include <optional>

#include "games/casual/dedevov/rules.h"
#include "games/kit/server/tick_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::dedevov {

GameServerEntry ServerEntry();

struct DedevovTicks {
    static constexpr Hooks Optional{Hook::Advance, Hook::OnExit, Hook::Told};
    struct State {
        DedevovGame Game;
        UserIds InPlay;  // The players who have not walked out; robots play on while two are left.
    };
    using Move = Net_DebarnaMove;

    // The first call comes a second in, and each next one an interval after it.
    static Duration Period(const State& state);
    static std::optional<State> Start(const TurnStart& start);
    // A person's marking is shown to all at once, a robot's in the next call; a refused one brings only its sender
    // back to the state.
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move);
    // A call, after which the robots mark; one interval after the last call a game that nobody has won ends without
    // a result.
    static MoveOutcome Tick(State& state, Duration, Random& chance);
    // The robots' markings of the last call.
    static MoveOutcome Advance(State& state, Random&);
    static void Told(State& state) { state.Game.NewPiece = false; }
    static MoveOutcome OnExit(State& state, const std::string& player);
    // Every card is public; each player is shown his own as the main one, a spectator the first player's.
    static AnyRecord View(const State& state, const Viewer& viewer);
};

using DedevovServer = TickGame<DedevovTicks>;

}  // namespace pelmix::dedevov
