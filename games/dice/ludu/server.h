// Hosts a game of Ludu in a room on the kit's turn loop: passes the turn, rolls, offers the pawns that may move, moves
// them, sends pawns back to base, and ends the game when a player has all four home.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "games/dice/ludu/rules.h"
#include "games/kit/server/paced.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::ludu {

GameServerEntry ServerEntry();

struct LuduTurns {
    static constexpr Hooks Optional{Hook::Advance, Hook::Audience, Hook::OnExit, Hook::Opening, Hook::Joining};
    // What the pause that runs ends in.
    enum class Step { NextTurn, AfterLeaver };
    // What the views tell of: the event and what it adds to each view.
    struct Event {
        ServerAction What = ServerAction::SetTurn;
        std::function<void(ServerActionData&)> Fill;
    };
    struct State {
        Table Table;
        int ClientTurn = 0;
        int LostTurns = 0;  // In a row, to the turn's clock.
        std::string RoomId;
        UserIds Players;  // Those still in the game, in seat order.
        Paced<Event, Step> Pace;
        // What spectators were last shown, for one who joins.
        mutable AnyRecord LastWatched;
    };
    using Move = ClientActionData;

    static constexpr Duration TurnTime = ludu::TurnTime;

    static std::optional<State> Start(const TurnStart& start);
    static MoveOutcome Opening(State& state);
    // The one to roll, or to choose a pawn.
    static std::string ToMove(const State& state);
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move, Random& chance);
    static MoveOutcome Advance(State& state, Step step, Random&);
    // An idler loses his roll, or has his own first offered pawn moved.
    static std::optional<Move> IdleMove(const State& state, Random&);
    static std::optional<Duration> RobotDelay(const State& state);
    static std::optional<Move> RobotMove(const State& state, Random& chance);
    // The game goes on while two players and two people are left.
    static MoveOutcome OnExit(State& state, const std::string& player);
    static const UserIds& Audience(const State& state) { return state.Players; }
    // A spectator who joins is sent what the spectators were last sent, or the record's board.
    static AnyRecord View(const State& state, const Viewer& viewer);
};

using LuduGameServer = TurnGame<LuduTurns>;

}  // namespace pelmix::ludu
