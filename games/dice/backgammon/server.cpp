/*
 * Runs a match on the server, from the first turn to the final result. Play checks a request
 * against the state, changes it through the rules and answers with an outcome that may name a
 * following Step; Advance carries that step out, passing the turn, scoring the round or opening
 * the next one. State extends the Match of the rules with a clock, the robot's wait and the last
 * action shown, from which the views are made. IdleMove supplies the move for a player who does
 * not act.
 */
#include "games/dice/backgammon/server.h"

#include <algorithm>

#include "games/dice/backgammon/descriptor.h"
#include "games/dice/backgammon/robot.h"
#include "games/dice/backgammon/views.h"
#include "games/kit/server/server_entry.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix::backgammon {
namespace {

using State = BackgammonTurns::State;
using Step = BackgammonTurns::Step;

constexpr Duration NoMovePause = 1600ms;
constexpr Duration HandOverPause = 1s;
constexpr Duration RoundPause = 3s;
constexpr double SurrenderUnlockSeconds = 300;

Duration Seconds(double seconds) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
}

// Counts down from 300 and stops at 0: after 290 seconds 10 are left, after 400 none.
float SurrenderUnlockRemaining(const State& state) {
    const double elapsed = std::chrono::duration<double>(state.Time->Now() - state.StartTime).count();
    return static_cast<float>(std::max(SurrenderUnlockSeconds - elapsed, 0.0));
}

MoveOutcome EndMatch(State& state, int winner) {
    // A GameEnded view names the winner in Turn, so the turn goes to him.
    state.ClientTurn = winner;
    state.Pace.Last = ServerAction::GameEnded;
    return MoveOutcome::Over({state.Clients[winner].clientId}, {state.Clients[1 - winner].clientId});
}

MoveOutcome CheckForRoundEnd(State& state) {
    const std::optional<int> winner = ScoreRound(state);
    if (!winner) return MoveOutcome::Dropped();
    if (MatchWon(state, *winner)) return EndMatch(state, *winner);
    return Hold(state, Step::NewRound, RoundPause);
}

MoveOutcome NextClientTurn(State& state) {
    // A finished round goes to scoring before the turn can pass.
    if (RoundWinner(state)) return CheckForRoundEnd(state);
    PassTurn(state);
    const Player& client = state.Clients[state.ClientTurn];
    Log::Debug("ServerLog {} | Turn: {} ({}) [Bot: {}]", state.RoomId, client.clientId,
               client.clientColor == ClientColor::White ? "White" : "Black", IsRobotId(client.clientId));
    return NextTurnTelling(state, ServerAction::SetTurn);
}

// A robot who can move thinks a while over each move, drawn as its views go.
MoveOutcome MovesOn(State& state, ServerAction action, Random& chance, double least, double spread) {
    // Drawn once and kept in the state, where RobotDelay reads it. 1.2 and 1.8 give a wait between
    // 1.2 and 3 seconds.
    state.RobotWait = Seconds(least + spread * chance.NextDouble());
    return NextTurnTelling(state, action);
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<BackgammonServerManager>(
        Descriptor(), RegisterRecords,
        {RouteInner(&Net_BackgammonMove::BackgammonMove, &ClientActionData::RoomId, &ClientActionData::ClientId)});
}

std::optional<State> BackgammonTurns::Start(const TurnStart& start) {
    State state;
    SetUpMatch(state, start.Players[0], start.Players[1], start.Room.room.numdast);
    state.RoomId = start.Room.room.Roomid;
    state.Players = {start.Players[0], start.Players[1]};
    // The address is kept, so this clock must outlive the state.
    state.Time = &start.Time;
    state.StartTime = start.Time.Now();
    return state;
}

MoveOutcome BackgammonTurns::Opening(State& state, Random&) {
    return NextClientTurn(state);
}

std::string BackgammonTurns::ToMove(const State& state) {
    return state.BetweenRounds ? "" : state.Clients[state.ClientTurn].clientId;
}

MoveOutcome BackgammonTurns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    MoveOutcome outcome = Play(state, mover, move, chance);
    // A person whose time ran out is told what was done in his place.
    if (!mover.OnBehalf || IsRobotId(mover.Id) || outcome.What == MoveOutcome::Kind::Dropped) return outcome;
    if (move.ClientAction == ClientAction::ThrowDice) {
        return std::move(outcome).Warning(
            mover.Id, "زمانتان تمام شد و تاس‌ها به‌جای شما ریخته شد.");
    }
    // A pass, with index -1, moved nothing and gets no warning.
    if (move.ClientAction == ClientAction::MoveChecker && move.CheckerIndex >= 0) {
        return std::move(outcome).Warning(
            mover.Id, "زمانتان تمام شد و یک مهره به‌جای شما حرکت کرد.");
    }
    return outcome;
}

MoveOutcome BackgammonTurns::Play(State& state, const Mover& mover, const Move& move, Random& chance) {
    const int seat = SeatOf(state, mover.Id).value_or(-1);
    if (seat < 0) return MoveOutcome::Dropped();
    // Comes before the turn check: either player may surrender once the time is up, also out of
    // turn or between rounds.
    if (move.ClientAction == ClientAction::Surrender) {
        if (SurrenderUnlockRemaining(state) > 0) return MoveOutcome::Dropped();
        return EndMatch(state, 1 - seat);
    }
    // Between a round's last move and the next round nobody may act.
    const Client& client = state.Clients[state.ClientTurn];
    if (state.BetweenRounds || mover.Id != client.clientId) return MoveOutcome::Dropped();
    if (move.ClientAction == ClientAction::ThrowDice) {
        // One roll to a turn; PassTurn sets turnState back to 0.
        if (client.turnState != 0) return MoveOutcome::Dropped();
        if (Roll(state, chance)) return MovesOn(state, ServerAction::DiceThrown, chance, 1.2, 1.8);
        Log::Debug("ServerLog {} | {} cannot move!", state.RoomId, client.clientId);
        // The dice are shown first, and the turn passes after the pause.
        return Show(state, ServerAction::DiceThrown, Step::NextTurn, NoMovePause);
    }
    if (move.ClientAction != ClientAction::MoveChecker || client.turnState != 1) return MoveOutcome::Dropped();
    // The kit's own pass for one with nothing to move.
    if (mover.OnBehalf && move.CheckerIndex < 0) return NextClientTurn(state);
    // IsLegal tries moves on this copy; MoveChecker takes its own from the unchanged state.
    Turn turn = state.CurrentTurn();
    if (!IsLegal(turn, move.CheckerIndex, move.Dice)) return MoveOutcome::Dropped();
    switch (MoveChecker(state, move.CheckerIndex, move.Dice)) {
        // A winning move is shown before the round is scored.
        case Moved::RoundWon: return Show(state, ServerAction::MoveChecker, Step::RoundEnd);
        case Moved::TurnDone: return Show(state, ServerAction::MoveChecker, Step::NextTurn, HandOverPause);
        case Moved::MovesOn: break;
    }
    return MovesOn(state, ServerAction::MoveChecker, chance, 0.8, 1.2);
}

MoveOutcome BackgammonTurns::Advance(State& state, Step step, Random&) {
    switch (step) {
        case Step::NextTurn: return NextClientTurn(state);
        case Step::RoundEnd: return CheckForRoundEnd(state);
        // ScoreRound has already set the board up again, so the RoundEnded view shows the new one.
        case Step::NewRound: state.BetweenRounds = false; return Show(state, ServerAction::RoundEnded, Step::NextTurn);
    }
    return MoveOutcome::Dropped();
}

std::optional<BackgammonTurns::Move> BackgammonTurns::IdleMove(const State& state, Random& chance) {
    const Client& mover = state.Clients[state.ClientTurn];
    if (mover.turnState == 0) return Move{.ClientId = mover.clientId, .ClientAction = ClientAction::ThrowDice};
    // The turn is played out and waits for its hand-over.
    if (mover.remainingDices.empty()) return std::nullopt;
    Turn turn = state.CurrentTurn();
    const std::optional<backgammon::RobotMove> move = ChooseMove(turn, chance);
    // Without a move, index -1 tells Play to pass on the player's behalf.
    return Move{.ClientId = mover.clientId,
                .ClientAction = ClientAction::MoveChecker,
                .CheckerIndex = move ? move->Checker : -1,
                .Dice = move ? move->Die : 0};
}

std::optional<Duration> BackgammonTurns::RobotDelay(const State& state, Random& chance) {
    // A roll takes 1.5 to 3 seconds; the moves after it use the wait drawn in MovesOn.
    if (state.Clients[state.ClientTurn].turnState == 0) return Seconds(1.5 + 1.5 * chance.NextDouble());
    return state.RobotWait;
}

MoveOutcome BackgammonTurns::OnExit(State& state, const std::string& player) {
    const int seat = SeatOf(state, player).value_or(-1);
    if (seat < 0) return MoveOutcome::Dropped();
    // Once surrender is unlocked, leaving is a loss; before that the match is cancelled.
    if (SurrenderUnlockRemaining(state) <= 0) return EndMatch(state, 1 - seat);
    return MoveOutcome::Cancelled();
}

AnyRecord BackgammonTurns::SeatView(const State& state, std::optional<int> seat) {
    // A viewer without a seat sees the board as White does.
    return SeatRecord(state, state.RoomId, seat.value_or(0), state.Pace.Last, SurrenderUnlockRemaining(state));
}

AnyRecord BackgammonTurns::RecordView(const State& state) {
    // White's view under a plain SetTurn, whatever was shown last.
    return SeatRecord(state, state.RoomId, 0, ServerAction::SetTurn, SurrenderUnlockRemaining(state));
}

AnyRecord BackgammonTurns::View(const State& state, const Viewer& viewer) {
    if (viewer.What != Viewer::Kind::Joining) return PacedRules::View(state, viewer);
    // Before the seats are filled there is no match to show.
    if (state.Clients[0].clientId.empty()) return {};
    return RecordView(state);
}

}  // namespace pelmix::backgammon
