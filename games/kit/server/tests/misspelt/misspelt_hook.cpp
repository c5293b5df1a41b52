// A game whose rules list a hook that they misspell: the turn loop refuses to build it. The test of that name builds
// this file and passes only on the loop's own message.
#include "games/kit/server/turn_game.h"

namespace pelmix {

struct MisspeltMove {};

struct MisspeltTurns {
    static constexpr Hooks Optional{Hook::OnExit};
    struct State {};
    using Move = MisspeltMove;
    static std::optional<State> Start(const TurnStart&) { return State{}; }
    static MoveOutcome Apply(State&, const Mover&, const Move&) { return MoveOutcome::Moved(); }
    static AnyRecord View(const State&, const Viewer&) { return {}; }
    static constexpr Duration TurnTime = std::chrono::seconds(10);
    static std::string ToMove(const State&) { return ""; }
    static std::optional<Move> IdleMove(const State&, Random&) { return std::nullopt; }
    static std::optional<Duration> RobotDelay(const State&) { return std::nullopt; }
    static std::optional<Move> RobotMove(const State&, Random&) { return std::nullopt; }
    // Meant as `OnExit`.
    static MoveOutcome OnExt(State&, const std::string&) { return MoveOutcome::Cancelled(); }
};

// The game as a room would hold it.
[[maybe_unused]] constexpr std::size_t Held = sizeof(TurnGame<MisspeltTurns>);

}  // namespace pelmix
