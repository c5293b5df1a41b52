// Hosts a game of two-player Hokm in a room on the kit's turn loop: takes the moves, keeps the time, plays for robots
// and idlers, and sends the views.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "games/cards/hokm2/robot.h"
#include "games/cards/hokm2/views.h"
#include "games/kit/server/paced.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::hokm2 {

GameServerEntry ServerEntry();

// The trump, the discard, each draw round, each card and the hand's end are turns. Both seats discard and decide at
// once, on one clock that makes the moves of the people who have not; robots act a little after each turn's views.
struct Hokm2Turns {
    // What the pause that runs ends in: a draw round closed once both seats have taken, or the next hand.
    enum class Pause { CloseRound, NextHand };
    struct State {
        Hokm2_Game Game;
        int Decisions[2] = {1, 1};  // Of this draw round, taken a moment after each is made.
        // The views show the table as it stands, and tell of no event of their own.
        Paced<std::monostate, Pause> Pace;
    };
    using Move = MoveHokm2n;

    static std::optional<State> Start(const TurnStart& start);
    // The one whose clock runs: the hakem or the player to move, or the first person of the two in a phase that both
    // play at once; nobody while a robot is to move.
    static std::string ToMove(const State& state);
    static Duration TurnTime(const State& state);
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move, Random& chance);
    static MoveOutcome TurnShown(State& state, Random& chance);
    static MoveOutcome Step(State& state, const std::string& key, Random& chance);
    static MoveOutcome AfterPause(State& state, Pause pause, Random& chance);
    static std::optional<Move> IdleMove(const State& state, Random& chance) {
        return IdleChoice(state.Game, ToMove(state), chance);
    }
    static std::optional<Duration> RobotDelay(const State&) { return std::nullopt; }
    static std::optional<Move> RobotMove(const State&, Random&) { return std::nullopt; }
    static AnyRecord View(const State& state, const Viewer& viewer);
    // What is hidden: each player's hand and the cards offered to him, and the deck and the cards out of play, which
    // nobody sees.
    static std::vector<OwnedHand<Cards>> Hands(State& state);
};

using Hokm2Server = TurnGame<Hokm2Turns>;

}  // namespace pelmix::hokm2
