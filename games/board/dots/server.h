// Hosts a game of dots and boxes in a room on the kit's turn loop: takes the turn-holder's lines, plays for robots
// and idlers, keeps the 11-second turn, and ends the game.
#pragma once

#include <optional>

#include "games/board/dots/rules.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::dots {

GameServerEntry ServerEntry();

struct DotsTurns {
    static constexpr Hooks Optional{Hook::Advance, Hook::Audience, Hook::MostPlayers, Hook::OnExit};
    using State = Net_DotGameMsg_Server;
    using Move = Net_DotGameMsg_Client;

    static constexpr Duration TurnTime = std::chrono::seconds(TurnSeconds);
    static constexpr int MostPlayers = dots::MaxPlayers;

    static std::optional<State> Start(const TurnStart& start);
    static std::string ToMove(const State& state) { return state.nobat; }
    // A person's line, or his request for the state, which he alone is sent; on his behalf, a robot's line or the
    // end of an idler's time, which costs him a mistake and, until he is out, draws a careless line after a pause.
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move);
    static MoveOutcome Advance(State& state, Random& chance);
    static std::optional<Move> IdleMove(const State& state, Random&);
    static std::optional<Duration> RobotDelay(const State&, Random& chance);
    static std::optional<Move> RobotMove(const State& state, Random& chance);
    // A player who walks out leaves the list; the game goes on while two players and a person are left.
    static MoveOutcome OnExit(State& state, const std::string& player);
    // The board hides nothing, and is sent to the players still listed and to the spectators.
    static const UserIds& Audience(const State& state) { return state.AllClients; }
    static const State& View(const State& state) { return state; }
};

using DotsServer = TurnGame<DotsTurns>;

}  // namespace pelmix::dots
