// Hosts a backgammon match in a room on the kit's turn loop: rolls the dice, judges every move by the rules, plays for
// robots and idlers, scores rounds up to the match's goal.
#pragma once

#include <optional>
#include <string>

#include "games/dice/backgammon/rules.h"
#include "games/kit/server/paced.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::backgammon {

GameServerEntry ServerEntry();

struct BackgammonTurns : PacedRules<BackgammonTurns> {
    static constexpr Hooks Optional{Hook::Advance, Hook::Audience, Hook::OnExit,     Hook::Opening,
                                    Hook::Seated,  Hook::SeatView, Hook::RecordView, Hook::Joining};
    using Client = Player;
    // What the pause that runs ends in.
    enum class Step { NextTurn, RoundEnd, NewRound };
    struct State : Match {
        Paced<ServerAction, Step> Pace;
        Duration RobotWait{};  // Of a robot who has rolled, drawn as the roll's views go.
        std::string RoomId;
        UserIds Players;  // White's and Black's.
        const Clock* Time = nullptr;
        Duration StartTime{};  // Surrender unlocks some minutes after it.
    };
    using Move = ClientActionData;

    static constexpr Duration TurnTime = backgammon::TurnTime;

    static std::optional<State> Start(const TurnStart& start);
    static MoveOutcome Opening(State& state, Random&);
    static std::string ToMove(const State& state);
    // A roll, a checker's move by one die, or a surrender, which either player may make once it unlocks.
    static MoveOutcome Apply(State& state, const Mover& mover, const Move& move, Random& chance);
    // The move itself, before a person whose time ran out is told what it did.
    static MoveOutcome Play(State& state, const Mover& mover, const Move& move, Random& chance);
    static MoveOutcome Advance(State& state, Step step, Random&);
    // An idler's dice are rolled and his checkers moved by the robot's choice; with none to move, the turn passes.
    static std::optional<Move> IdleMove(const State& state, Random& chance);
    static std::optional<Duration> RobotDelay(const State& state, Random& chance);
    static std::optional<Move> RobotMove(const State& state, Random& chance) { return IdleMove(state, chance); }
    // Before the surrender unlocks, a walk-out cancels the match; after it, the other player wins.
    static MoveOutcome OnExit(State& state, const std::string& player);
    static const UserIds& Audience(const State& state) { return state.Players; }
    static const UserIds& Seated(const State& state) { return state.Players; }
    // The last event, mirrored for Black; spectators and the record see it as White does.
    static AnyRecord SeatView(const State& state, std::optional<int> seat);
    static AnyRecord RecordView(const State& state);
    // A spectator who joins is sent the record's board once the first seat is taken.
    static AnyRecord View(const State& state, const Viewer& viewer);
};

using BackgammonServerManager = TurnGame<BackgammonTurns>;

}  // namespace pelmix::backgammon
