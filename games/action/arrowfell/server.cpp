#include "games/action/arrowfell/server.h"

#include <algorithm>
#include <cmath>

#include "games/action/arrowfell/descriptor.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix::arrowfell {
namespace {

constexpr char TurnTimer[] = "turn";
constexpr char SetupTimer[] = "setup";
// Nobody has started by then: the battle begins by itself.
constexpr Duration LongestSetup = 120s;
constexpr int RobotNumberFrom = 1000;
constexpr int RobotNumberTo = 9999;
// A person whose turns run out this many times in a row is out of the game, so that a game ends even when nobody
// plays it.
constexpr int MostMissedTurns = 3;

Duration Seconds(float seconds) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
}

float SecondsOf(Duration duration) {
    return std::chrono::duration<float>(duration).count();
}

}  // namespace

std::shared_ptr<const MapSet> LoadMaps(const std::filesystem::path& folder) {
    std::optional<MapSet> maps = MapSet::Load(folder / MapsFileName);
    if (!maps) {
        Log::Error("Arrowfell's maps are missing from {}", folder.string());
        return nullptr;
    }
    return std::make_shared<const MapSet>(std::move(*maps));
}

GameServerEntry ServerEntry() {
    return {
        .Game = Descriptor(),
        .RegisterRecords = RegisterRecords,
        .Moves = {RouteOf<Net_ArrowfellData>([](const Net_ArrowfellData& move) {
            if (!move.clientData) return MoveAddress{};
            return MoveAddress{move.clientData->RoomID, move.clientData->Name};
        })},
        .LoadContent = [](const std::filesystem::path& folder, Random&) -> GameContent { return LoadMaps(folder); },
        .Create = [](const GameContent& maps) { return std::make_unique<ArrowfellServer>(ContentAs<MapSet>(maps)); },
    };
}

void ArrowfellServer::Start() {
    if (!_maps || _maps->Count() == 0) return Cancel();
    std::vector<std::string> names;
    for (const std::string& id : Host().Room().GetSeatedUserIds()) {
        const SessionUser* user = Host().Room().GetUserById(id);
        if (user && !user->IsSpectator) names.push_back(id);
    }
    while (names.size() < 2) {
        names.push_back(RobotPrefix + std::to_string(Host().GetRandom().Next(RobotNumberFrom, RobotNumberTo)));
    }
    CurrentGame = NewGame(Host().Room().room.Roomid, names);
    _running = true;
    Timers().StartTimer(SetupTimer, LongestSetup, [this] { BeginWar(); });
    SendToAllPlayers();
}

AnyRecord ArrowfellServer::SpectatorView() {
    if (!_running) return {};
    return Snapshot();
}

AnyRecord ArrowfellServer::GetDataForReturningPlayer(const std::string& /*playerID*/, const AnyRecord& lastState) {
    if (!_running) return lastState;
    return Snapshot();
}

Net_ArrowfellData ArrowfellServer::Snapshot() {
    Net_ArrowfellData data{.GameData = CurrentGame};
    // In the set-up, what is left before the battle begins by itself.
    const bool inSetup = CurrentGame.State == ArrowFellGameState::CharacterSelect;
    data.GameData->TurnSecondsLeft = SecondsOf(Timers().Remaining(inSetup ? SetupTimer : TurnTimer));
    return data;
}

void ArrowfellServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const auto* message = data.As<Net_ArrowfellData>();
    const SessionUser* sender = Host().Room().GetUserById(senderID);
    if (!_running || !message || !message->clientData || !sender || sender->IsSpectator) return;
    ArrowfellClientSendedData info = *message->clientData;
    info.Name = senderID;
    info.RoomID = CurrentGame.RoomId;
    const int player = IndexOf(CurrentGame, senderID);
    if (player < 0 || CurrentGame.Players[player].Dead) return;
    const bool inSetup = CurrentGame.State == ArrowFellGameState::CharacterSelect;
    if (info.DataType == SendedDataType::GameSetting) {
        if (inSetup) SetPlayerInformation(info);
        return;
    }
    if (inSetup) return;
    switch (info.DataType) {
        case SendedDataType::Shoot: return TakeShot(info, player);
        case SendedDataType::ChangeWeapon:
            if (CurrentGame.Nobat == senderID) TakeWeaponChange(player);
            return;
        case SendedDataType::Movement:
            if (CurrentGame.Nobat == senderID) TakeMove(info, player);
            return;
        default: return;
    }
}

void ArrowfellServer::SetPlayerInformation(const ArrowfellClientSendedData& info) {
    ApplySetting(CurrentGame, *_maps, info);
    if (CurrentGame.HostStarted) return BeginWar();
    SendToAllPlayers();
}

void ArrowfellServer::BeginWar() {
    if (!_running || CurrentGame.State != ArrowFellGameState::CharacterSelect) return;
    Timers().CancelTimer(SetupTimer);
    StartWar(CurrentGame, _maps->At(CurrentGame.MapID), Host().GetRandom());
    // Players who left during the set-up may have left one side alone.
    if (CheckEndGame(CurrentGame)) {
        SendToAllPlayers();
        return EndGameWithResult();
    }
    StartTimer(0);
    SendToAllPlayers();
}

void ArrowfellServer::TakeShot(const ArrowfellClientSendedData& info, int shooter) {
    const Map& map = _maps->At(CurrentGame.MapID);
    if (!ShotIsSound(info, map)) return;
    CommitPositions(CurrentGame);
    if (CurrentGame.Nobat != info.Name) return;
    Timers().CancelTimer(TurnTimer);
    _missedTurns.erase(info.Name);
    const ShotOutcome outcome = Shoot(CurrentGame, map, shooter, info, Host().GetRandom());
    if (outcome.Over) {
        SendToAllPlayers();
        return EndGameWithResult();
    }
    StartTimer(outcome.Delay);
    SendToAllPlayers();
    CurrentGame.State = ArrowFellGameState::War;
    ResetWeapon(CurrentGame);
}

void ArrowfellServer::TakeWeaponChange(int holder) {
    if (!ChangeWeapon(CurrentGame, holder)) return;
    SendLabelled(ArrowFellGameState::SetAmpol);
}

void ArrowfellServer::TakeMove(const ArrowfellClientSendedData& info, int holder) {
    if (!CurrentGame.CanMove || info.Dir < -1 || info.Dir > 1) return;
    ArrowfellPlayer& walker = CurrentGame.Players[holder];
    if (info.Dir == 0 && walker.Dir == 0) return;
    walker.Dir = info.Dir;
    if (info.Dir == 0) {
        // The walk began where the turn found him, or where a knock-back has put him since.
        const float sent = std::isfinite(info.EndPos.x) ? info.EndPos.x : walker.Position.x;
        const float from = std::abs(sent - walker.Position.x) <= std::abs(sent - walker.UpdatedPosition.x)
                               ? walker.Position.x
                               : walker.UpdatedPosition.x;
        const float elapsed = SecondsOf(Host().GetClock().Now() - _turnStart);
        walker.Position = walker.UpdatedPosition = WalkEnd(_maps->At(CurrentGame.MapID), from, sent, elapsed);
    }
    SendLabelled(ArrowFellGameState::Movement);
}

void ArrowfellServer::SendLabelled(ArrowFellGameState label) {
    const ArrowFellGameState kept = CurrentGame.State;
    CurrentGame.State = label;
    SendToAllPlayers();
    CurrentGame.State = kept;
}

void ArrowfellServer::StartTimer(float delaySeconds) {
    _turnStart = Host().GetClock().Now();
    Timers().StartTimer(TurnTimer, Seconds(delaySeconds) + std::chrono::seconds(CurrentGame.GameTime),
                        [this] { OnTimerCompleted(); });
}

void ArrowfellServer::OnTimerCompleted() {
    if (!_running || CurrentGame.State != ArrowFellGameState::War) return;
    CommitPositions(CurrentGame);
    const int idler = IndexOf(CurrentGame, CurrentGame.Nobat);
    if (idler >= 0 && !IsRobotId(CurrentGame.Nobat) && ++_missedTurns[CurrentGame.Nobat] >= MostMissedTurns) {
        ArrowfellPlayer& out = CurrentGame.Players[idler];
        out.Health = 0;
        out.Dead = true;
        if (CheckEndGame(CurrentGame)) {
            SendToAllPlayers();
            return EndGameWithResult();
        }
    }
    ChangeNobat(CurrentGame);
    SendToAllPlayers();
    StartTimer(0);
    ResetWeapon(CurrentGame);
}

void ArrowfellServer::OnPlayerExited(const std::string& playerID) {
    if (!_running) return;
    const int leaver = IndexOf(CurrentGame, playerID);
    if (leaver < 0) return;
    ArrowfellPlayer& player = CurrentGame.Players[leaver];
    player.Health = 0;
    player.Dead = true;
    player.ExitInGame = true;
    PassHost(CurrentGame);
    const auto inPlay = std::ranges::count_if(CurrentGame.Players, InPlay);
    if (inPlay <= 1) {
        CurrentGame.EndGame = true;
        CurrentGame.WinnerPlayersName.clear();
        const auto remaining = std::ranges::find_if(CurrentGame.Players, InPlay);
        if (remaining != CurrentGame.Players.end()) CurrentGame.WinnerPlayersName.push_back(remaining->Name);
    } else {
        // The set-up may still change the teams, unless no person is left to play them.
        const bool personInPlay = std::ranges::any_of(
            CurrentGame.Players, [](const ArrowfellPlayer& p) { return InPlay(p) && !IsRobotId(p.Name); });
        const bool inSetup = CurrentGame.State == ArrowFellGameState::CharacterSelect;
        if ((inSetup && personInPlay) || !CheckEndGame(CurrentGame)) return SendToAllPlayers();
    }
    SendToAllPlayers();
    EndGameWithResult();
}

void ArrowfellServer::SendToAllPlayers() {
    UserIds receivers =
        Host().Room().UserIdsWhere([](const SessionUser& user) { return !user.IsSpectator && IsPerson(user); });
    for (const std::string& spectator : Host().Spectators()) AddIfMissing(receivers, spectator);
    if (!receivers.empty()) Host().Send(Snapshot(), receivers);
}

void ArrowfellServer::EndGameWithResult() {
    _running = false;
    Timers().CancelAllTimers();
    UserIds winners;
    UserIds losers;
    for (const std::string& name : CurrentGame.WinnerPlayersName) {
        if (!IsRobotId(name)) AddIfMissing(winners, name);
    }
    for (const ArrowfellPlayer& player : CurrentGame.Players) {
        if (!IsRobotId(player.Name) && !IsListed(CurrentGame.WinnerPlayersName, player.Name)) {
            AddIfMissing(losers, player.Name);
        }
    }
    EndGame(winners, losers);
}

}  // namespace pelmix::arrowfell
