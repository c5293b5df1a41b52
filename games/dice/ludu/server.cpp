#include "games/dice/ludu/server.h"

#include <algorithm>

#include "games/dice/ludu/descriptor.h"
#include "games/dice/ludu/robot.h"
#include "games/kit/server/server_entry.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix::ludu {
namespace {

constexpr Duration TurnTime = 10s;
constexpr Duration RobotRollDelay = 800ms;
constexpr Duration RobotChoiceDelay = 1s;
constexpr Duration NoMovePause = 2s;
constexpr Duration TeammatePawnPause = 1500ms;
constexpr char MainTimer[] = "main";
constexpr char RobotTimer[] = "robot";
// A player who lets his time run out loses the turn, so a table where nobody rolls would go round for ever: after
// this many rounds of lost turns in a row the game ends without a result.
constexpr int IdleRoundsToCancel = 3;
constexpr ClientColor ColoursBySeat[] = {ClientColor::Blue, ClientColor::Yellow, ClientColor::Green, ClientColor::Red};

// A move's hand-over waits for its walk to be shown: 0.4 s and 0.3 s a step, then a second, or four after a kill.
Duration MovePause(int steps, bool killed) {
    return 400ms + 300ms * steps + (killed ? 4s : 1s);
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<LuduGameServer>(Descriptor(), RegisterRecords,
                                           {RouteOfInner(&Net_LuduMove::data, [](const ClientActionData& move) {
                                               return MoveAddress{move.RoomId, move.ClientId};
                                           })});
}

void LuduGameServer::Start() {
    const std::optional<UserIds> seated = PlayersOrCancel(2, std::size(ColoursBySeat));
    if (!seated) return;
    const UserIds& players = *seated;
    const std::vector<bool>& options = Host().Room().room.BoolianList;
    _table.SnakesAndLadders = !options.empty() && options[0];
    _table.TeamMode = options.size() >= 2 && options[1] && players.size() == 4;
    for (size_t i = 0; i < players.size(); ++i)
        _table.Clients.push_back({.clientId = players[i], .clientColor = ColoursBySeat[i]});
    Log::Debug("ServerLog-{} | Game Started with {} players", std::string(Host().Room().room.Roomid), players.size());
    NextClientTurn(false);
}

void LuduGameServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const ClientActionData* move = data.As<ClientActionData>();
    const SessionUser* sender = Host().Room().GetUserById(senderID);
    if (!move || !sender || sender->IsSpectator || HasEnded()) return;
    ClientActionData action = *move;
    action.ClientId = senderID;
    OnClientAction(action);
}

void LuduGameServer::OnClientAction(const ClientActionData& action) {
    const int client = IndexOf(action.ClientId);
    if (HasEnded() || client < 0) return;
    if (action.ClientAction == ClientAction::RollDice) return RollDice(client);
    if (action.ClientAction == ClientAction::SelectPawn) SelectPawn(client, action.SelectedPawn, action.IsTeammatePawn);
}

void LuduGameServer::RollDice(int client) {
    Client& player = _table.Clients[client];
    if (!player.isClientTurn) return;
    player.isClientTurn = false;
    _lostTurns = 0;
    Timers().CancelTimer(MainTimer);
    Random& random = Host().GetRandom();
    int dice = random.Next(1, 7);
    std::vector<SelectablePawnInfo> movable = _table.Movable(client, dice);
    // Stuck in base with two or more pawns: one more roll.
    if (movable.empty() && dice != 6 && std::ranges::count(player.pawns, Base) >= 2) {
        dice = random.Next(1, 7);
        movable = _table.Movable(client, dice);
    }
    player.lastDice = dice;
    Log::Debug("ServerLog {} | {}'s dice roll is valid, dice result is {}", std::string(Host().Room().room.Roomid),
               player.clientId, dice);
    if (movable.size() == 1) {
        const SelectablePawnInfo& only = movable.front();
        if (only.IsTeammatePawn) return BringTeammatePawnIn(only.OwnerClientIndex, only.PawnIndex);
        return MovePawn(client, only.PawnIndex, dice, false);
    }
    if (movable.empty()) {
        SendToAll(ServerAction::TurnPlayedNoMove, [&](ServerActionData& view) { view.Dice = dice; });
        return SetMainTimer(NoMovePause, [this] { NextClientTurn(false); });
    }
    player.selectablePawnsInfo = movable;
    player.isSelectingPawn = true;
    SendToAll(ServerAction::TurnPlayedNoMove, [&](ServerActionData& view) {
        view.Dice = dice;
        view.SelectablePawns.emplace();
        view.SelectableTeammatePawns.emplace();
        for (const SelectablePawnInfo& offer : movable)
            (offer.IsTeammatePawn ? *view.SelectableTeammatePawns : *view.SelectablePawns).push_back(offer.PawnIndex);
    });
    SetMainTimer(TurnTime, [this] { AutomaticChoice(); });
    if (IsRobotId(player.clientId))
        RobotStep(RobotChoiceDelay, [this, client] {
            if (const std::optional<SelectablePawnInfo> choice =
                    ChoosePawn(_table, client, _table.Clients[client].lastDice, Host().GetRandom()))
                SelectPawn(client, choice->PawnIndex, choice->IsTeammatePawn);
        });
}

void LuduGameServer::AutomaticChoice() {
    const Client& player = _table.Clients[_clientTurn];
    if (!player.isSelectingPawn || player.selectablePawnsInfo.empty()) return;
    const auto& offers = player.selectablePawnsInfo;
    const auto own = std::ranges::find(offers, false, &SelectablePawnInfo::IsTeammatePawn);
    const SelectablePawnInfo choice = own != offers.end() ? *own : offers.front();
    SelectPawn(_clientTurn, choice.PawnIndex, choice.IsTeammatePawn);
}

// A refused choice leaves the player choosing, and his timer running.
void LuduGameServer::SelectPawn(int client, int pawn, bool teammatePawn) {
    Client& player = _table.Clients[client];
    if (!player.isSelectingPawn || pawn < 0 || pawn >= Pawns) return;
    if (teammatePawn && _table.TeamMode) {
        const std::optional<int> teammate = _table.Teammate(client);
        if (!teammate || _table.Clients[*teammate].pawns[pawn] != Base || player.lastDice != 6) return;
        player.isSelectingPawn = false;
        return BringTeammatePawnIn(*teammate, pawn);
    }
    const bool offered = std::ranges::any_of(player.selectablePawnsInfo, [&](const SelectablePawnInfo& offer) {
        return !offer.IsTeammatePawn && offer.PawnIndex == pawn;
    });
    if (!offered) return;
    player.isSelectingPawn = false;
    MovePawn(client, pawn, player.lastDice, true);
}

void LuduGameServer::MovePawn(int client, int pawn, int steps, bool noRoll) {
    Client& mover = _table.Clients[client];
    const Walk walk = WalkFrom(mover.clientColor, mover.pawns[pawn], steps, _table.SnakesAndLadders);
    const std::optional<int> teammate = _table.Teammate(client);
    std::vector<KilledPawnInfo> killed;
    const bool protectedSquare = _table.SnakesAndLadders && Values::IsSafePoint(walk.Destination);
    for (int i = 0; i < static_cast<int>(_table.Clients.size()); ++i) {
        Client& other = _table.Clients[i];
        if (i == client || i == teammate || protectedSquare) continue;
        if (walk.Destination == Values::GetStartPoint(other.clientColor)) continue;
        for (int index = 0; index < Pawns; ++index)
            if (other.pawns[index] == walk.Destination) {
                other.pawns[index] = Base;
                killed.push_back({other.clientId, index});
                Log::Debug("ServerLog {} | Pawn {} of {} was killed and reset to -1",
                           std::string(Host().Room().room.Roomid), index, other.clientId);
            }
    }
    mover.pawns[pawn] = walk.Destination;
    SendToAll(ServerAction::TurnPlayed, [&](ServerActionData& view) {
        view.Dice = steps;
        view.PlayedPawn = pawn;
        view.NoRoll = noRoll;
        view.KilledPawns = killed;
    });
    SetMainTimer(MovePause(walk.Steps, !killed.empty()), [this] { NextClientTurn(false); });
}

void LuduGameServer::BringTeammatePawnIn(int teammate, int pawn) {
    Client& owner = _table.Clients[teammate];
    owner.pawns[pawn] = Values::GetStartPoint(owner.clientColor);
    SendToAll(ServerAction::TurnPlayed, [&](ServerActionData& view) {
        view.Dice = 6;
        view.PlayedPawn = pawn;
        view.NoRoll = true;
        view.IsTeammatePawnMove = true;
        view.TeammateClientId = owner.clientId;
    });
    SetMainTimer(TeammatePawnPause, [this] { NextClientTurn(false); });
}

void LuduGameServer::NextClientTurn(bool clientDisposed) {
    if (HasEnded()) return;
    const auto finisher = std::ranges::find_if(
        _table.Clients, [](const Client& client) { return AllHome(client.clientColor, client.pawns); });
    if (finisher != _table.Clients.end()) {
        const int index = static_cast<int>(finisher - _table.Clients.begin());
        UserIds winners{finisher->clientId};
        if (const std::optional<int> teammate = _table.Teammate(index))
            winners.push_back(_table.Clients[*teammate].clientId);
        UserIds losers;
        for (const Client& client : _table.Clients)
            if (std::ranges::find(winners, client.clientId) == winners.end() && !IsRobotId(client.clientId))
                losers.push_back(client.clientId);
        const std::string finisherId = finisher->clientId;
        SendToAll(ServerAction::GameEnded, [&](ServerActionData& view) {
            view.Turn = finisherId;
            view.WinnerIds = std::vector<Text>(winners.begin(), winners.end());
        });
        Timers().CancelAllTimers();
        return EndGame(winners, losers);
    }
    Client& current = _table.Clients[_clientTurn];
    const bool extraTurn = !clientDisposed && current.lastDice == 6 && !current.isClientTurn;
    for (Client& client : _table.Clients) {
        client.isClientTurn = false;
        client.isSelectingPawn = false;
    }
    const int count = static_cast<int>(_table.Clients.size());
    if (!extraTurn) _clientTurn = (_clientTurn + count - 1) % count;
    Client& next = _table.Clients[_clientTurn];
    next.isClientTurn = true;
    ++_turnId;
    SetMainTimer(TurnTime, [this] {
        if (++_lostTurns < IdleRoundsToCancel * static_cast<int>(_table.Clients.size())) return NextClientTurn(true);
        Cancel();
    });
    SendToAll(ServerAction::SetTurn);
    if (IsRobotId(next.clientId)) RobotStep(RobotRollDelay, [this] { RollDice(_clientTurn); });
}

void LuduGameServer::OnPlayerExited(const std::string& playerID) {
    const int leaver = IndexOf(playerID);
    if (HasEnded() || leaver < 0) return;
    const bool wasCurrent = leaver == _clientTurn;
    const std::string currentId = _table.Clients[_clientTurn].clientId;
    _table.Clients.erase(_table.Clients.begin() + leaver);
    const std::string roomId = Host().Room().room.Roomid;
    Log::Debug("ServerLog {} | {} has exited the game!", roomId, playerID);
    const auto humans = std::ranges::count_if(_table.Clients, [](const Client& c) { return !IsRobotId(c.clientId); });
    if (_table.Clients.size() < 2 || humans < 2) {
        Log::Debug("ServerLog {} | Not enough players. Cancelling game.", roomId);
        return Cancel();
    }
    const int count = static_cast<int>(_table.Clients.size());
    _clientTurn = wasCurrent ? _clientTurn % count : std::max(IndexOf(currentId), 0);
    SendToAll(ServerAction::DisposePlayer, [&](ServerActionData& view) { view.Turn = playerID; });
    if (wasCurrent) return NextClientTurn(true);
    // A teammate who leaves takes his pawns out of an open choice; with none left the turn goes on.
    Client& current = _table.Clients[_clientTurn];
    if (!current.isSelectingPawn) return;
    std::erase_if(current.selectablePawnsInfo,
                  [&](const SelectablePawnInfo& offer) { return offer.OwnerClientIndex == leaver; });
    for (SelectablePawnInfo& offer : current.selectablePawnsInfo)
        if (offer.OwnerClientIndex > leaver) --offer.OwnerClientIndex;
    if (current.selectablePawnsInfo.empty()) {
        current.isSelectingPawn = false;
        NextClientTurn(false);
    }
}

void LuduGameServer::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (HasEnded() || !Host().ToggleCancelVote(msg)) return;
    Cancel();
}

AnyRecord LuduGameServer::GetCurrentGameData() {
    if (_table.Clients.empty()) return {};
    return View(0, ServerAction::SetTurn);
}

AnyRecord LuduGameServer::SpectatorView() {
    if (_lastSpectatorData) return _lastSpectatorData;
    return GetCurrentGameData();
}

ServerActionData LuduGameServer::View(int client, ServerAction action) const {
    ServerActionData view{.RoomId = Host().Room().room.Roomid,
                          .ClientId = _table.Clients[client].clientId,
                          .Turn = _table.Clients[_clientTurn].clientId,
                          .ServerAction = action,
                          .SnL = _table.SnakesAndLadders,
                          .IsTeamMode = _table.TeamMode};
    const auto add = [&](const Client& c) {
        view.AllClients.push_back({c.clientId, c.clientColor, {c.pawns.begin(), c.pawns.end()}});
    };
    add(_table.Clients[client]);
    for (int i = 0; i < static_cast<int>(_table.Clients.size()); ++i)
        if (i != client) add(_table.Clients[i]);
    return view;
}

void LuduGameServer::SendToAll(ServerAction action, const Fill& fill) {
    const auto build = [&](int client) {
        ServerActionData view = View(client, action);
        if (fill) fill(view);
        return view;
    };
    for (int i = 0; i < static_cast<int>(_table.Clients.size()); ++i)
        SendToEachPlayer({_table.Clients[i].clientId}, [&](const std::string&) { return AnyRecord(build(i)); });
    SendToSpectators([&] {
        _lastSpectatorData = build(0);
        return _lastSpectatorData;
    });
}

void LuduGameServer::SetMainTimer(Duration delay, std::function<void()> action) {
    Timers().StartTimer(MainTimer, delay, [this, turn = _turnId, action = std::move(action)] {
        if (!HasEnded() && turn == _turnId) action();
    });
}

void LuduGameServer::RobotStep(Duration delay, std::function<void()> action) {
    Timers().StartTimer(RobotTimer, delay, [this, turn = _turnId, action = std::move(action)] {
        if (!HasEnded() && turn == _turnId) action();
    });
}

int LuduGameServer::IndexOf(const std::string& id) const {
    for (int i = 0; i < static_cast<int>(_table.Clients.size()); ++i)
        if (_table.Clients[i].clientId == id) return i;
    return -1;
}

}  // namespace pelmix::ludu
