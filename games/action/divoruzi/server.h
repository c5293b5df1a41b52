// Hosts a DivOruzi battle in a room on the kit's clock: the card selection, the loop that ticks every 16 ms on the
// room's clock, the requests of the players, and the end by a castle, by exits or by a vote. Each team is sent its own
// copy.
#pragma once

#include "games/action/divoruzi/rules.h"
#include "games/kit/server/tick_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::divoruzi {

GameServerEntry ServerEntry();

inline constexpr Duration TickInterval = 16ms;

struct DivOruziTicks {
    static constexpr Hooks Optional{Hook::Advance, Hook::Audience, Hook::CancelVoted, Hook::OnExit, Hook::Redeal,
                                    Hook::SideOf,  Hook::Sides,    Hook::Told,        Hook::Opening};
    struct State {
        Battle Battle;
        const Catalogue* Cards = nullptr;
        const Clock* Time = nullptr;
        UserIds Seats;  // In seat order.
        UserIds Gone;   // Who walked out.
        double LastUpdate = 0;
    };
    using Move = Net_VurOvurData;

    // Each team's copy, written once; spectators watch from team 0's side, one who left from his own.
    static constexpr int Sides = 2;

    static std::optional<State> Start(const TurnStart& start);
    // The card selection waits its minute, unless everybody is ready before.
    static MoveOutcome Opening(State& state);
    static MoveOutcome Advance(State& state, Random&);
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move);
    // The clock stands during the card selection.
    static std::optional<Duration> Period(const State& state);
    static MoveOutcome Tick(State& state);
    // One person left wins for his side; with nobody left, the side opposite the last to go does.
    static MoveOutcome OnExit(State& state, const std::string& player);
    static MoveOutcome CancelVoted(State& state);
    static const UserIds& Audience(const State& state) { return state.Seats; }
    static int SideOf(const State& state, const std::string& userId);
    // Neither side sees where the other's hidden units stand nor its armed traps: they move for a look at a side's
    // view.
    static bool Redeal(State& state, const std::string& viewer, Random& chance);
    // A side's copy, or everything for the record.
    static AnyRecord View(const State& state, const Viewer& viewer) {
        return ViewFor(state.Battle, viewer.What == Viewer::Kind::Side ? viewer.Of : -1);
    }
    // A point attack travels in one broadcast; once the end is shown, the units stand where they are.
    static void Told(State& state);
};

using DivOruziServer = TickGame<DivOruziTicks>;

}  // namespace pelmix::divoruzi
