#include "games/dice/backgammon/server.h"

#include <algorithm>

#include "games/dice/backgammon/descriptor.h"
#include "games/dice/backgammon/robot.h"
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

float SurrenderUnlockRemaining(const State& state) {
    const double elapsed = std::chrono::duration<double>(state.Time->Now() - state.StartTime).count();
    return static_cast<float>(std::max(SurrenderUnlockSeconds - elapsed, 0.0));
}

int SeatOf(const State& state, const std::string& id) {
    for (int seat = 0; seat < 2; ++seat)
        if (!id.empty() && state.Clients[seat].clientId == id) return seat;
    return -1;
}

Turn CurrentTurn(const State& state) {
    const BackgammonTurns::Client& mover = state.Clients[state.ClientTurn];
    return {.White = mover.clientColor == ClientColor::White,
            .Own = mover.checkers,
            .Other = state.Clients[1 - state.ClientTurn].checkers,
            .Dice = mover.remainingDices,
            .AttackedInBase = mover.attackedInBase};
}

void Store(State& state, const Turn& turn) {
    BackgammonTurns::Client& mover = state.Clients[state.ClientTurn];
    mover.checkers = turn.Own;
    state.Clients[1 - state.ClientTurn].checkers = turn.Other;
    mover.remainingDices = turn.Dice;
    mover.attackedInBase = turn.AttackedInBase;
}

MoveOutcome Show(State& state, ServerAction action, Duration pause, Step next = Step::NextTurn) {
    state.Last = action;
    state.Next = next;
    return MoveOutcome::Paused(pause, /*shown=*/true);
}

MoveOutcome EndMatch(State& state, int winner) {
    state.ClientTurn = winner;
    state.Last = ServerAction::GameEnded;
    return MoveOutcome::Over({state.Clients[winner].clientId}, {state.Clients[1 - winner].clientId});
}

MoveOutcome CheckForRoundEnd(State& state) {
    const int winner = IsWinner(state.Clients[0].checkers) ? 0 : IsWinner(state.Clients[1].checkers) ? 1 : -1;
    if (winner < 0) return MoveOutcome::Dropped();
    const BackgammonTurns::Client& loser = state.Clients[1 - winner];
    int points = 1;
    if (std::ranges::count(loser.checkers, BorneOff) == 0) {
        points = 2;
        const bool white = state.Clients[winner].clientColor == ClientColor::White;
        if (std::ranges::any_of(loser.checkers, [&](int p) { return p == Bar || InHome(p, white); })) points = 3;
    }
    state.Clients[winner].score += points;
    if (points > 1) Log::Debug("ServerLog {} | {}", state.RoomId, points == 2 ? "GAMMON! +2" : "BACKGAMMON! +3");
    if (state.Clients[winner].score >= state.GoalScore) return EndMatch(state, winner);
    for (BackgammonTurns::Client& client : state.Clients) {
        client.checkers = client.clientColor == ClientColor::White ? WhiteSetup : BlackSetup;
        client.remainingDices.clear();
        client.turnState = 0;
    }
    state.ClientTurn = 1 - winner;
    state.BetweenRounds = true;
    state.Next = Step::NewRound;
    return MoveOutcome::Paused(RoundPause);
}

MoveOutcome NextClientTurn(State& state) {
    if (IsWinner(state.Clients[0].checkers) || IsWinner(state.Clients[1].checkers)) return CheckForRoundEnd(state);
    const int next = 1 - state.ClientTurn;
    if (CanPotentiallyMove(state.Clients[next].checkers, state.Clients[state.ClientTurn].checkers,
                           state.Clients[next].clientColor == ClientColor::White))
        state.ClientTurn = next;
    BackgammonTurns::Client& client = state.Clients[state.ClientTurn];
    client.attackedInBase.clear();
    client.remainingDices.clear();
    client.turnState = 0;
    Log::Debug("ServerLog {} | Turn: {} ({}) [Bot: {}]", state.RoomId, client.clientId,
               client.clientColor == ClientColor::White ? "White" : "Black", IsRobotId(client.clientId));
    state.Last = ServerAction::SetTurn;
    return MoveOutcome::Moved();
}

MoveOutcome ThrowDice(State& state, Random& chance) {
    BackgammonTurns::Client& client = state.Clients[state.ClientTurn];
    client.turnState = 1;
    const int first = chance.Next(1, 7);
    const int second = chance.Next(1, 7);
    client.remainingDices = first == second ? std::vector<int>(4, first) : std::vector<int>{first, second};
    Turn turn = CurrentTurn(state);
    const bool canMove = CanMoveCheckers(turn);
    Store(state, turn);
    if (!canMove) {
        Log::Debug("ServerLog {} | {} cannot move!", state.RoomId, client.clientId);
        return Show(state, ServerAction::DiceThrown, NoMovePause);
    }
    state.RobotWait = Seconds(1.2 + 1.8 * chance.NextDouble());
    state.Last = ServerAction::DiceThrown;
    return MoveOutcome::Moved();
}

MoveOutcome MoveChecker(State& state, int checker, int die, Random& chance) {
    Turn turn = CurrentTurn(state);
    ApplyMove(turn, checker, die);
    Store(state, turn);
    // A winning move is shown before the round is scored.
    if (IsWinner(state.Clients[state.ClientTurn].checkers))
        return Show(state, ServerAction::MoveChecker, Duration(), Step::RoundEnd);
    if (state.Clients[state.ClientTurn].remainingDices.empty())
        return Show(state, ServerAction::MoveChecker, HandOverPause);
    // Asked before the record goes, so that it carries the home-hit list as it now stands.
    turn = CurrentTurn(state);
    const bool canMove = CanMoveCheckers(turn);
    Store(state, turn);
    if (!canMove) return Show(state, ServerAction::MoveChecker, HandOverPause);
    state.RobotWait = Seconds(0.8 + 1.2 * chance.NextDouble());
    state.Last = ServerAction::MoveChecker;
    return MoveOutcome::Moved();
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<BackgammonServerManager>(
        Descriptor(), RegisterRecords,
        {RouteInner(&Net_BackgammonMove::BackgammonMove, &ClientActionData::RoomId, &ClientActionData::ClientId)});
}

std::optional<State> BackgammonTurns::Start(const TurnStart& start) {
    const UserIds& players = start.Players;
    const int numdast = start.Room.room.numdast;
    State state{.GoalScore = numdast == 1   ? 3
                             : numdast == 2 ? 5
                                            : 1,
                .RoomId = start.Room.room.Roomid,
                .Players = {players[0], players[1]},
                .Time = &start.Time,
                .StartTime = start.Time.Now()};
    state.Clients[0] = {.clientId = players[0], .clientColor = ClientColor::White, .checkers = WhiteSetup};
    state.Clients[1] = {.clientId = players[1], .clientColor = ClientColor::Black, .checkers = BlackSetup};
    return state;
}

MoveOutcome BackgammonTurns::Opening(State& state, Random&) {
    return NextClientTurn(state);
}

std::string BackgammonTurns::ToMove(const State& state) {
    return state.BetweenRounds ? "" : state.Clients[state.ClientTurn].clientId;
}

MoveOutcome BackgammonTurns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    const int seat = SeatOf(state, mover.Id);
    if (seat < 0) return MoveOutcome::Dropped();
    if (move.ClientAction == ClientAction::Surrender) {
        if (SurrenderUnlockRemaining(state) > 0) return MoveOutcome::Dropped();
        return EndMatch(state, 1 - seat);
    }
    // Between a round's last move and the next round nobody may act.
    const Client& client = state.Clients[state.ClientTurn];
    if (state.BetweenRounds || mover.Id != client.clientId) return MoveOutcome::Dropped();
    if (move.ClientAction == ClientAction::ThrowDice) {
        return client.turnState == 0 ? ThrowDice(state, chance) : MoveOutcome::Dropped();
    }
    if (move.ClientAction != ClientAction::MoveChecker || client.turnState != 1) return MoveOutcome::Dropped();
    // The kit's own pass for one with nothing to move.
    if (mover.OnBehalf && move.CheckerIndex < 0) return NextClientTurn(state);
    Turn turn = CurrentTurn(state);
    if (!IsLegal(turn, move.CheckerIndex, move.Dice)) return MoveOutcome::Dropped();
    return MoveChecker(state, move.CheckerIndex, move.Dice, chance);
}

MoveOutcome BackgammonTurns::AfterPause(State& state, Random&) {
    switch (state.Next) {
        case Step::NextTurn: return NextClientTurn(state);
        case Step::RoundEnd: return CheckForRoundEnd(state);
        case Step::NewRound: state.BetweenRounds = false; return Show(state, ServerAction::RoundEnded, Duration());
    }
    return MoveOutcome::Dropped();
}

std::optional<BackgammonTurns::Move> BackgammonTurns::IdleMove(const State& state, Random& chance) {
    const Client& mover = state.Clients[state.ClientTurn];
    if (mover.turnState == 0) return Move{.ClientId = mover.clientId, .ClientAction = ClientAction::ThrowDice};
    if (mover.remainingDices.empty()) return std::nullopt;
    Turn turn = CurrentTurn(state);
    const std::optional<backgammon::RobotMove> move = ChooseMove(turn, chance);
    return Move{.ClientId = mover.clientId,
                .ClientAction = ClientAction::MoveChecker,
                .CheckerIndex = move ? move->Checker : -1,
                .Dice = move ? move->Die : 0};
}

std::optional<Duration> BackgammonTurns::RobotDelay(const State& state, Random& chance) {
    if (state.Clients[state.ClientTurn].turnState == 0) return Seconds(1.5 + 1.5 * chance.NextDouble());
    return state.RobotWait;
}

MoveOutcome BackgammonTurns::OnExit(State& state, const std::string& player) {
    const int seat = SeatOf(state, player);
    if (seat < 0) return MoveOutcome::Dropped();
    if (SurrenderUnlockRemaining(state) <= 0) return EndMatch(state, 1 - seat);
    return MoveOutcome::Cancelled();
}

AnyRecord BackgammonTurns::View(const State& state, const Viewer& viewer) {
    switch (viewer.What) {
        case Viewer::Kind::Player: return ViewOf(state, SeatOf(state, viewer.UserId), state.Last);
        case Viewer::Kind::Spectator: return ViewOf(state, 0, state.Last);
        case Viewer::Kind::Record: break;
    }
    return ViewOf(state, 0, ServerAction::SetTurn);
}

AnyRecord BackgammonTurns::JoinView(const State& state) {
    if (state.Clients[0].clientId.empty()) return {};
    return ViewOf(state, 0, ServerAction::SetTurn);
}

Net_BackgammonData BackgammonTurns::ViewOf(const State& state, int seat, ServerAction action) {
    const Client& mover = state.Clients[state.ClientTurn];
    ServerActionData data{
        .RoomId = state.RoomId,
        .ClientId = state.Clients[seat].clientId,
        .Turn = mover.clientId,
        .ServerAction = action,
        .RemainingDices = mover.remainingDices,
        .AttackedInBase = mover.attackedInBase,
        .Goal = state.GoalScore,
        .SurrenderUnlockRemainingSec = SurrenderUnlockRemaining(state),
    };
    for (const Client& client : state.Clients)
        data.Clients.push_back(
            {client.clientId, {client.checkers.begin(), client.checkers.end()}, client.clientColor, client.score});
    if (state.Clients[seat].clientColor == ClientColor::Black) {
        data.FakeColor = true;
        for (ClientData& client : data.Clients) {
            client.color = client.color == ClientColor::White ? ClientColor::Black : ClientColor::White;
            for (int& position : client.checkers) position = Mirrored(position);
        }
        for (int& point : data.AttackedInBase) point = 23 - point;
    }
    return {data};
}

}  // namespace pelmix::backgammon
