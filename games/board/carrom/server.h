// Hosts a game of carrom in a room on the kit's turn loop: gives the turn from seat to seat with its 30 seconds, takes
// each strike from the player on turn or makes one for a robot, plays it to rest off the room's queue while the room
// keeps a copy of the board, waits while the tables replay it, applies the rules and passes the turn.
#pragma once

#include <optional>

#include "games/board/carrom/rules.h"
#include "games/board/carrom/views.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::carrom {

GameServerEntry ServerEntry();

struct CarromTurns {
    static constexpr Hooks Optional{Hook::Advance,   Hook::Audience, Hook::OnExit,  Hook::Opening,   Hook::OnTurn,
                                    Hook::TurnShown, Hook::OffQueue, Hook::Joining, Hook::Returning, Hook::Notices};
    static constexpr float FirstTurnDelay = 0.5f, RobotSeconds = 0.25f, AfterRulesSeconds = 2;
    // The most steps that one strike may take.
    static constexpr int MostSteps = StrikeRun::MostSteps;

    struct State {
        Match Match;
        UserIds Order;  // The players in seat order.
        // What the next views show: each player's copy with his own id, and seat 0's for the spectators.
        Shown Showing;
        int LastSteps = 0;  // Of the last strike, for tests.
        bool Pocketed = false;
    };
    using Move = ClientActionData;

    // For two or four.
    static std::optional<State> Start(const TurnStart& start);
    static MoveOutcome Opening(State& state);
    static MoveOutcome Advance(State& state, Random&);
    static std::string ToMove(const State& state);
    static constexpr Duration TurnTime = carrom::TurnTime;
    static void OnTurn(State& state) { state.Showing = {}; }
    static MoveOutcome TurnShown(State& state, Random&);
    // A turn that runs out passes to the next seat.
    static std::optional<Move> IdleMove(const State&, Random&) { return Move{}; }
    static std::optional<Duration> RobotDelay(const State&);
    static std::optional<Move> RobotMove(const State& state, Random& chance) {
        return RobotStrike(state.Match, chance);
    }
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move);
    // A strike's run costs milliseconds, so the board plays it on the thinking pool while the room shows a copy of
    // where the pieces stood.
    static OffQueueRun<State> OffQueue(State& state, const std::string& key, Random&);
    static MoveOutcome Advance(State& state, const std::string& key, Random&);
    // The leaver's team loses at once, partner and all.
    static MoveOutcome OnExit(State& state, const std::string& player);
    static const UserIds& Audience(const State& state) { return state.Order; }
    // His last record alone, a turn or a strike, would leave one who comes back with a board fresh from the box, so
    // he is sent the board as it stands; and the turn again, if it is still open. So too for a spectator who comes in
    // during a turn.
    static AnyRecord View(const State& state, const Viewer& viewer);
    static std::vector<Notice> Notices(const State& state, const Viewer& viewer);
};

using CarromServer = TurnGame<CarromTurns>;

}  // namespace pelmix::carrom
