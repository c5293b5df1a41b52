// Hosts a backgammon match in a room on the kit's turn loop: rolls the dice, judges every move by the rules, plays for
// robots and idlers, scores rounds up to the match's goal.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "games/dice/backgammon/rules.h"
#include "games/kit/server/turn_game.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::backgammon {

GameServerEntry ServerEntry();

struct BackgammonTurns {
    struct Client {
        std::string clientId;
        ClientColor clientColor = ClientColor::White;
        int turnState = 0;  // 0 must roll, 1 has rolled and is moving.
        std::vector<int> attackedInBase;
        Positions checkers{};
        std::vector<int> remainingDices;
        int score = 0;
    };
    // What the pause that runs ends in.
    enum class Step { NextTurn, RoundEnd, NewRound };
    struct State {
        std::array<Client, 2> Clients;
        int ClientTurn = 1;  // The first hand-over gives the turn to White.
        int GoalScore = 1;
        bool BetweenRounds = false;  // A round is won and the next is not dealt yet.
        ServerAction Last = ServerAction::SetTurn;
        Step Next = Step::NextTurn;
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
    static MoveOutcome AfterPause(State& state, Random&);
    // An idler's dice are rolled and his checkers moved by the robot's choice; with none to move, the turn passes.
    static std::optional<Move> IdleMove(const State& state, Random& chance);
    static std::optional<Duration> RobotDelay(const State& state, Random& chance);
    static std::optional<Move> RobotMove(const State& state, Random& chance) { return IdleMove(state, chance); }
    // Before the surrender unlocks, a walk-out cancels the match; after it, the other player wins.
    static MoveOutcome OnExit(State& state, const std::string& player);
    static const UserIds& Audience(const State& state) { return state.Players; }
    static AnyRecord View(const State& state, const Viewer& viewer);
    static AnyRecord JoinView(const State& state);

    // The record for this seat, mirrored for Black.
    static Net_BackgammonData ViewOf(const State& state, int seat, ServerAction action);
};

using BackgammonServerManager = TurnGame<BackgammonTurns>;

}  // namespace pelmix::backgammon
