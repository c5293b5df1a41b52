// The rules' list of their optional members against what they hold: a member misspelt, left out of the list or
// no longer asked for makes them disagree, which the loops turn into a build error (see `misspelt/`).
#include <gmock/gmock.h>

#include "games/kit/server/phase_game.h"
#include "games/kit/server/tests/misspelt/misspelt_turns.h"
#include "games/kit/server/tick_game.h"
#include "games/kit/server/turn_game.h"

namespace pelmix {
namespace {

// What a game in turns needs, and one optional member.
struct Spelt : BareTurns {
    static constexpr Hooks Optional{Hook::OnExit, Hook::Joining};
    enum class Step { Deal };  // A type of the rules' own is no member of theirs that a loop looks for.
    static MoveOutcome OnExit(State&, const std::string&) { return MoveOutcome::Cancelled(); }
};
static_assert(TurnRules<Spelt>);
static_assert(HooksAgree<Spelt, TurnHooks, TurnRequired>());

// Listed, and misspelt in the rules: the game that the turn loop refuses to build (`misspelt/`).
static_assert(TurnRules<MisspeltTurns>);
static_assert(!HooksAgree<MisspeltTurns, TurnHooks, TurnRequired>());

// Given, and left out of the list.
struct Unlisted {
    static void Told(int&);
};
static_assert(!HooksAgree<Unlisted, TurnHooks, TurnRequired>());

// A member that the loop of the game has no use for, listed or not: a clocked game has no steps by key.
struct OfAnotherLoop {
    static constexpr Hooks Optional{Hook::TurnShown};
    static MoveOutcome TurnShown(int&, Random&);
};
static_assert(HooksAgree<OfAnotherLoop, TurnHooks, TurnRequired>());
static_assert(!HooksAgree<OfAnotherLoop, TickHooks>());
struct UnlistedOfAnotherLoop {
    static MoveOutcome TurnShown(int&, Random&);
};
static_assert(!HooksAgree<UnlistedOfAnotherLoop, TickHooks>());

// A viewer that only some loops show: a phased game never shows one who joins apart.
struct JoiningPhases {
    static constexpr Hooks Optional{Hook::Joining};
};
static_assert(HooksAgree<JoiningPhases, TurnHooks, TurnRequired>());
static_assert(!HooksAgree<JoiningPhases, PhaseHooks, PhaseRequired>());

// A member of the kit's old hooks, which none of its loops asks for now.
struct Retired {
    static AnyRecord JoinView(const int&);
};
static_assert(!HooksAgree<Retired, TurnHooks, TurnRequired>());
static_assert(!HooksAgree<Retired, TickHooks>());
struct RetiredStep {
    static MoveOutcome Step(int&, const std::string&, Random&);
};
static_assert(!HooksAgree<RetiredStep, TurnHooks, TurnRequired>());

// What a loop needs of every game of it is no optional member and needs no listing.
struct RobotsOfATurnGame {
    static std::string ToMove(const int&);
    static std::optional<Duration> RobotDelay(const int&);
};
static_assert(HooksAgree<RobotsOfATurnGame, TurnHooks, TurnRequired>());
static_assert(!HooksAgree<RobotsOfATurnGame, TickHooks>());

TEST(Hooks, ASetHoldsWhatItWasMadeOfAndTheUnionOfTwo) {
    constexpr Hooks some{Hook::OnExit, Hook::RecordView};
    EXPECT_TRUE(some.Has(Hook::OnExit));
    EXPECT_TRUE(some.Has(Hook::RecordView));
    EXPECT_FALSE(some.Has(Hook::Told));
    // The last hook lies in the set's last word.
    constexpr Hooks both = some | Hooks{Hook::Answered};
    EXPECT_TRUE(both.Has(Hook::Answered));
    EXPECT_TRUE(both.Has(Hook::OnExit));
    EXPECT_FALSE(some.Has(Hook::Answered));
}

}  // namespace
}  // namespace pelmix
