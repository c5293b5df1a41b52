#include "games/action/divoruzi/server.h"

#include <algorithm>

#include "games/action/divoruzi/descriptor.h"
#include "platform/log/log_helper.h"
#include "protocol/game_types.h"

namespace pelmix::divoruzi {
namespace {

constexpr char TickTimer[] = "tick";
constexpr char SelectionTimer[] = "selection";
constexpr std::size_t FewestSeats = 2;
constexpr std::size_t MostSeats = 6;

bool IsHumanInPlay(const SessionUser& user) {
    return !user.IsSpectator && !user.HasExitedGame && !IsRobotId(user.Profile.UserId);
}

}  // namespace

GameServerEntry ServerEntry() {
    return {
        .Game = Descriptor(),
        .RegisterRecords = RegisterRecords,
        .Moves = {RouteOf<Net_VurOvurData>([](const Net_VurOvurData& move) {
            return MoveAddress{move.divOruziClientSendedData.RoomID, move.divOruziClientSendedData.UserID};
        })},
        .Create = [](const GameContent&) { return std::make_unique<DivOruziServer>(BuiltInCatalogue()); },
    };
}

double DivOruziServer::Now() const {
    return ToSeconds(Host().GetClock().Now());
}

void DivOruziServer::Start() {
    std::vector<const SessionUser*> seated;
    for (const SessionUser& user : Host().Room().users) {
        if (!user.IsSpectator && user.SeatIndex >= 0 && !user.Profile.UserId.empty()) seated.push_back(&user);
    }
    if (seated.size() < FewestSeats || seated.size() > MostSeats) return Cancel();
    std::ranges::stable_sort(seated, {}, &SessionUser::SeatIndex);
    const Settings settings = Settings::Of(Host().Room().room);
    BattleSetup setup{.RoomId = Host().Room().room.Roomid,
                      .CastleHealth = double(settings.CastleHealth),
                      .ControllSoldier = settings.ControllSoldier,
                      .WorkerMode = settings.WorkerMode};
    for (const SessionUser* user : seated) setup.Seats.push_back(user->Profile.UserId);
    _battle = NewBattle(setup, Now(), Host().GetClock().UtcNow());
    _running = true;
    if (_battle.GameStarted) {
        StartBattle();
    } else {
        Timers().StartTimer(SelectionTimer, std::chrono::seconds(int(SelectionSeconds)), [this] {
            MarkEverybodyReady(_battle);
            StartBattle();
            SendGameDataToAllPlayers();
        });
    }
    SendGameDataToAllPlayers();
}

void DivOruziServer::StartBattle() {
    Timers().CancelTimer(SelectionTimer);
    _lastUpdate = Now();
    Timers().StartTimer(TickTimer, TickInterval, [this] { Tick(); });
}

void DivOruziServer::Tick() {
    const double now = Now();
    const double dt = now - _lastUpdate;
    _lastUpdate = now;
    try {
        UpdateGame(_battle, _catalogue, dt, now);
    } catch (const std::exception&) {
        LogHelper::LogWarning("[GameLoopPhase] Unhandled exception", std::current_exception(),
                              "room=" + _battle.RoomID);
        Stop();
        return Cancel();
    }
    if (_battle.informationUpdated) {
        _battle.informationUpdated = false;
        if (_battle.EndGmae) {
            Stop();
            if (!SendGameDataToAllPlayers()) return Cancel();
            return HandleGameEnd();
        }
        SendGameDataToAllPlayers();
    }
    Timers().StartTimer(TickTimer, TickInterval, [this] { Tick(); });
}

void DivOruziServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const auto* move = data.As<Net_VurOvurData>();
    const SessionUser* sender = Host().Room().GetUserById(senderID);
    if (!_running || !move || !sender || sender->IsSpectator || sender->HasExitedGame) return;
    const bool wasStarted = _battle.GameStarted;
    if (!ProcessClientData(_battle, _catalogue, move->divOruziClientSendedData, senderID, Now())) return;
    if (!wasStarted && _battle.GameStarted) StartBattle();
    SendGameDataToAllPlayers();
}

void DivOruziServer::OnPlayerExited(const std::string& playerID) {
    const DivOruziPlayer* leaver = FindPlayer(_battle, playerID);
    if (!_running || !leaver) return;
    const UserIds left = Host().Room().UserIdsWhere(IsHumanInPlay);
    if (left.size() > 1) return;
    // One person left wins for his side; with nobody left, the side opposite the last to go does.
    const DivOruziPlayer* remaining = left.empty() ? nullptr : FindPlayer(_battle, left.front());
    _battle.WinnerTeam = remaining ? remaining->Team : 1 - leaver->Team;
    _battle.EndGmae = true;
    Stop();
    if (!SendGameDataToAllPlayers()) return Cancel();
    HandleGameEnd();
}

void DivOruziServer::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (!_running || !Host().ToggleCancelVote(msg)) return;
    _battle.EndGmae = true;
    _battle.WinnerTeam = -1;
    Stop();
    SendGameDataToAllPlayers();
    Cancel();
}

// One who left the battle and watches it stays on his side.
int DivOruziServer::TeamSeenBy(const std::string& spectator) const {
    const DivOruziPlayer* player = FindPlayer(_battle, spectator);
    return player ? player->Team : 0;
}

AnyRecord DivOruziServer::GetDataForSpectator(const std::string& spectatorID) {
    return ViewFor(_battle, TeamSeenBy(spectatorID));
}

AnyRecord DivOruziServer::GetCurrentGameData() {
    return ViewFor(_battle, -1);
}

bool DivOruziServer::SendGameDataToAllPlayers() {
    // The viewers of each copy: a team's people who are still in the game; spectators watch from team 0's side.
    std::array<UserIds, 2> viewers;
    for (const DivOruziPlayer& player : _battle.Players) {
        const SessionUser* member = Host().Room().GetUserById(player.UserID.Str());
        if (member && IsPerson(*member) && !member->HasExitedGame) viewers[player.Team].push_back(player.UserID.Str());
    }
    for (const std::string& spectator : Host().Spectators()) viewers[TeamSeenBy(spectator)].push_back(spectator);
    bool sent = false;
    // Each copy, room and all, is written once for all of its viewers.
    for (int team = 0; team < 2; ++team) {
        if (viewers[team].empty()) continue;
        Host().Send(ViewFor(_battle, team), viewers[team]);
        sent = true;
    }
    // A point attack travels in one broadcast.
    _battle.PointAttacks.clear();
    return sent;
}

void DivOruziServer::HandleGameEnd() {
    EndUnits(_battle, Now());
    UserIds winners;
    UserIds losers;
    for (const DivOruziPlayer& player : _battle.Players) {
        (player.Team == _battle.WinnerTeam ? winners : losers).push_back(player.UserID.Str());
    }
    EndGame(winners, losers);
}

void DivOruziServer::Stop() {
    _running = false;
    Timers().CancelAllTimers();
}

}  // namespace pelmix::divoruzi
