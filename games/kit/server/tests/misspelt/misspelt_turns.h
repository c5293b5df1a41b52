// Rules of a game in turns with the least that the turn loop needs, and rules on them that list a hook which they
// misspell. The hooks test finds that the list and the members disagree; `misspelt_hook.cpp` hands the misspelt rules
// to the turn loop, which must refuse to build them.
#pragma once

#include "games/kit/server/turn_game.h"

namespace pelmix {

struct BareMove {};

// What a game in turns needs, and nothing optional.
struct BareTurns {
    struct State {};
    using Move = BareMove;
    static std::optional<State> Start(const TurnStart&) { return State{}; }
    static MoveOutcome Apply(State&, const Mover&, const Move&) { return MoveOutcome::Moved(); }
    static AnyRecord View(const State&, const Viewer&) { return {}; }
    static constexpr Duration TurnTime = std::chrono::seconds(10);
    static std::string ToMove(const State&) { return ""; }
    static std::optional<Move> IdleMove(const State&, Random&) { return std::nullopt; }
    static std::optional<Duration> RobotDelay(const State&) { return std::nullopt; }
    static std::optional<Move> RobotMove(const State&, Random&) { return std::nullopt; }
};

struct MisspeltTurns : BareTurns {
    static constexpr Hooks Optional{Hook::OnExit};
    // Meant as `OnExit`.
    static MoveOutcome OnExt(State&, const std::string&) { return MoveOutcome::Cancelled(); }
};

}  // namespace pelmix
