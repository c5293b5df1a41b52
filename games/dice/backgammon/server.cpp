#include "games/dice/backgammon/server.h"

#include <algorithm>

#include "games/dice/backgammon/descriptor.h"
#include "games/dice/backgammon/robot.h"
#include "games/kit/server/server_entry.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix::backgammon {
namespace {

constexpr Duration HumanTime = 10s;
constexpr Duration NoMovePause = 1600ms;
constexpr Duration HandOverPause = 1s;
constexpr Duration RoundPause = 3s;
constexpr double SurrenderUnlockSeconds = 300;
constexpr char StepTimer[] = "step";

Duration Seconds(double seconds) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<BackgammonServerManager>(
        Descriptor(), RegisterRecords,
        {RouteOfInner(&Net_BackgammonMove::BackgammonMove,
                      [](const ClientActionData& move) { return MoveAddress{move.RoomId, move.ClientId}; })});
}

void BackgammonServerManager::Start() {
    const UserIds players = Host().Room().UserIdsWhere([](const SessionUser& user) { return !user.IsSpectator; });
    if (players.size() < 2) return Cancel();
    _startTime = Host().GetClock().Now();
    const int numdast = Host().Room().room.numdast;
    _goalScore = numdast == 1 ? 3 : numdast == 2 ? 5 : 1;
    _clients[0] = {.clientId = players[0], .clientColor = ClientColor::White, .checkers = WhiteSetup};
    _clients[1] = {.clientId = players[1], .clientColor = ClientColor::Black, .checkers = BlackSetup};
    NextClientTurn();
}

void BackgammonServerManager::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const ClientActionData* move = data.As<ClientActionData>();
    const SessionUser* sender = Host().Room().GetUserById(senderID);
    if (!move || !sender || sender->IsSpectator || HasEnded() || SeatOf(senderID) < 0) return;
    ClientActionData action = *move;
    action.ClientId = senderID;
    OnClientAction(action);
}

void BackgammonServerManager::OnClientAction(const ClientActionData& action) {
    if (HasEnded()) return;
    if (action.ClientAction == ClientAction::Surrender) return HandleSurrender(action.ClientId);
    // Between a round's last move and the next round nobody may act.
    if (_betweenRounds || action.ClientId != _clients[_clientTurn].clientId) return;
    if (action.ClientAction == ClientAction::ThrowDice) {
        if (_clients[_clientTurn].turnState == 0) ThrowDice();
        return;
    }
    if (action.ClientAction != ClientAction::MoveChecker || _clients[_clientTurn].turnState != 1) return;
    Turn turn = CurrentTurn();
    if (!IsLegal(turn, action.CheckerIndex, action.Dice)) return;
    MoveChecker(action.CheckerIndex, action.Dice);
}

void BackgammonServerManager::ThrowDice() {
    Timers().CancelTimer(StepTimer);
    Client& client = _clients[_clientTurn];
    client.turnState = 1;
    Random& random = Host().GetRandom();
    const int first = random.Next(1, 7);
    const int second = random.Next(1, 7);
    client.remainingDices = first == second ? std::vector<int>(4, first) : std::vector<int>{first, second};
    Broadcast(ServerAction::DiceThrown);
    Turn turn = CurrentTurn();
    const bool canMove = CanMoveCheckers(turn);
    Store(turn);
    if (!canMove) {
        Log::Debug("ServerLog {} | {} cannot move!", std::string(Host().Room().room.Roomid), client.clientId);
        return Later(NoMovePause, [this] { NextClientTurn(); });
    }
    RobotOrTimeout(Seconds(1.2 + 1.8 * Chance()));
}

void BackgammonServerManager::MoveChecker(int checker, int die) {
    Timers().CancelTimer(StepTimer);
    Turn turn = CurrentTurn();
    ApplyMove(turn, checker, die);
    Store(turn);
    if (IsWinner(_clients[_clientTurn].checkers)) {
        Broadcast(ServerAction::MoveChecker);
        return CheckForRoundEnd();
    }
    if (_clients[_clientTurn].remainingDices.empty()) {
        Broadcast(ServerAction::MoveChecker);
        return Later(HandOverPause, [this] { NextClientTurn(); });
    }
    // Asked before the record goes, so that it carries the home-hit list as it now stands.
    turn = CurrentTurn();
    const bool canMove = CanMoveCheckers(turn);
    Store(turn);
    Broadcast(ServerAction::MoveChecker);
    if (!canMove) return Later(HandOverPause, [this] { NextClientTurn(); });
    RobotOrTimeout(Seconds(0.8 + 1.2 * Chance()));
}

// A robot moves after its delay; a person's move is made for him when his time is up.
void BackgammonServerManager::RobotOrTimeout(Duration robotDelay) {
    Later(IsRobot(_clientTurn) ? robotDelay : HumanTime, [this] {
        if (_clients[_clientTurn].remainingDices.empty()) return;
        if (!PlayForMover()) NextClientTurn();
    });
}

bool BackgammonServerManager::PlayForMover() {
    Turn turn = CurrentTurn();
    const std::optional<RobotMove> move = ChooseMove(turn, Host().GetRandom());
    if (!move) return false;
    OnClientAction({.ClientId = _clients[_clientTurn].clientId,
                    .ClientAction = ClientAction::MoveChecker,
                    .CheckerIndex = move->Checker,
                    .Dice = move->Die});
    return true;
}

void BackgammonServerManager::NextClientTurn() {
    if (HasEnded()) return;
    if (IsWinner(_clients[0].checkers) || IsWinner(_clients[1].checkers)) return CheckForRoundEnd();
    const int next = 1 - _clientTurn;
    if (CanPotentiallyMove(_clients[next].checkers, _clients[_clientTurn].checkers,
                           _clients[next].clientColor == ClientColor::White))
        _clientTurn = next;
    Client& client = _clients[_clientTurn];
    client.attackedInBase.clear();
    client.remainingDices.clear();
    client.turnState = 0;
    Timers().CancelTimer(StepTimer);
    ++_turnCounter;
    Log::Debug("ServerLog {} | Turn: {} ({}) [Bot: {}]", std::string(Host().Room().room.Roomid), client.clientId,
               client.clientColor == ClientColor::White ? "White" : "Black", IsRobot(_clientTurn));
    Broadcast(ServerAction::SetTurn);
    Later(IsRobot(_clientTurn) ? Seconds(1.5 + 1.5 * Chance()) : HumanTime, [this] {
        if (_clients[_clientTurn].turnState == 0) ThrowDice();
    });
}

void BackgammonServerManager::CheckForRoundEnd() {
    const int winner = IsWinner(_clients[0].checkers) ? 0 : IsWinner(_clients[1].checkers) ? 1 : -1;
    if (winner < 0) return;
    Timers().CancelTimer(StepTimer);
    const Client& loser = _clients[1 - winner];
    int points = 1;
    if (std::ranges::count(loser.checkers, BorneOff) == 0) {
        points = 2;
        const bool white = _clients[winner].clientColor == ClientColor::White;
        if (std::ranges::any_of(loser.checkers, [&](int p) { return p == Bar || InHome(p, white); })) points = 3;
    }
    _clients[winner].score += points;
    if (points > 1)
        Log::Debug("ServerLog {} | {}", std::string(Host().Room().room.Roomid),
                   points == 2 ? "GAMMON! +2" : "BACKGAMMON! +3");
    if (_clients[winner].score >= _goalScore) return EndMatch(winner);
    for (Client& client : _clients) {
        client.checkers = client.clientColor == ClientColor::White ? WhiteSetup : BlackSetup;
        client.remainingDices.clear();
        client.turnState = 0;
    }
    _clientTurn = 1 - winner;
    _betweenRounds = true;
    Later(RoundPause, [this] {
        _betweenRounds = false;
        Broadcast(ServerAction::RoundEnded);
        NextClientTurn();
    });
}

void BackgammonServerManager::HandleSurrender(const std::string& id) {
    const int seat = SeatOf(id);
    if (SurrenderUnlockRemaining() > 0 || seat < 0) return;
    EndMatch(1 - seat);
}

void BackgammonServerManager::OnPlayerExited(const std::string& playerID) {
    const int seat = SeatOf(playerID);
    if (HasEnded() || seat < 0) return;
    Timers().CancelTimer(StepTimer);
    if (SurrenderUnlockRemaining() <= 0) return EndMatch(1 - seat);
    Cancel();
}

void BackgammonServerManager::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (HasEnded() || !Host().ToggleCancelVote(msg)) return;
    Cancel();
}

void BackgammonServerManager::EndMatch(int winner) {
    if (HasEnded()) return;
    Timers().CancelAllTimers();
    _clientTurn = winner;
    Broadcast(ServerAction::GameEnded);
    EndGame({_clients[winner].clientId}, {_clients[1 - winner].clientId});
}

float BackgammonServerManager::SurrenderUnlockRemaining() const {
    const double elapsed = std::chrono::duration<double>(Host().GetClock().Now() - _startTime).count();
    return static_cast<float>(std::max(SurrenderUnlockSeconds - elapsed, 0.0));
}

AnyRecord BackgammonServerManager::SpectatorView() {
    if (_clients[0].clientId.empty()) return {};
    return View(0, ServerAction::SetTurn);
}

Net_BackgammonData BackgammonServerManager::View(int seat, ServerAction action) const {
    const Client& mover = _clients[_clientTurn];
    ServerActionData data{
        .RoomId = Host().Room().room.Roomid,
        .ClientId = _clients[seat].clientId,
        .Turn = mover.clientId,
        .ServerAction = action,
        .RemainingDices = mover.remainingDices,
        .AttackedInBase = mover.attackedInBase,
        .Goal = _goalScore,
        .SurrenderUnlockRemainingSec = SurrenderUnlockRemaining(),
    };
    for (const Client& client : _clients)
        data.Clients.push_back(
            {client.clientId, {client.checkers.begin(), client.checkers.end()}, client.clientColor, client.score});
    if (_clients[seat].clientColor == ClientColor::Black) {
        data.FakeColor = true;
        for (ClientData& client : data.Clients) {
            client.color = client.color == ClientColor::White ? ClientColor::Black : ClientColor::White;
            for (int& position : client.checkers) position = Mirrored(position);
        }
        for (int& point : data.AttackedInBase) point = 23 - point;
    }
    return {data};
}

void BackgammonServerManager::Broadcast(ServerAction action) {
    for (int seat = 0; seat < 2; ++seat)
        SendToEachPlayer({_clients[seat].clientId}, [&](const std::string&) { return View(seat, action); });
    SendToSpectators([&] { return View(0, action); });
}

void BackgammonServerManager::Later(Duration delay, std::function<void()> action) {
    if (HasEnded()) return;
    Timers().StartTimer(StepTimer, delay, [this, turn = _turnCounter, action = std::move(action)] {
        if (!HasEnded() && turn == _turnCounter) action();
    });
}

Turn BackgammonServerManager::CurrentTurn() const {
    const Client& mover = _clients[_clientTurn];
    return {.White = mover.clientColor == ClientColor::White,
            .Own = mover.checkers,
            .Other = _clients[1 - _clientTurn].checkers,
            .Dice = mover.remainingDices,
            .AttackedInBase = mover.attackedInBase};
}

void BackgammonServerManager::Store(const Turn& turn) {
    Client& mover = _clients[_clientTurn];
    mover.checkers = turn.Own;
    _clients[1 - _clientTurn].checkers = turn.Other;
    mover.remainingDices = turn.Dice;
    mover.attackedInBase = turn.AttackedInBase;
}

bool BackgammonServerManager::IsRobot(int seat) const {
    return IsRobotId(_clients[seat].clientId);
}

int BackgammonServerManager::SeatOf(const std::string& id) const {
    for (int seat = 0; seat < 2; ++seat)
        if (!id.empty() && _clients[seat].clientId == id) return seat;
    return -1;
}

double BackgammonServerManager::Chance() {
    return Host().GetRandom().NextDouble();
}

}  // namespace pelmix::backgammon
