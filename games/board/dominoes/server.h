// Hosts a game of dominoes in a room on the kit's turn loop: deals, runs the turns with their pauses, judges every
// play, plays for robots and idlers, scores the rounds and ends the game.
#pragma once

#include <optional>

#include "games/board/dominoes/views.h"
#include "games/kit/server/paced.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::dominoes {

GameServerEntry ServerEntry();

struct DominoTurns {
    static constexpr Hooks Optional{Hook::Advance, Hook::Hands, Hook::OnExit, Hook::Opening, Hook::Joining};
    // What the pause that runs ends in.
    enum class Step { Turn, DrawOrPass, EndRound, NewRound };
    struct State {
        DominoGame Game;
        std::string RoomId;
        int Turn = 1;       // The holder's place; the first turn passes it to the first player.
        bool Open = false;  // Whether the holder may lay a tile now.
        Paced<Event, Step> Pace;

        const std::string& Holder() const { return Game.players[Turn].clientId; }
    };
    using Move = ClientActionDataDomino;

    static constexpr Duration TurnTime = dominoes::TurnTime;

    static std::optional<State> Start(const TurnStart& start);
    // The deal is shown for a while before the first turn.
    static MoveOutcome Opening(State& state);
    static std::string ToMove(const State& state) { return state.Open ? state.Holder() : ""; }
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move);
    static MoveOutcome Advance(State& state, Step step, Random& chance);
    // Robots and idlers lay the rules' own choice.
    static std::optional<Move> IdleMove(const State& state, Random&);
    static std::optional<Duration> RobotDelay(const State&, Random& chance);
    static std::optional<Move> RobotMove(const State& state, Random& chance) { return IdleMove(state, chance); }
    // The others are told that the game is over, and it ends without a result.
    static MoveOutcome OnExit(State& state, const std::string& player);
    // Each player sees his own hand; the record holds every hand; a spectator who joins, the whole round, with the
    // plays in laying order.
    static AnyRecord View(const State& state, const Viewer& viewer);
    // What is hidden: each player's tiles, and the boneyard, which nobody sees.
    static std::vector<OwnedHand<std::vector<std::string>>> Hands(State& state);
};

using DominoGameServer = TurnGame<DominoTurns>;

}  // namespace pelmix::dominoes
