#include "games/board/carrom/server.h"

#include <algorithm>
#include <cmath>

#include "games/board/carrom/descriptor.h"
#include "games/kit/server/play_off_queue.h"
#include "games/kit/server/server_entry.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"
#include "server/rooms/room_actor.h"

namespace pelmix::carrom {
namespace {

using namespace decimal_literals;

constexpr float RobotLeastAngle = -87, RobotMostAngle = 87, RobotLeastPower = 0.7f;

float NextFloat(Random& random, float min, float max) {
    return static_cast<float>(min + (max - min) * random.NextDouble());
}

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<CarromServer>(
        Descriptor(), RegisterRecords,
        {RouteOf<Net_CaromData>([](const Net_CaromData& data) {
             return MoveAddress{data.clientActionData.RoomId, data.clientActionData.ClientId};
         }),
         RouteOf<ClientActionData>(
             [](const ClientActionData& data) { return MoveAddress{data.RoomId, data.ClientId}; })});
}

const Client* CarromServer::ClientOf(const std::string& userId) const {
    const auto found = std::ranges::find(_match.Clients, userId, &Client::ClientId);
    return found == _match.Clients.end() ? nullptr : &*found;
}

// ---- Start

void CarromServer::Start() {
    _disposed = false;
    std::optional<UserIds> players = PlayersOrCancel(2, 4);
    if (!players) return;
    if (players->size() == 3) return Cancel();
    std::ranges::stable_sort(*players, {},
                             [this](const std::string& id) { return Host().Room().GetUserById(id)->SeatIndex; });
    const Settings settings = Settings::Of(Host().Room().room);
    _match = NewMatch(*players, settings.Mode, settings.TargetScore);
    _match.RoomId = Host().Room().room.Roomid;
    _match.ClientTurn = static_cast<int>(_match.Clients.size()) - 1;
    SendCoinsUpdates();
    Host().Phases().StartPhase([this]() -> Task<> {
        co_await Host().Phases().Countdown(FirstTurnDelay);
        if (!_disposed) NextClientTurn();
    });
}

// ---- Records

ServerActionData CarromServer::PackCommonData(const Client& client, CaromServerAction action) const {
    ServerActionData data{.RoomId = _match.RoomId,
                          .ClientId = client.ClientId,
                          .Turn = _match.Clients[_match.TurnIndex()].ClientId,
                          .GameMode = _match.Mode,
                          .ServerAction = action};
    for (const Client& player : _match.Clients) {
        data.Clients.push_back({.id = player.ClientId,
                                .name = player.ClientId,
                                .team = player.Team,
                                .rotation = static_cast<float>(player.Rotation),
                                .score = player.Score});
    }
    return data;
}

template <class Fill>
void CarromServer::SendToEveryone(CaromServerAction action, Fill fill) {
    if (_disposed || _match.Clients.empty()) return;
    const auto recordFor = [&](const Client& client) {
        ServerActionData data = PackCommonData(client, action);
        fill(data, client);
        return AnyRecord(std::move(data));
    };
    for (const Client& client : _match.Clients) {
        if (IsRobotId(client.ClientId)) continue;
        SendToEachPlayer({client.ClientId}, [&](const std::string&) { return recordFor(client); });
    }
    SendToSpectators([&] { return recordFor(_match.Clients[0]); });
}

void CarromServer::SendCoinsUpdates() {
    SendToEveryone(CaromServerAction::UpdateCoins,
                   [this](ServerActionData& data, const Client&) { data.Coins = CoinsOf(*_match.Board); });
}

AnyRecord CarromServer::GetDataForSpectator(const std::string&) {
    if (_disposed || _match.Clients.empty()) return {};
    ServerActionData data = PackCommonData(_match.Clients[0], CaromServerAction::UpdateCoins);
    data.Coins = CoinsOf(*_match.Board);
    return data;
}

// His last record alone, a turn or a strike, would leave his new table with a board fresh from the box.
AnyRecord CarromServer::GetDataForReturningPlayer(const std::string& playerID, const AnyRecord& lastState) {
    const Client* client = ClientOf(playerID);
    if (_disposed || !client) return lastState;
    ServerActionData data = PackCommonData(*client, CaromServerAction::UpdateCoins);
    data.Coins = CoinsOf(*_match.Board);
    return data;
}

void CarromServer::OnReturned(const std::string& userID) {
    const Client* client = ClientOf(userID);
    if (_disposed || !client || IsRobotId(userID)) return;
    SendOpenTurn(userID, *client);
}

void CarromServer::OnSpectatorJoined(const std::string& spectatorID) {
    if (_disposed || _match.Clients.empty() || IsRobotId(spectatorID)) return;
    SendOpenTurn(spectatorID, _match.Clients[0]);
}

void CarromServer::SendOpenTurn(const std::string& userId, const Client& viewer) {
    const Client& holder = _match.Clients[_match.TurnIndex()];
    if (holder.TurnState != 1) return;
    ServerActionData turn = PackCommonData(viewer, CaromServerAction::SetTurn);
    turn.StrikePosition = holder.StrikerPosition;
    Host().Send(turn, {userId});
}

// ---- Turns

void CarromServer::NextClientTurn() {
    if (_disposed) return;
    if (const std::optional<int> winner = Winner(_match)) return EndGame(*winner);
    for (Client& client : _match.Clients) client.TurnState = 0;
    if (++_match.ClientTurn >= static_cast<int>(_match.Clients.size())) _match.ClientTurn = 0;
    Client& holder = _match.Clients[_match.ClientTurn];
    holder.TurnState = 1;
    Coin& striker = _match.Board->Striker;
    striker.Entity.IsFrozen = false;
    striker.Pocketed = false;
    SendCoinsUpdates();
    SendToEveryone(CaromServerAction::SetTurn,
                   [&](ServerActionData& data, const Client&) { data.StrikePosition = holder.StrikerPosition; });
    if (IsRobotId(holder.ClientId)) {
        Host().Phases().StartPhase([this] { return RobotTurn(); });
    } else {
        Host().Phases().StartPhase([this] { return HumanTurn(); });
    }
}

Task<> CarromServer::HumanTurn() {
    co_await Host().Phases().Countdown(TurnSeconds);
    if (!_disposed) NextClientTurn();
}

Task<> CarromServer::RobotTurn() {
    co_await Host().Phases().Countdown(RobotDelay);
    if (_disposed) co_return;
    const Client& robot = _match.Clients[_match.TurnIndex()];
    if (robot.TurnState != 1) {
        co_await Host().Phases().Countdown(TurnSeconds - RobotDelay);
        if (!_disposed) NextClientTurn();
        co_return;
    }
    // Its three numbers are drawn in this order.
    Random& random = Host().GetRandom();
    ClientActionData strike{.RoomId = _match.RoomId, .ClientId = robot.ClientId};
    strike.StrikeAngle = NextFloat(random, RobotLeastAngle, RobotMostAngle);
    strike.StrikePos = NextFloat(random, -StrikerReach, StrikerReach);
    strike.StrikePower = NextFloat(random, RobotLeastPower, 1) * MostPower;
    OnClientAction(strike);
}

void CarromServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    if (_disposed) return;
    const SessionUser* sender = Host().Room().GetUserById(senderID);
    if (sender && sender->IsSpectator) return;
    const ClientActionData* action = nullptr;
    if (const auto* carrier = data.As<Net_CaromData>()) {
        action = &carrier->clientActionData;
    } else {
        action = data.As<ClientActionData>();
    }
    if (!action || std::string_view(action->ClientId) != senderID || IsRobotId(senderID)) return;
    OnClientAction(*action);
}

void CarromServer::OnClientAction(const ClientActionData& data) {
    if (_disposed || data.ClientAction != CaromClientAction::Strike) return;
    const Client* found = ClientOf(std::string(data.ClientId));
    if (!found || found->Index != _match.ClientTurn || found->TurnState != 1) return;
    // Numbers that no table sends are refused while the turn runs on; the rest is held to what a table can send.
    if (!std::isfinite(data.StrikePos) || !std::isfinite(data.StrikeAngle) || !std::isfinite(data.StrikePower)) return;
    Client& client = _match.Clients[found->Index];
    client.TurnState = 2;
    const BoardStrike strike = StrikeInBoardTerms(client.Index, static_cast<int>(_match.Clients.size()), data.StrikePos,
                                                  data.StrikeAngle, data.StrikePower);
    _match.Board->Strike(strike.Position, strike.Angle, strike.Power);
    SendToEveryone(CaromServerAction::Strike, [&](ServerActionData& record, const Client&) {
        record.StrikeAngle = strike.Angle;
        record.StrikePower = strike.Power;
        record.StrikePosition = strike.Position;
    });
    Host().Phases().StartPhase([this] { return StrikePhase(); });
}

int CarromServer::PlayToRest(CarromPhysics& board) {
    StrikeRun run(board);
    try {
        while (run.Advance(MostSteps)) {
        }
        if (run.Steps() >= MostSteps)
            Log::Warning("[CarromServer] A strike ran {} steps; its coins are stopped", run.Steps());
    } catch (const DecimalError& error) {
        Log::Warning("[CarromServer] A strike stopped after {} steps: {}", run.Steps(), error.what());
        run.Stop();
    }
    return run.Steps();
}

// A strike's run costs milliseconds, so the board plays it on the thinking pool while the room shows a copy of where
// the pieces stood. A phase that has been replaced meanwhile never resumes, and its board is dropped with it.
Task<> CarromServer::StrikePhase() {
    auto run = co_await PlayOffQueue(Host(), HandOff(_match.Board),
                                     [](std::unique_ptr<CarromPhysics>& board) { return PlayToRest(*board); });
    if (_disposed) co_return;
    _match.Board = std::move(run.Played);
    const int steps = run.Found;
    _lastSteps = steps;
    const int batches = steps / Batch;
    // The tables replay one step a frame after a lead-in of two seconds.
    co_await Host().Phases().Countdown(static_cast<float>(steps - batches) / 30.0f * 0.5f + 2.0f);
    if (_disposed) co_return;
    const int striker = _match.TurnIndex();
    const bool pocketed = PenalizePlayers(_match, striker, [this](int hole) {
        SendToEveryone(CaromServerAction::HighlightHole, [hole](ServerActionData& data, const Client& client) {
            data.intData = HoleAsSeen(hole, client.Rotation);
        });
    });
    if (pocketed) SendCoinsUpdates();
    co_await Host().Phases().Countdown(AfterRulesSeconds);
    if (!_disposed) NextClientTurn();
}

// ---- End

void CarromServer::EndGame(int winnerTeam) {
    if (_disposed) return;
    UserIds winners, losers;
    for (const Client& client : _match.Clients)
        (client.Team == winnerTeam ? winners : losers).push_back(client.ClientId);
    if (winners.empty()) return Cancel();
    _match.ClientTurn = 0;
    SendToEveryone(CaromServerAction::GameEnded,
                   [winnerTeam](ServerActionData& data, const Client&) { data.intData = winnerTeam; });
    GameBase::EndGame(winners, losers);
}

void CarromServer::OnPlayerExited(const std::string& playerID) {
    if (_disposed) return;
    // The leaver's team loses at once, partner and all.
    if (const Client* leaver = ClientOf(playerID)) EndGame(leaver->Team == 0 ? 1 : 0);
}

void CarromServer::DisposeGame() {
    if (_disposed) return;
    _disposed = true;
    GameBase::DisposeGame();
}

}  // namespace pelmix::carrom
