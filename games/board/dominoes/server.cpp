#include "games/board/dominoes/server.h"

#include <algorithm>

#include "games/board/dominoes/descriptor.h"
#include "games/kit/server/server_entry.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix::dominoes {
namespace {

constexpr Duration DealPause = 2s;
constexpr Duration PlayPause = 1s;
constexpr Duration NoTilePause = 1s;
constexpr Duration TurnTime = 10s;
constexpr Duration RoundPause = 2s;
constexpr int RobotMinMs = 1000, RobotMaxMs = 2000;
// One timer at a time: each step replaces the one before.
constexpr char StepTimer[] = "step";

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<DominoGameServer>(
        Descriptor(), RegisterRecords,
        {RouteOfInner(&Net_DominoMove::ClientActionDataDomino,
                      [](const ClientActionDataDomino& move) { return MoveAddress{move.RoomId, move.ClientId}; })});
}

void DominoGameServer::Start() {
    const std::optional<UserIds> seated = PlayersOrCancel(2, 2);
    if (!seated) return;
    const UserIds& players = *seated;
    Log::Info("ServerLog-Domino | Game Started with {} players", players.size());
    const Settings settings = Settings::Of(Host().Room().room);
    _game.winScore = settings.TargetScore;
    _game.bank = settings.Bank;
    for (const std::string& player : players) _game.players.push_back({.clientId = player});
    StartNewRound();
}

AnyRecord DominoGameServer::SpectatorView() {
    if (_game.players.size() != 2) return {};
    return FullSync(_game, Host().Room().room.Roomid, Holder());
}

AnyRecord DominoGameServer::GetCurrentGameData() {
    if (_game.players.size() != 2) return {};
    ServerActionDataDomino view = FullSync(_game, Host().Room().room.Roomid, Holder());
    for (size_t i = 0; i < _game.players.size(); ++i)
        view.Clients[i].tiles = Array<std::string>(_game.players[i].tiles);
    return view;
}

// The route has matched the play's player with the sender.
void DominoGameServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const auto* move = data.As<ClientActionDataDomino>();
    if (!move || HasEnded() || move->ClientAction != ClientAction::PlayTile) return;
    for (int i = 0; i < int(_game.players.size()); ++i) {
        if (_game.players[i].clientId != senderID) continue;
        Log::Info("ServerLog-Domino | {} played tile {}", senderID, move->Tile.Str());
        if (i == clientTurn && _turnOpen) OnPlay(i, move->Tile);
    }
}

void DominoGameServer::OnPlayerExited(const std::string& playerID) {
    if (HasEnded() ||
        std::ranges::none_of(_game.players, [&](const DominoPlayer& p) { return p.clientId == playerID; })) {
        return;
    }
    Timers().CancelAllTimers();
    Send({.Action = ServerAction::GameEnded, .Turn = Holder()});
    Cancel();
}

void DominoGameServer::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (HasEnded() || !Host().ToggleCancelVote(msg)) return;
    Cancel();
}

void DominoGameServer::DisposeGame() {
    Log::Info("ServerLog-Domino | Server has been disposed");
    GameBase::DisposeGame();
}

void DominoGameServer::StartNewRound() {
    dominoes::StartNewRound(_game, Host().GetRandom());
    _turnOpen = false;
    Send({.Action = ServerAction::SetTiles, .Turn = Holder()});
    After(DealPause, [this] { NextClientTurn(); });
}

void DominoGameServer::NextClientTurn() {
    clientTurn = clientTurn == 0 ? 1 : 0;
    _turnOpen = false;
    if (_game.players[0].tiles.empty() || _game.players[1].tiles.empty()) {
        return After(RoundPause, [this] { EndRound(); });
    }
    const std::string holder = Holder();
    Log::Info("ServerLog-Domino | It's {}'s turn.", holder);
    _turnOpen = true;
    Send({.Action = ServerAction::SetTurn, .Turn = holder});
    if (!HasPlayableTile(_game, clientTurn)) {
        Log::Info("ServerLog-Domino | {} has no playable tile.", holder);
        _turnOpen = false;
        return After(NoTilePause, [this] { DrawOrPass(); });
    }
    const bool robot = IsRobotId(holder);
    const Duration wait = robot ? Host().GetRandom().Next(RobotMinMs, RobotMaxMs) * 1ms : TurnTime;
    const int turn = clientTurn;
    After(wait, [this, turn] {
        if (const std::optional<std::string> play = AutoPlayTile(_game, turn)) OnPlay(turn, *play);
    });
}

void DominoGameServer::DrawOrPass() {
    if (!_game.bank || _game.boneyard.empty()) {
        if (HasPlayableTile(_game, 1 - clientTurn)) return NextClientTurn();
        return EndRound();
    }
    const std::string tile = DrawTile(_game, clientTurn, Host().GetRandom()).value();
    Timers().CancelAllTimers();
    Send({.Action = ServerAction::AddTile, .Turn = Holder(), .Tile = tile, .Drawer = Holder()});
    clientTurn = 1 - clientTurn;
    NextClientTurn();
}

void DominoGameServer::OnPlay(int player, const std::string& play) {
    if (!Lay(_game, player, play)) return;
    _turnOpen = false;
    Timers().CancelAllTimers();
    Send({.Action = ServerAction::TilePlayed, .Turn = Holder(), .Tile = play});
    After(PlayPause, [this] { NextClientTurn(); });
}

void DominoGameServer::EndRound() {
    Timers().CancelAllTimers();
    _turnOpen = false;
    ScoreRound(_game);
    Log::Info("ServerLog-Domino | Round Ended, Client1:{} , Client2:{}", _game.players[0].score,
              _game.players[1].score);
    const std::optional<int> winner = GameWinner(_game);
    if (!winner) {
        Send({.Action = ServerAction::RoundEnded, .Turn = Holder()});
        return After(RoundPause, [this] { StartNewRound(); });
    }
    const std::string& won = _game.players[*winner].clientId;
    const std::string& lost = _game.players[1 - *winner].clientId;
    Send({.Action = ServerAction::GameEnded, .Turn = won});
    Log::Info("ServerLog-Domino | Client {} has won! Game ended!", won);
    EndGame({won}, {lost});
}

void DominoGameServer::After(Duration delay, Action action) {
    Timers().StartTimer(StepTimer, delay, std::move(action));
}

void DominoGameServer::Send(const Event& event) {
    for (int i = 0; i < int(_game.players.size()); ++i) {
        const std::string& id = _game.players[i].clientId;
        const SessionUser* member = Host().Room().GetUserById(id);
        if (!IsRobotId(id) && member && !member->HasExitedGame) {
            Host().Send(PlayerView(_game, Host().Room().room.Roomid, i, event), {id});
        }
    }
    const UserIds spectators = Host().Spectators();
    if (!spectators.empty()) Host().Send(dominoes::SpectatorView(_game, Host().Room().room.Roomid, event), spectators);
}

}  // namespace pelmix::dominoes
