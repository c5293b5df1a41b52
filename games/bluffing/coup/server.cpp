#include "games/bluffing/coup/server.h"

#include <algorithm>

#include "games/bluffing/coup/views.h"
#include "games/kit/server/server_entry.h"
#include "protocol/game_types.h"

namespace pelmix::coup {

GameServerEntry ServerEntry() {
    return MakeServerEntry<CoupServer>(Descriptor(), RegisterRecords, {RouteOf<Net_CoupGameData>([](auto& move) {
                                           return MoveAddress{move.clientData.RoomID, move.clientData.Name};
                                       })});
}

void CoupServer::Start() {
    const RoomRoster& room = Host().Room();
    UserIds players;
    for (const std::string& id : room.GetSeatedUserIds()) {
        if (const SessionUser* user = room.GetUserById(id); user && !user->IsSpectator) players.push_back(id);
    }
    if (players.size() < 2) return Cancel();
    if (std::ranges::any_of(players, [](const std::string& id) { return IsRobotId(id); }))
        SetAI(std::make_unique<CoupAI>(
            Host(), Timers(), [this](const CoupClientSendedData& decision) { ReceiveFromClient(decision, false); }));
    CreateGame(players, Settings::Of(room.room));
}

void CoupServer::CreateGame(const UserIds& players, const Settings& options) {
    CurrentGame = CoupGame();
    CurrentGame.RoomID = Host().Room().room.Roomid;
    CurrentGame.Plus = options.Plus;
    CurrentGame.Bazras = options.Bazras;
    CurrentGame.Anarshist = options.Anarshist;
    for (size_t i = 0; i < players.size(); ++i) {
        CoupPlayer player;
        player.Name = players[i];
        player.Faction = static_cast<int>(i % 2);
        player.Cards = {Draw(), Draw()};
        CurrentGame.Players.push_back(std::move(player));
    }
    CurrentGame.Nobat = CurrentGame.Players.front().Name;
    CurrentGame.NewTime = true;
    StartTimer();
    BroadcastToAll();
    CurrentGame.NewTime = false;
}

std::string CoupServer::Draw() {
    return CurrentGame.Cards.empty() ? "" : TakeCard(GetRandomInt(0, static_cast<int>(CurrentGame.Cards.size())));
}

int CoupServer::GetRandomInt(int minValue, int maxValue) {
    return Host().GetRandom().Next(minValue, maxValue);
}

std::string CoupServer::TakeCard(int index) {
    std::string card = CurrentGame.Cards[index];
    CurrentGame.Cards.erase(CurrentGame.Cards.begin() + index);
    return card;
}

AnyRecord CoupServer::SpectatorView() {
    return CreateSpectatorGameData(CurrentGame);
}

void CoupServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    const auto* request = data.As<Net_CoupGameData>();
    if (!request || HasEnded() || CurrentGame.Players.empty()) return;
    const SessionUser* user = Host().Room().GetUserById(senderID);
    if (user && user->IsSpectator) return;
    CoupClientSendedData info = request->clientData;
    info.Name = senderID;
    info.RoomID = CurrentGame.RoomID;
    ReceiveFromClient(info, false);
}

void CoupServer::OnPlayerExited(const std::string& playerID) {
    if (HasEnded() || CurrentGame.Players.empty()) return;
    CoupPlayer* player = FindPlayer(CurrentGame, playerID);
    if (!player) return;
    player->Alive = false;
    player->ExitInGame = true;
    const bool robots = std::ranges::any_of(CurrentGame.Players, [](const CoupPlayer& p) { return IsRobotId(p.Name); });
    const bool humanLeft = std::ranges::any_of(
        CurrentGame.Players, [](const CoupPlayer& p) { return !IsRobotId(p.Name) && p.Alive && !p.ExitInGame; });
    if (robots && !humanLeft) {
        Finish();
        return Cancel();
    }
    // What he owed is settled for him now rather than at his timer's end; otherwise the others see his seat out of
    // play at once.
    if (Awaited() == playerID) {
        Timers().CancelTimer(PhaseTimer);
        return HandleTimeout();
    }
    BroadcastToAll();
}

void CoupServer::OnPlayerCancelRequest(const Net_UpdateRoom& msg) {
    if (HasEnded()) return;
    const std::string& voter = msg.Profile.UserId;
    const CoupPlayer* player = FindPlayer(CurrentGame, voter);
    if (!player || !player->Alive || player->ExitInGame) return;
    if (std::ranges::find(CurrentGame.laqv, voter) == CurrentGame.laqv.end()) CurrentGame.laqv.push_back(voter);
    if (Host().ToggleCancelVote(msg)) {
        Finish();
        return Cancel();
    }
}

void CoupServer::BroadcastToAll(bool isFinalData) {
    (void)isFinalData;
    UserIds players;
    for (CoupPlayer& p : CurrentGame.Players) {
        if (IsRobotId(p.Name) || p.ExitInGame) continue;
        players.push_back(p.Name);
    }
    SendToEachPlayer(players, [&](const std::string& id) { return AnyRecord(CreatePlayerGameData(CurrentGame, id)); });
    BroadcastToSpectators();
    TriggerAI();
}

void CoupServer::BroadcastToSpectators() {
    SendToSpectators([&] { return AnyRecord(CreateSpectatorGameData(CurrentGame)); });
}

void CoupServer::SendToPlayer(const std::string& player) {
    const CoupPlayer* p = FindPlayer(CurrentGame, player);
    if (!p || p->ExitInGame || IsRobotId(player)) {
        TriggerAI();
        return;
    }
    SendToEachPlayer({player}, [&](const std::string& id) { return AnyRecord(CreatePlayerGameData(CurrentGame, id)); });
    TriggerAI();
}

void CoupServer::Finish() {
    Timers().CancelAllTimers();
    if (ai) ai->ClearGameState();
}

void CoupServer::TriggerAI() {
    if (ai && !CurrentGame.EndGame) ai->TriggerAI(CurrentGame);
}

}  // namespace pelmix::coup
