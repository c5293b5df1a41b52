// A game of two-player Hokm as the kit's turn loop plays it: the trump, the discard, each draw round, each card and
// the hand's end are turns, both seats discarding and deciding at once on one clock; the robots act a little after
// each turn's views, and the pauses close a draw round and a hand.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "games/cards/hokm2/robot.h"
#include "games/cards/hokm2/views.h"
#include "games/kit/rules/pace.h"
#include "games/kit/server/hidden_hands.h"

namespace pelmix {
struct TurnStart;
}

namespace pelmix::hokm2 {

struct Hokm2Turns {
    static constexpr Hooks Optional{Hook::Advance, Hook::Hands, Hook::TurnShown};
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
    static MoveOutcome Advance(State& state, const std::string& key, Random& chance);
    static MoveOutcome Advance(State& state, Pause pause, Random& chance);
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

}  // namespace pelmix::hokm2
