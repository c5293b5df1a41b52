#include "games/board/airsoccer/server.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "games/board/airsoccer/descriptor.h"
#include "games/board/airsoccer/robot.h"
#include "games/kit/server/play_off_queue.h"
#include "games/kit/server/robot_thinking.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"
#include "server/rooms/room_actor.h"

namespace pelmix::airsoccer {
namespace {

using namespace std::chrono_literals;

constexpr auto FormationKey = "formation", TurnKey = "turn", RobotKey = "robot", RobotFormationKey = "robot-formation",
               NextTurnKey = "next-turn";

Duration Seconds(float seconds) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
}

// What a robot's search works on: its own copy of the field and its own chance, which nobody else touches.
struct RobotView {
    std::shared_ptr<Field> Pitch;
    StrikeQuestion Question;
    std::shared_ptr<Random> Chance;
    int StepAllowance = 0;
};

AirSoccerClientActionData Think(const RobotView& view, const ThinkingBudget& budget) {
    return ChooseStrike(*view.Pitch, view.Question, *view.Chance,
                        [&](int steps) { return budget.IsSpent() || steps >= view.StepAllowance; })
        .Action;
}

}  // namespace

GameServerEntry ServerEntry() {
    return ServerEntry(ServerOptions{});
}

GameServerEntry ServerEntry(ServerOptions options) {
    return {
        .Game = Descriptor(),
        .RegisterRecords = RegisterRecords,
        .Moves = {RouteOf<Net_AirSoccerData>([](const Net_AirSoccerData& data) {
            return MoveAddress{data.clientData.RoomId, data.clientData.ClientId};
        })},
        .Create = [options](const GameContent&) { return std::make_unique<AirSoccerServer>(options); },
    };
}

AirSoccerServer::AirSoccerServer(ServerOptions options) : _options(options) {}

AirSoccerServer::~AirSoccerServer() = default;

void AirSoccerServer::LogLine(const std::string& text) const {
    Log::Info("ServerLog {} | {}", _roomId, text);
}

// ---- Start

void AirSoccerServer::Start() {
    _roomId = Host().Room().room.Roomid;
    const std::optional<UserIds> players = PlayersOrCancel(2, 4);
    if (!players) return;
    if (players->size() != 2 && players->size() != 4) {
        Log::Error("Invalid number of players for AirSoccer game.");
        return Cancel();
    }
    std::vector<std::pair<std::string, std::string>> idsAndNames;
    for (const std::string& id : *players) {
        const SessionUser* user = Host().Room().GetUserById(id);
        const std::string name = user ? std::string(user->Profile.Name) : std::string();
        idsAndNames.emplace_back(id, name.empty() ? id : name);
    }
    _match = NewMatch(idsAndNames, Settings::Of(Host().Room().room));
    _field = std::make_unique<Field>();

    LogLine("Game Started");
    SendCoinsUpdates(std::nullopt);
    for (Player& player : _match.Clients) {
        player.State = player.Index < 2 ? TurnState::ChoosingFormation : TurnState::Waiting;
    }
    // So that the first turn goes to player 0.
    _match.ClientTurn = static_cast<int>(_match.Clients.size()) - 1;
    _match.Holder().ShootsThisTurn = _match.Rules.ShootsPerTurn;
    AirSoccerServerActionData setTurn = Pack(AirSoccerServerAction::SetTurn);
    setTurn.intData = -1;
    setTurn.floatData = TurnSeconds;
    setTurn.boolData = true;
    Broadcast(setTurn);
    Timers().StartTimer(FormationKey, Seconds(FormationSeconds), [this] { ForceSelectFormation(); });
}

// ---- Moves

void AirSoccerServer::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    if (_disposed) return;
    const Net_AirSoccerData* carrier = data.As<Net_AirSoccerData>();
    const SessionUser* sender = Host().Room().GetUserById(senderID);
    if (!carrier || !sender || sender->IsSpectator) return;
    // A player acts only for himself; the route has already dropped a move made in another's name.
    if (std::string_view(carrier->clientData.ClientId) != senderID || IsRobotId(senderID)) return;
    OnClientAction(carrier->clientData);
}

void AirSoccerServer::OnClientAction(const AirSoccerClientActionData& action) {
    if (_disposed) return;
    const int player = PlayerOf(_match, std::string(action.ClientId));
    if (player < 0) return;
    switch (action.ClientAction) {
        case AirSoccerClientAction::Strike:
            if (const std::optional<AcceptedStrike> strike = CheckStrike(_match, action)) StartStrike(*strike);
            return;
        case AirSoccerClientAction::UpdateFormations: return OnFormation(player, action.strikerIndex);
    }
}

void AirSoccerServer::OnFormation(int player, int formation) {
    if (!MayChooseFormation(_match, player, formation)) return;
    const Player& chooser = _match.Clients[player];
    LogLine(fmt::format("Client {} selected their formation. index: {}!\n Updated defenders' positions!",
                        chooser.ClientId, formation));
    const int team = chooser.Team;
    for (Player& member : _match.Clients) {
        if (member.Team != team) continue;
        member.State = TurnState::Waiting;
        member.SelectedFormation = formation;
    }
    ResetAllDefendersPositions();
    SendCoinsUpdates(std::nullopt);

    const auto pending = std::ranges::find(_match.Clients, -1, &Player::SelectedFormation);
    if (pending == _match.Clients.end()) return NextClientTurn(false, std::nullopt);
    // Only the side that chose hears that it waits.
    UserIds side;
    for (const Player& member : _match.Clients) {
        if (member.Team == team) side.push_back(member.ClientId);
    }
    AirSoccerServerActionData wait = Pack(AirSoccerServerAction::Wait);
    SendToEachPlayer(side, [&](const std::string& id) {
        wait.ClientId = id;
        return AnyRecord(Net_AirSoccerData{.serverData = wait});
    });
    if (!IsRobotId(pending->ClientId)) return;
    const int robot = pending->Index;
    Timers().StartTimer(RobotFormationKey, 1s,
                        [this, robot, formation] { OnFormation(robot, ChooseFormation(formation)); });
}

void AirSoccerServer::ForceSelectFormation() {
    std::vector<int> late;
    for (int captain = 0; captain < 2; ++captain) {
        if (_match.Clients[captain].SelectedFormation == -1) late.push_back(captain);
    }
    for (const int captain : late) {
        const Player& player = _match.Clients[captain];
        int formation = 0;
        if (IsRobotId(player.ClientId)) {
            std::optional<int> opponent;
            for (const Player& other : _match.Clients) {
                if (other.Team != player.Team && other.SelectedFormation != -1) {
                    opponent = other.SelectedFormation;
                    break;
                }
            }
            formation = ChooseFormation(opponent);
        } else {
            formation = Host().GetRandom().Next(FormationCount);
        }
        OnFormation(captain, formation);
        if (_disposed) return;
    }
}

void AirSoccerServer::ResetAllDefendersPositions() {
    const int team0 = _match.Clients[0].SelectedFormation, team1 = _match.Clients[1].SelectedFormation;
    _field->ResetAllPositions(team0, team1);
}

// ---- Turns

void AirSoccerServer::CancelTurnTimers() {
    for (const char* key : {FormationKey, TurnKey, RobotKey}) Timers().CancelTimer(key);
}

void AirSoccerServer::NextClientTurn(bool keepTurn, std::optional<int> receiver) {
    if (_disposed) return;
    if (CountGoal(_match, *_field)) ResetAllDefendersPositions();
    if (const std::optional<int> winner = Winner(_match)) return EndWith(*winner);

    for (Player& player : _match.Clients) player.State = TurnState::Waiting;
    Player& holder = _match.Holder();
    if (holder.ShootsThisTurn >= _match.Rules.ShootsPerTurn && !keepTurn) {
        for (Player& player : _match.Clients) player.ShootsThisTurn = 0;
        _match.PassesThisTurn = 0;
        _match.ClientTurn = (_match.ClientTurn + 1) % static_cast<int>(_match.Clients.size());
    }
    _match.Holder().State = TurnState::MayStrike;
    ++_turnNumber;
    SendCoinsUpdates(receiver);

    CancelTurnTimers();
    Timers().StartTimer(TurnKey, Seconds(TurnSeconds), [this] { OnTurnTimeout(); });
    LogLine(fmt::format("It's {}'s turn.", _match.Holder().ClientId));
    AirSoccerServerActionData setTurn = Pack(AirSoccerServerAction::SetTurn);
    setTurn.intData = _match.EveryoneHasAFormation() ? 0 : -1;
    setTurn.floatData = TurnSeconds;
    setTurn.boolData = _match.CanPass();
    Broadcast(setTurn);
    if (IsRobotId(_match.Holder().ClientId) && _match.EveryoneHasAFormation()) ScheduleRobotStrike();
}

void AirSoccerServer::OnTurnTimeout() {
    _match.Holder().ShootsThisTurn = _match.Rules.ShootsPerTurn;
    NextClientTurn(false, std::nullopt);
}

// ---- Strikes

void AirSoccerServer::StartStrike(const AcceptedStrike& strike) {
    Player& holder = _match.Holder();
    holder.State = TurnState::Struck;
    LogLine(fmt::format("Client {} struck!\nIndex:{}\nAngle:{}\nPower{}", holder.ClientId, strike.Disc,
                        strike.WorldAngle, strike.Power));
    ++holder.ShootsThisTurn;
    _match.StrikerIndex = strike.Disc;
    _playOut = PlayOut{};
    try {
        _field->StrikeDefender(strike.Disc, strike.WorldAngle, strike.Power);
    } catch (const std::exception& error) {
        Log::Error("[Room: {}] A strike could not be played: {}", _roomId, error.what());
        _field->StopCoins();
    }
    const int strikeNumber = ++_strikeNumber;
    Host().Phases().StartTask([this, strikeNumber] { return PlayOutOffQueue(strikeNumber); });
    AirSoccerServerActionData record = Pack(AirSoccerServerAction::Strike);
    record.StrikeAngle = strike.WorldAngle;
    record.StrikePower = strike.Power;
    record.strikerIndex = strike.Disc;
    Broadcast(record);
    CancelTurnTimers();
}

// A strike's play-out costs tens of milliseconds, so the field runs on the thinking pool while the room shows a copy
// of where it stood; the field comes back to the room, which drops it if the game has moved on meanwhile.
Task<> AirSoccerServer::PlayOutOffQueue(int strikeNumber) {
    auto run =
        co_await PlayOffQueue(Host(), std::exchange(_field, _field->Copy()),
                              [roomId = _roomId](std::unique_ptr<Field>& pitch) { return PlayOutOn(*pitch, roomId); });
    if (_disposed || !_playOut || strikeNumber != _strikeNumber) co_return;
    _field = std::move(run.Played);
    *_playOut = run.Found;
    FinishPlayOut();
}

// Batches of steps until everything rests, a goal is in or the steps run out; touches nothing but the field.
AirSoccerServer::PlayOut AirSoccerServer::PlayOutOn(Field& field, const std::string& roomId) {
    PlayOut counts;
    try {
        while (field.IsMoving()) {
            for (int step = 0; step < StepsPerBatch; ++step) {
                field.SimulateStep();
                ++counts.Steps;
            }
            ++counts.Batches;
            if (field.Ball().GoalIndex != -1) break;
            if (counts.Steps > MostSteps) {
                Log::Warning("[Room: {}] Simulation force-stopped after {} steps to prevent infinite loop.", roomId,
                             MostSteps);
                break;
            }
        }
    } catch (const std::exception& error) {
        // The strike is given up where the bodies stand, and the game goes on.
        Log::Error("[Room: {}] The play-out failed: {}", roomId, error.what());
    }
    return counts;
}

void AirSoccerServer::FinishPlayOut() {
    const PlayOut playOut = *_playOut;
    _playOut.reset();
    _field->StopCoins();
    std::optional<int> receiver;
    try {
        const std::optional<int> candidate = PassReceiver(*_field, _match);
        if (candidate && _field->StrikerHitBall() && _match.CanPass()) {
            receiver = candidate;
            ++_match.PassesThisTurn;
            if (_match.Clients.size() > 2) _match.ClientTurn = (_match.ClientTurn + 2) % 4;
            SwingReceiver(*_field, *receiver, _match.Holder().Team);
        }
        if (!_field->RepositionOutOfBounds()) {
            Log::Warning(
                "[Room: {}] Could not find an empty space for an out-of-bounds defender. Placing at "
                "default position.",
                _roomId);
        }
    } catch (const std::exception& error) {
        Log::Error("[Room: {}] Settling after a strike failed: {}", _roomId, error.what());
        _field->StopCoins();
    }
    const float wait = ReplayWait(playOut.Steps, playOut.Batches, receiver.has_value());
    Timers().StartTimer(NextTurnKey, Seconds(wait),
                        [this, receiver] { NextClientTurn(receiver.has_value(), receiver); });
}

void AirSoccerServer::EndWith(int winnerTeam) {
    if (_disposed) return;
    UserIds winners, losers;
    for (const Player& player : _match.Clients)
        (player.Team == winnerTeam ? winners : losers).push_back(player.ClientId);
    LogLine(fmt::format("Clients {} has won! Game ended!", fmt::join(winners, ",")));
    AirSoccerServerActionData ended = Pack(AirSoccerServerAction::GameEnded);
    ended.intData = winnerTeam;
    Broadcast(ended);
    DisposeGame();
    GameBase::EndGame(winners, losers);
}

// ---- Robots

void AirSoccerServer::ScheduleRobotStrike() {
    const Player& robot = _match.Holder();
    const bool isFirstShot = robot.ShootsThisTurn == 0;
    const bool isLastShot = robot.ShootsThisTurn + 1 >= _match.Rules.ShootsPerTurn && !_match.CanPass();
    const float delay = HumanLikeDelay(_match.Rules.Difficulty, isFirstShot, isLastShot, Host().GetRandom());
    const int index = robot.Index, turn = _turnNumber;
    Timers().StartTimer(RobotKey, Seconds(delay), [this, index, turn] {
        Host().Phases().StartTask([this, index, turn] { return RobotTurn(index, turn); });
    });
}

Task<> AirSoccerServer::RobotTurn(int robot, int turnNumber) {
    const auto stillItsTurn = [this, robot, turnNumber] {
        return !_disposed && turnNumber == _turnNumber && _match.ClientTurn == robot &&
               _match.Clients[robot].State == TurnState::MayStrike;
    };
    if (!stillItsTurn()) co_return;
    const Player& bot = _match.Clients[robot];
    const int players = static_cast<int>(_match.Clients.size());
    const bool teammateIsBot = players > 2 && IsRobotId(_match.Clients[(robot + 2) % players].ClientId);
    RobotView view{.Pitch = _field->Copy(),
                   .Question = {.BotTeam = bot.Team,
                                .BotIndex = bot.Index,
                                .BotClientId = bot.ClientId,
                                .RoomId = _roomId,
                                .PassesThisTurn = _match.PassesThisTurn,
                                .MaxPasses = _match.Rules.MaxPasses,
                                .ShootsPerTurn = _match.Rules.ShootsPerTurn,
                                .ShootsThisTurn = bot.ShootsThisTurn,
                                .TotalClients = players,
                                .TeammateIsBot = teammateIsBot,
                                .Difficulty = _match.Rules.Difficulty},
                   .Chance = std::make_shared<Random>(Host().GetRandom().Fork()),
                   .StepAllowance = _options.RobotStepAllowance};
    AirSoccerClientActionData strike;
    try {
        strike = co_await ThinkOffQueue(Host(), std::move(view), _options.RobotBudget, Think);
    } catch (const std::exception& error) {
        Log::Error("ServerLog {} | Bot AI خطا: {} — fallback به random", _roomId, error.what());
        strike = RandomStrike(_match.Clients[robot]);
    }
    if (stillItsTurn()) OnClientAction(strike);
}

AirSoccerClientActionData AirSoccerServer::RandomStrike(const Player& robot) {
    Random& chance = Host().GetRandom();
    const double u1 = chance.NextDouble();
    const int disc = chance.Next(DiscsPerTeam) + (robot.Team == 1 ? DiscsPerTeam : 0);
    const double u2 = chance.NextDouble();
    return {.RoomId = _roomId,
            .ClientId = robot.ClientId,
            .ClientAction = AirSoccerClientAction::Strike,
            .StrikeAngle = static_cast<float>(u1 * 174 - 87),
            .StrikePower = static_cast<float>(u2 * 0.3 + 0.7) * 0.2f,
            .strikerIndex = disc};
}

// ---- Leaving, watching, ending

void AirSoccerServer::OnPlayerExited(const std::string& playerID) {
    if (_disposed) return;
    LogLine(fmt::format("Player {} has exited!", playerID));
    if (PlayerOf(_match, playerID) >= 0) Cancel();
}

void AirSoccerServer::OnSpectatorJoined(const std::string& spectatorID) {
    if (_disposed) return;
    LogLine(fmt::format("Spectator {} joined!", spectatorID));
    Host().Send(Net_AirSoccerData{.serverData = *GetDataForSpectator(spectatorID).As<AirSoccerServerActionData>()},
                {spectatorID});
    SendOpenTurn(spectatorID);
}

AnyRecord AirSoccerServer::GetDataForReturningPlayer(const std::string& playerID, const AnyRecord& lastState) {
    if (_disposed || !_field || PlayerOf(_match, playerID) < 0) return lastState;
    return GetDataForSpectator(playerID);
}

void AirSoccerServer::OnReturned(const std::string& userID) {
    if (_disposed || IsRobotId(userID)) return;
    SendOpenTurn(userID);
}

void AirSoccerServer::SendOpenTurn(const std::string& userId) {
    if (_match.Clients.empty()) return;
    const int player = PlayerOf(_match, userId);
    const bool choosing = !_match.EveryoneHasAFormation();
    AirSoccerServerActionData record = Pack(AirSoccerServerAction::SetTurn);
    record.ClientId = player < 0 ? "" : userId;
    if (choosing) {
        // A captain whose side has chosen waits; one who has not chooses again.
        if (player >= 0 && _match.Clients[player].SelectedFormation != -1)
            record.ServerAction = AirSoccerServerAction::Wait;
        record.intData = -1;
        record.floatData = TurnSeconds;
        record.boolData = true;
    } else {
        // Nothing to tell during a play-out: the next turn comes when it ends.
        if (_match.Holder().State != TurnState::MayStrike) return;
        record.intData = 0;
        record.floatData = std::chrono::duration<float>(Timers().Remaining(TurnKey)).count();
        record.boolData = _match.CanPass();
    }
    Host().Send(Net_AirSoccerData{.serverData = record}, {userId});
}

void AirSoccerServer::DisposeGame() {
    if (_disposed) return;
    _disposed = true;
    LogLine("Server has been disposed");
    _playOut.reset();
    GameBase::DisposeGame();
}

AnyRecord AirSoccerServer::GetDataForSpectator(const std::string& spectatorID) {
    AirSoccerServerActionData snapshot = Pack(AirSoccerServerAction::UpdateDefenders);
    snapshot.ClientId = spectatorID;
    if (_field) FillPositions(snapshot);
    snapshot.intData = -1;
    snapshot.floatData = TurnSeconds;
    snapshot.boolData = _match.CanPass();
    return snapshot;
}

// ---- Sending

AirSoccerServerActionData AirSoccerServer::Pack(AirSoccerServerAction action) const {
    AirSoccerServerActionData record{.RoomId = _roomId, .ServerAction = action};
    if (!_match.Clients.empty()) record.Turn = _match.Holder().ClientId;
    for (const Player& player : _match.Clients) {
        record.Clients.push_back({.id = player.ClientId,
                                  .name = player.ClientName,
                                  .team = player.Team,
                                  .score = _match.Scores[player.Team],
                                  .rotation = static_cast<float>(player.Rotation)});
    }
    return record;
}

void AirSoccerServer::Broadcast(AirSoccerServerActionData record, bool spectatorsToo) {
    UserIds players;
    for (const Player& player : _match.Clients) players.push_back(player.ClientId);
    SendToEachPlayer(players, [&](const std::string& id) {
        record.ClientId = id;
        return AnyRecord(Net_AirSoccerData{.serverData = record});
    });
    if (!spectatorsToo) return;
    record.ClientId = "";
    SendToSpectators([&] { return AnyRecord(Net_AirSoccerData{.serverData = record}); });
}

void AirSoccerServer::FillPositions(AirSoccerServerActionData& record) const {
    std::vector<AirSoccerCoinData> discs;
    for (const Coin& disc : _field->Defenders()) {
        discs.push_back({.position = {disc.Body->Position.X, disc.Body->Position.Y}});
    }
    record.Defenders = std::move(discs);
    const Vector2 ball = _field->Ball().Body->Position;
    record.Ball = {.position = {ball.X, ball.Y}};
}

void AirSoccerServer::SendCoinsUpdates(std::optional<int> receiver) {
    AirSoccerServerActionData record = Pack(AirSoccerServerAction::UpdateDefenders);
    FillPositions(record);
    record.intData = receiver.value_or(-1);
    Broadcast(record);
}

}  // namespace pelmix::airsoccer
