#include "games/billiard/server.h"

#include "games/billiard/server_timers.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "games/billiard/descriptor.h"
#include "games/billiard/pool_points.h"
#include "games/kit/server/play_off_queue.h"
#include "games/kit/server/server_entry.h"
#include "platform/log/log.h"
#include "server/rooms/room_actor.h"

namespace pelmix::billiard {
namespace {

using namespace std::chrono_literals;
using namespace server_timers;

constexpr Duration Debounce = 500ms;
// The clients replay one step every 16 ms after the cue's 0.15 s; the decision waits for that, and one second more
// for a report that does not come.
constexpr Duration ClientStep = 16ms;
constexpr Duration CueAnimation = 150ms;
constexpr Duration ReportGrace = 1s;
constexpr int RelaysPerSecond = 15;

}  // namespace

GameServerEntry ServerEntry() {
    return MakeServerEntry<BilliardServerManager>(
        Descriptor(), RegisterRecords, {RouteOf<Net_BilliardData>([](const Net_BilliardData& data) {
            return data.ClientMessage ? MoveAddress{data.ClientMessage->RoomId, data.ClientMessage->ClientId}
                                      : MoveAddress{};
        })});
}

BilliardServerManager::BilliardServerManager() {
    if (!FrictionAgrees()) Log::Error("[BilliardServerManager] This build's arithmetic does not agree with its peers");
}

BilliardServerManager::~BilliardServerManager() = default;

void BilliardServerManager::LogLine(const std::string& text) const {
    Log::Info("Room({}) | {}", RoomId, text);
}

std::optional<int> BilliardServerManager::PlayerOf(const std::string& userId) const {
    for (const BilliardClient& client : _match.Clients)
        if (client.Id == userId) return client.Index;
    return std::nullopt;
}

// ---- Start

void BilliardServerManager::Start() {
    _disposed = false;
    RoomId = Host().Room().room.Roomid;
    const Settings settings = Settings::Of(Host().Room().room);
    _match.TurnTime = settings.TurnTime;
    _match.ProMode = settings.ProMode;
    _match.PoolPoints = settings.PoolPoints;
    UserIds players = Host().Room().GetSeatedUserIds();
    while (players.size() < PlayerCount)
        players.push_back("robot" + std::to_string(Host().GetRandom().Next(1000, 9999)));
    for (int i = 0; i < PlayerCount; ++i) _match.Clients[i] = {.Index = i, .Id = players[i], .Name = players[i]};
    LogLine(fmt::format("Billiard Room initialized. TurnTime: {}s, ProMode: {}, PoolPoints: {}", _match.TurnTime,
                        _match.ProMode, _match.PoolPoints));
    Initialize();
}

void BilliardServerManager::Initialize() {
    std::vector<ClientData> clients;
    for (const BilliardClient& client : _match.Clients) clients.push_back({client.Index, client.Name});
    for (const BilliardClient& client : _match.Clients) {
        ClientCall(
            client.Index, BilliardServerAction::Initialize,
            server_action::Initialize{
                client.Index, clients, _match.ProMode, _match.PoolPoints,
                _match.PoolPoints ? ScorePair(std::vector(_match.Scores.begin(), _match.Scores.end())) : std::nullopt});
    }
    _table = std::make_unique<BilliardPhysics>(Host().GetRandom());
    _recorder = std::make_unique<StrikeRecorder>(*_table);
    SendBallsUpdate();
    _match.CurrentTurn = 1;
    DelayedTurnTransition(1.0f, [this] {
        NextTurn(false);
        SendFullStateSyncToAllSpectators();
    });
}

// ---- Messages

void BilliardServerManager::OnReceiveData(const AnyRecord& data, const std::string& senderID) {
    if (_disposed) return;
    const Net_BilliardData* carrier = data.As<Net_BilliardData>();
    if (!carrier || !carrier->ClientMessage) return;
    const BilliardClientMessage& message = *carrier->ClientMessage;
    const SessionUser* sender = Host().Room().GetUserById(senderID);
    if (!sender) return;
    const std::optional<int> player = PlayerOf(senderID);
    if (!player || sender->IsSpectator) {
        if (message.Action == BilliardClientAction::RequestInitialize) {
            SendFullStateSyncToSpectator(senderID);
        }
        return;
    }
    // Only the server's own code acts for robots; a routed message comes from a person in the match.
    if (std::string_view(message.ClientId) != senderID || _match.Clients[*player].IsRobot()) return;
    OnClientMessage(*player, message);
}

void BilliardServerManager::OnClientMessage(int player, const BilliardClientMessage& message) {
    if (_disposed) return;
    const std::string_view text = message.ActionData;
    switch (message.Action) {
        case BilliardClientAction::StrikeUpdate:
            if (const auto update = ReadAction<client_action::StrikeUpdate>(text)) OnStrikeUpdate(player, *update);
            return;
        case BilliardClientAction::Strike:
            if (const auto strike = ReadAction<client_action::Strike>(text)) OnStrike(player, *strike);
            return;
        case BilliardClientAction::StrikeResult:
            if (const auto report = ReadAction<client_action::StrikeResult>(text)) OnStrikeResult(player, *report);
            return;
        case BilliardClientAction::SelectPocket:
            if (const auto selection = ReadAction<client_action::SelectPocket>(text))
                OnSelectPocket(player, *selection);
            return;
        case BilliardClientAction::SubmitProModeSelection:
            if (const auto selection = ReadAction<client_action::SubmitProModeSelection>(text))
                OnSubmitProModeSelection(player, *selection);
            return;
        case BilliardClientAction::RequestInitialize: return OnRequestInitialize(player);
    }
}

void BilliardServerManager::OnRequestInitialize(int player) {
    std::vector<ClientData> clients;
    for (const BilliardClient& client : _match.Clients) clients.push_back({client.Index, client.Name});
    ClientCall(
        player, BilliardServerAction::Initialize,
        server_action::Initialize{
            player, clients, _match.ProMode, _match.PoolPoints,
            _match.PoolPoints ? ScorePair(std::vector(_match.Scores.begin(), _match.Scores.end())) : std::nullopt});
    SendBallsUpdate(player);
    ClientCall(player, BilliardServerAction::UpdateAvailableBalls,
               server_action::UpdateAvailableBalls{GroupsOf(_match)});
    if (_match.Current().TurnState != BilliardTurnState::Done)
        ClientCall(player, BilliardServerAction::TurnChange, StandingTurnRecord());
    const server_action::EnablePocketSelection selection{_match.CurrentTurn, SecondsLeft(), _table->CueBall->Position(),
                                                         _match.Foul};
    if (_match.PocketSelectionActive) {
        ClientCall(player, BilliardServerAction::EnablePocketSelection, selection);
    } else if (_match.ProModeSelectionActive) {
        ClientCall(player, BilliardServerAction::EnableProModeSelection,
                   server_action::EnableProModeSelection{selection.CurrentTurn, selection.TimeToSelect,
                                                         selection.CueBallPosition, selection.CanMoveCue});
    }
}

// ---- Turns

void BilliardServerManager::NextTurn(bool keepTurn) {
    if (_disposed) return;
    const Duration now = Host().GetClock().Now();
    if (!keepTurn && _lastTurnChangeTime != Duration::min() && now - _lastTurnChangeTime < Debounce) {
        // Too soon after the last change: the change comes when the half second is over.
        LogLine("WARNING: NextTurn called too quickly. Deferring it to the end of the half second.");
        Timers().StartTimer(NextTurnKey, Debounce - (now - _lastTurnChangeTime), [this] { NextTurn(false); });
        return;
    }
    if (_turnInProgress) {
        LogLine("WARNING: NextTurn called while another turn is in progress. Ignoring.");
        return;
    }
    _turnInProgress = true;
    struct Clear {
        bool& Flag;
        ~Clear() { Flag = false; }
    } clear{_turnInProgress};
    CancelTurnTransition();
    if (!keepTurn) {
        _match.Current().TurnState = BilliardTurnState::Done;
        _match.SelectedPocketIndex.reset();
        _match.SelectedBallIndexProMode.reset();
        _match.SelectedPocketIndexProMode.reset();
        _match.CurrentTurn = _match.Opponent();
    }
    _lastTurnChangeTime = now;
    LogLine(fmt::format("It's player {} Turn. Misses: {}", _match.Current().Name, _match.Current().ConsecutiveMisses));
    switch (OpeningOf(_match, *_table)) {
        case TurnOpening::EndByScore: _turnInProgress = false; return EndGamePoolPoints();
        case TurnOpening::ProModeSelection: _turnInProgress = false; return StartProModeSelection();
        case TurnOpening::PocketSelection: _turnInProgress = false; return StartPocketSelection();
        case TurnOpening::Shot: return StartTurn();
    }
}

void BilliardServerManager::StartTurn() {
    BilliardClient& player = _match.Current();
    player.TurnState = BilliardTurnState::ReadyToStrike;
    ++_turnNumber;
    _robotPlacedCueBall = false;
    _strikeResultProcessed = false;
    RestartTurnTimer();
    for (BilliardClient& client : _match.Clients) client.LastStrikeResult.reset();
    BroadcastToAll(BilliardServerAction::TurnChange, TurnChangeRecord(_match.TurnTime), true);
    _match.ShotStartedInKitchen = _match.PoolPoints && _match.IsKitchenRestricted;
    SendBallsUpdate();
    SendUpdateAvailableBalls();
    // The turn keeps what it began with; the flags are for the next shot to set.
    _match.TurnBallInHand = _match.Foul || _match.Strikes == 0;
    _match.TurnKitchenOnly =
        _match.Strikes == 0 || _match.IsBreakFoul || (_match.PoolPoints && _match.IsKitchenRestricted);
    _match.Foul = false;
    _match.IsBreakFoul = false;
    if (player.IsRobot()) TriggerAdvancedAI(player.Index, _match.TurnBallInHand, _match.TurnKitchenOnly);
}

server_action::TurnChange BilliardServerManager::TurnChangeRecord(int timerTime) const {
    const BilliardClient& player = _match.Current();
    server_action::TurnChange change{.CurrentTurn = _match.CurrentTurn,
                                     .TimerTime = timerTime,
                                     .CanMoveCue = _match.Foul,
                                     .IsBreaking = _match.Strikes == 0,
                                     .BallsType = player.BallsType,
                                     .CueBallPosition = _table->CueBall->Position(),
                                     .IsBreakFoul = _match.IsBreakFoul};
    if (_match.PoolPoints) {
        change.IsKitchenRestricted = _match.IsKitchenRestricted;
        change.Scores = std::vector(_match.Scores.begin(), _match.Scores.end());
    }
    return change;
}

bool BilliardServerManager::CueBallInHandNow() const {
    // Once the turn's strike is on, the flags of the last shot have made way for the turn's own.
    const BilliardTurnState state = _match.Current().TurnState;
    if (state == BilliardTurnState::ReadyToStrike || state == BilliardTurnState::Struck) return _match.TurnBallInHand;
    return _match.Foul;
}

bool BilliardServerManager::KitchenAfterBreakFoulNow() const {
    const BilliardTurnState state = _match.Current().TurnState;
    if (state == BilliardTurnState::ReadyToStrike || state == BilliardTurnState::Struck)
        return _match.TurnKitchenOnly && _match.Strikes > 0;
    return _match.IsBreakFoul;
}

int BilliardServerManager::SecondsLeft() const {
    if (_match.Current().TurnState == BilliardTurnState::Done || _lastTurnChangeTime == Duration::min())
        return _match.TurnTime;
    const auto passed =
        std::chrono::duration_cast<std::chrono::seconds>(Host().GetClock().Now() - _lastTurnChangeTime).count();
    return std::clamp(_match.TurnTime - static_cast<int>(passed), 1, _match.TurnTime);
}

server_action::TurnChange BilliardServerManager::StandingTurnRecord() const {
    server_action::TurnChange change = TurnChangeRecord(SecondsLeft());
    change.CanMoveCue = CueBallInHandNow();
    change.IsBreakFoul = KitchenAfterBreakFoulNow();
    return change;
}

void BilliardServerManager::RestartTurnTimer() {
    if (_disposed) return;
    CancelAllTimers();
    const int player = _match.CurrentTurn;
    // A robot's turn has no timeout: its own steps carry it on.
    if (_match.Clients[player].IsRobot()) return;
    Timers().StartTimer(TurnKey, Seconds(_match.TurnTime + TurnTimerGraceSeconds),
                        [this, player] { OnTurnTimeout(player); });
}

void BilliardServerManager::OnTurnTimeout(int player) {
    if (_disposed) return;
    BilliardClient& client = _match.Clients[player];
    if (!client.IsRobot()) ++client.ConsecutiveMisses;
    LogLine(fmt::format("Player {} timed out. Consecutive Misses: {}", client.Name, client.ConsecutiveMisses));
    if (client.ConsecutiveMisses < MaxConsecutiveMisses) {
        if (_match.PoolPoints) {
            _match.Foul = true;
            _match.IsKitchenRestricted = true;
        }
        return NextTurn(false);
    }
    if (_match.PoolPoints) return EndGamePoolPoints();
    EndGame((player + 1) % PlayerCount, GameEndReason::OpponentFoul);
}

void BilliardServerManager::OnSelectionTimeout(int player, bool proMode) {
    if (_disposed) return;
    BilliardClient& client = _match.Clients[player];
    if (!client.IsRobot()) ++client.ConsecutiveMisses;
    if (client.ConsecutiveMisses < MaxConsecutiveMisses) {
        _match.SelectedPocketIndex.reset();
        if (proMode) {
            _match.ProModeSelectionActive = false;
            _match.SelectedBallIndexProMode.reset();
            _match.SelectedPocketIndexProMode.reset();
            if (_match.PoolPoints) _match.IsKitchenRestricted = true;
        } else {
            _match.PocketSelectionActive = false;
        }
        _match.Foul = true;
        return NextTurn(false);
    }
    if (proMode && _match.PoolPoints) return EndGamePoolPoints();
    EndGame((player + 1) % PlayerCount, GameEndReason::OpponentFoul);
}

void BilliardServerManager::DelayedTurnTransition(float seconds, std::function<void()> action) {
    CancelTurnTransition();
    if (_disposed) return;
    Timers().StartTimer(TransitionKey, Seconds(seconds), [this, action = std::move(action)] {
        if (!_disposed) action();
    });
}

void BilliardServerManager::CancelTurnTransition() {
    Timers().CancelTimer(TransitionKey);
}

// Every wait of the game but the replay, which belongs to its strike.
void BilliardServerManager::CancelAllTimers() {
    for (const char* key : {TurnKey, TransitionKey, NextTurnKey, PaceKey, RobotKey}) Timers().CancelTimer(key);
}

void BilliardServerManager::EndGame(int winnerIndex, GameEndReason reason) {
    if (_disposed) return;
    BroadcastToAll(BilliardServerAction::GameEnded, server_action::GameEnded{winnerIndex, reason, std::nullopt, false},
                   true);
    const std::string winner = _match.Clients[winnerIndex].Id;
    const std::string loser = _match.Clients[(winnerIndex + 1) % PlayerCount].Id;
    DisposeGame();
    GameBase::EndGame({winner}, {loser});
}

void BilliardServerManager::EndGamePoolPoints() {
    if (_disposed) return;
    const bool draw = _match.Scores[0] == _match.Scores[1];
    const int winner = _match.Scores[0] < _match.Scores[1] ? 1 : 0;
    LogLine(fmt::format("PoolPoints Game Over. Scores: P0={}, P1={}. Draw={}, Winner={}.", _match.Scores[0],
                        _match.Scores[1], draw, draw ? -1 : winner));
    BroadcastToAll(BilliardServerAction::GameEnded,
                   server_action::GameEnded{winner, GameEndReason::PoolPointsAllBallsCleared,
                                            std::vector(_match.Scores.begin(), _match.Scores.end()), draw},
                   true);
    const std::string winnerId = _match.Clients[winner].Id, loserId = _match.Clients[1 - winner].Id;
    DisposeGame();
    // A draw credits nobody.
    if (draw) return GameBase::EndGame({}, {});
    GameBase::EndGame({winnerId}, {loserId});
}

void BilliardServerManager::DisposeGame() {
    if (_disposed) return;
    _disposed = true;
    GameBase::DisposeGame();
    _strikeRunning = false;
    _awaitingDecision = false;
}

// ---- Strikes

void BilliardServerManager::OnStrikeUpdate(int player, const client_action::StrikeUpdate& update) {
    if (player != _match.CurrentTurn || _match.Current().TurnState != BilliardTurnState::ReadyToStrike) return;
    if (!AimIsSound(update)) return;
    const Duration now = Host().GetClock().Now();
    while (!_relayed.empty() && now - _relayed.front() >= 1s) _relayed.pop_front();
    if (_relayed.size() >= RelaysPerSecond) return;
    _relayed.push_back(now);
    const server_action::StrikeUpdate relay{update.CueAngle, update.CueBallPositionX, update.CueBallPositionY,
                                            update.HitPointX, update.HitPointY};
    const std::string text = ActionText(relay);
    for (const BilliardClient& client : _match.Clients)
        if (client.Index != player) Send(client.Index, BilliardServerAction::StrikeUpdate, text, false);
    SendToSpectators(BilliardServerAction::StrikeUpdate, text);
}

bool BilliardServerManager::OnStrike(int player, const client_action::Strike& strike) {
    if (player != _match.CurrentTurn || _match.Current().TurnState != BilliardTurnState::ReadyToStrike) return false;
    std::optional<StrikeSetup> setup = SetupOf(_match, *_table, strike);
    if (!setup) return false;
    CancelAllTimers();
    _strikeResultProcessed = false;
    BilliardClient& striker = _match.Current();
    striker.ConsecutiveMisses = 0;
    striker.TurnState = BilliardTurnState::Struck;
    LogLine("Player " + striker.Name + " has struck!");
    _setup = std::move(*setup);
    _lastStrike = {.Balls = BallsOf(*_table),
                   .CueBallPosition = _setup.CueBallPosition,
                   .StrikeAngle = _setup.Angle.ToFloat(),
                   .StrikePower = _setup.Power.ToFloat(),
                   .HitPointX = _setup.HitPointX,
                   .HitPointY = _setup.HitPointY};
    BroadcastToAll(BilliardServerAction::Strike, _lastStrike);
    _strikeTime = Host().GetClock().Now();
    _awaitingDecision = true;
    _replayDone = false;
    _strikeRunning = true;
    const int strikeNumber = ++_strikeNumber;
    Host().Phases().StartTask([this, strikeNumber] { return ReplayOffQueue(strikeNumber); });
    return true;
}

// The server's replay of a strike costs milliseconds, so the table and its recorder run on the thinking pool while
// the room shows a copy of where the balls stood; they come back to the room, which drops them if the game has moved
// on meanwhile.
Task<> BilliardServerManager::ReplayOffQueue(int strikeNumber) {
    struct Replay {
        std::unique_ptr<BilliardPhysics> Table;
        std::unique_ptr<StrikeRecorder> Recorder;
        StrikeSetup Setup;
    };
    struct Replayed {
        int Steps = 0;
        bool ReachedCap = false;
        std::optional<std::string> Failure;
    };
    Replay world{.Table = std::exchange(_table, CopyTable(*_table)), .Recorder = std::move(_recorder), .Setup = _setup};
    auto run = co_await PlayOffQueue(Host(), std::move(world), [](Replay& replay) {
        Replayed found;
        try {
            replay.Recorder->Record.Clear();
            StrikeRun strike(*replay.Table, replay.Setup);
            while (strike.Step()) {
            }
            found.Steps = strike.StepsMade();
            found.ReachedCap = strike.ReachedCap();
        } catch (const std::exception& error) {
            found.Failure = error.what();
        }
        return found;
    });
    if (_disposed || strikeNumber != _strikeNumber) co_return;
    _table = std::move(run.Played.Table);
    _recorder = std::move(run.Played.Recorder);
    if (run.Found.Failure) co_return AbandonShot(*run.Found.Failure);
    _replaySteps = run.Found.Steps;
    _replayDone = true;
    if (run.Found.ReachedCap) LogLine("SimulateStrike: Reached max frames. Stopping early.");
    DecideWhenPaced();
}

// The replay is done: decide at once when the striker has reported, else when his client should have finished.
void BilliardServerManager::DecideWhenPaced() {
    const int steps = _replaySteps;
    const bool strikerReported = _match.Current().LastStrikeResult.has_value();
    const Duration due = _strikeTime + CueAnimation + ClientStep * steps + ReportGrace;
    const Duration now = Host().GetClock().Now();
    if (strikerReported || now >= due) return Decide();
    Timers().StartTimer(PaceKey, due - now, [this] { Decide(); });
}

void BilliardServerManager::OnStrikeResult(int player, const client_action::StrikeResult& report) {
    if (_match.Current().TurnState != BilliardTurnState::Struck || _match.Clients[player].LastStrikeResult) return;
    if (_strikeResultProcessed) {
        LogLine("OnStrikeResult: Strike already processed. Ignoring late result.");
        return;
    }
    if (!ReportIsWellFormed(report)) {
        LogLine(fmt::format("OnStrikeResult: report of player {} is malformed and counts as none.", player));
        return;
    }
    _match.Clients[player].LastStrikeResult = report;
    if (player == _match.CurrentTurn && _strikeRunning && _replayDone) Decide();
}

void BilliardServerManager::Decide() {
    if (_disposed || !_strikeRunning || !_replayDone || _strikeResultProcessed) return;
    _strikeResultProcessed = true;
    _awaitingDecision = false;
    Timers().CancelTimer(PaceKey);
    _match.Current().TurnState = BilliardTurnState::Done;
    _strikeRunning = false;
    const StrikeRecord shot = _recorder->Record;
    for (const BilliardClient& client : _match.Clients) {
        const auto& report = client.LastStrikeResult;
        if (report && !ReportAgrees(*report, *_table, shot))
            LogLine(
                fmt::format("Note: the report of {} differs from the server's replay and is not used.", client.Name));
    }
    try {
        const bool eightOnBreak =
            !_match.PoolPoints && _match.Strikes == 0 &&
            std::any_of(shot.Pocketed.begin(), shot.Pocketed.end(),
                        [](const PocketedBall& entry) { return entry.BallIndex == BilliardPhysics::EightBallIndex; });
        if (eightOnBreak) {
            RespotEightBall(*_table);
            LogLine("FIX: Eight Ball pre-repositioned before SendBallsUpdate (break).");
        }
        SendBallsUpdate();
        RouteProcessPocketedBalls(shot);
    } catch (const std::exception& error) {
        AbandonShot(error.what());
    }
}

// A strike that cannot be replayed or judged is a miss: the balls go back and the turn passes with the cue ball in
// hand.
void BilliardServerManager::AbandonShot(const std::string& why) {
    Log::Error("Room({}) | The strike could not be decided ({}); it counts as a foul without contact.", RoomId, why);
    _strikeRunning = false;
    _awaitingDecision = false;
    _strikeResultProcessed = true;
    _match.Current().TurnState = BilliardTurnState::Done;
    _table->CueBall->Entity.Velocity = {};
    BilliardPhysics::SetPocketed(*_table->CueBall, false);
    _table->CueBall->Entity.Position = _setup.CueBallPosition;
    for (const BallPlacement& ball : _setup.Balls) {
        auto& body = *_table->ColoredBalls[ball.Index];
        body.Entity.Position = ball.Position;
        body.Entity.Velocity = {};
        BilliardPhysics::SetPocketed(body, ball.IsPocketed);
    }
    ++_match.Strikes;
    _match.Foul = true;
    if (_match.PoolPoints) _match.IsKitchenRestricted = true;
    Notify(BilliardNotification::CueBallNoHit);
    SendBallsUpdate();
    CancelAllTimers();
    DelayedTurnTransition(1.0f, [this] { NextTurn(false); });
}

void BilliardServerManager::RouteProcessPocketedBalls(const StrikeRecord& shot) {
    if (_match.PoolPoints) return ProcessPocketedBalls_PoolPoints(shot);
    ProcessPocketedBalls(shot);
}

void BilliardServerManager::ProcessPocketedBalls(const StrikeRecord& shot) {
    CancelTurnTransition();
    CancelAllTimers();
    const Verdict verdict = JudgeEightBall(_match, *_table, shot);
    LogLine(verdict.Summary);
    for (BilliardNotification notice : verdict.Notices) Notify(notice);
    if (verdict.Winner) return EndGame(verdict.Winner->first, verdict.Winner->second);
    SendBallsUpdate();
    SendUpdateAvailableBalls();
    if (_match.ProMode) {
        _match.SelectedBallIndexProMode.reset();
        _match.SelectedPocketIndexProMode.reset();
    }
    AfterShot(!verdict.ContinueTurn || verdict.Foul);
}

void BilliardServerManager::ProcessPocketedBalls_PoolPoints(const StrikeRecord& shot) {
    CancelTurnTransition();
    CancelAllTimers();
    const Verdict verdict = JudgePoolPoints(_match, *_table, shot, _lastStrike.Balls);
    for (BilliardNotification notice : verdict.Notices) Notify(notice);
    LogLine(verdict.Summary);
    SendBallsUpdate();
    BroadcastScores(verdict.Scorer, verdict.Delta);
    if (verdict.EndByScore) return EndGamePoolPoints();
    _match.SelectedPocketIndex.reset();
    _match.SelectedBallIndexProMode.reset();
    _match.SelectedPocketIndexProMode.reset();
    AfterShot(!verdict.ContinueTurn);
}

void BilliardServerManager::AfterShot(bool passTurn) {
    if (passTurn) {
        LogLine(fmt::format("Turn will change after delay (foul={})", _match.Foul));
        return DelayedTurnTransition(1.0f, [this] { NextTurn(false); });
    }
    LogLine("Turn continues for player " + _match.Current().Name);
    NextTurn(true);
}

// ---- Calls

void BilliardServerManager::StartPocketSelection() {
    _match.SelectedPocketIndex.reset();
    _match.PocketSelectionActive = true;
    ++_turnNumber;
    BilliardClient& player = _match.Current();
    player.TurnState = BilliardTurnState::SelectingPocket;
    CancelAllTimers();
    BroadcastToAll(BilliardServerAction::EnablePocketSelection,
                   server_action::EnablePocketSelection{_match.CurrentTurn, _match.TurnTime,
                                                        _table->CueBall->Position(), _match.Foul},
                   true);
    const int index = player.Index;
    Timers().StartTimer(TurnKey, Seconds(_match.TurnTime + TurnTimerGraceSeconds),
                        [this, index] { OnSelectionTimeout(index, false); });
    if (player.IsRobot()) TriggerRobotPocketSelectionAfter(index, 1);
}

void BilliardServerManager::StartProModeSelection() {
    _match.SelectedBallIndexProMode.reset();
    _match.SelectedPocketIndexProMode.reset();
    _match.ProModeSelectionActive = true;
    ++_turnNumber;
    BilliardClient& player = _match.Current();
    player.TurnState = BilliardTurnState::SelectingPocket;
    CancelAllTimers();
    BroadcastToAll(BilliardServerAction::EnableProModeSelection,
                   server_action::EnableProModeSelection{_match.CurrentTurn, _match.TurnTime,
                                                         _table->CueBall->Position(), _match.Foul},
                   true);
    const int index = player.Index;
    Timers().StartTimer(TurnKey, Seconds(_match.TurnTime + TurnTimerGraceSeconds),
                        [this, index] { OnSelectionTimeout(index, true); });
    if (player.IsRobot()) TriggerRobotProModeSelectionAfter(index, 1);
}

void BilliardServerManager::OnSelectPocket(int player, const client_action::SelectPocket& selection) {
    if (!PocketSelectionValid(_match, player, selection)) return;
    _match.Current().ConsecutiveMisses = 0;
    _match.PocketSelectionActive = false;
    _match.SelectedPocketIndex = selection.PocketIndex;
    CancelAllTimers();
    BroadcastToAll(BilliardServerAction::PocketSelected, server_action::PocketSelected{selection.PocketIndex}, true);
    LogLine(
        fmt::format("Player {} selected pocket {} for the eight-ball", _match.Current().Name, selection.PocketIndex));
    NextTurn(true);
}

void BilliardServerManager::OnSubmitProModeSelection(int player,
                                                     const client_action::SubmitProModeSelection& selection) {
    // Misses start again only with a call that stands.
    if (!ProModeSelectionValid(_match, *_table, player, selection)) return;
    _match.Current().ConsecutiveMisses = 0;
    _match.SelectedBallIndexProMode = selection.BallIndex;
    _match.SelectedPocketIndexProMode = selection.PocketIndex;
    _match.ProModeSelectionActive = false;
    CancelAllTimers();
    BroadcastToAll(BilliardServerAction::ProModeSelectionConfirmed,
                   server_action::ProModeSelectionConfirmed{selection.BallIndex, selection.PocketIndex}, true);
    LogLine(fmt::format("Player {} selected ball {} and pocket {} in pro mode", _match.Current().Name,
                        selection.BallIndex, selection.PocketIndex));
    NextTurn(true);
}

// ---- Sending

template <class Record>
void BilliardServerManager::ClientCall(int player, BilliardServerAction action, const Record& record, bool cache) {
    Send(player, action, ActionText(record), cache);
}

template <class Record>
void BilliardServerManager::BroadcastToAll(BilliardServerAction action, const Record& record, bool cache) {
    const std::string text = ActionText(record);
    for (const BilliardClient& client : _match.Clients) Send(client.Index, action, text, cache);
    SendToSpectators(action, text);
}

void BilliardServerManager::Send(int player, BilliardServerAction action, std::string actionData, bool cache) {
    const BilliardClient& client = _match.Clients[player];
    if (client.IsRobot()) return;
    BilliardServerMessage message{.ClientId = client.Id,
                                  .RoomId = RoomId,
                                  .Action = action,
                                  .ActionData = std::move(actionData),
                                  .ClientIndex = player};
    for (const BilliardClient& each : _match.Clients) message.Clients.push_back({each.Index, each.Name});
    const SessionUser* member = Host().Room().GetUserById(client.Id);
    if (!member || member->HasExitedGame) return;
    Host().Send(Net_BilliardData{.ServerMessage = std::move(message)}, {client.Id}, cache);
}

void BilliardServerManager::SendToSpectators(BilliardServerAction action, const std::string& actionData) {
    const UserIds spectators = Host().Spectators();
    if (spectators.empty()) return;
    BilliardServerMessage message{.ClientId = _match.Clients[0].Id,
                                  .RoomId = RoomId,
                                  .Action = action,
                                  .ActionData = actionData,
                                  .ClientIndex = -1,
                                  .IsSpectator = true};
    for (const BilliardClient& each : _match.Clients) message.Clients.push_back({each.Index, each.Name});
    Host().Send(Net_BilliardData{.ServerMessage = std::move(message)}, spectators, false);
}

void BilliardServerManager::SendBallsUpdate(std::optional<int> player) {
    const server_action::UpdateBalls update{CueBallOf(*_table), BallsOf(*_table)};
    if (player) return ClientCall(*player, BilliardServerAction::UpdateBalls, update);
    BroadcastToAll(BilliardServerAction::UpdateBalls, update);
}

void BilliardServerManager::SendUpdateAvailableBalls() {
    BroadcastToAll(BilliardServerAction::UpdateAvailableBalls, server_action::UpdateAvailableBalls{GroupsOf(_match)},
                   true);
}

void BilliardServerManager::BroadcastScores(std::optional<int> scorer, int delta) {
    BroadcastToAll(BilliardServerAction::UpdateScores,
                   server_action::UpdateScores{std::vector(_match.Scores.begin(), _match.Scores.end()), scorer, delta},
                   true);
}

void BilliardServerManager::Notify(BilliardNotification notice) {
    BroadcastToAll(BilliardServerAction::ShowNotification, server_action::ShowNotification{notice});
}

server_action::FullStateSync BilliardServerManager::FullState() const {
    server_action::FullStateSync state{.CurrentTurn = _match.CurrentTurn,
                                       .ProMode = _match.ProMode,
                                       .Strikes = _match.Strikes,
                                       .Foul = _match.Foul,
                                       .ClientsBallType = GroupsOf(_match),
                                       .Balls = BallsOf(*_table),
                                       .CueBall = CueBallOf(*_table),
                                       .SelectedPocketIndex = _match.SelectedPocketIndex,
                                       .SelectedBallIndexProMode = _match.SelectedBallIndexProMode,
                                       .SelectedPocketIndexProMode = _match.SelectedPocketIndexProMode,
                                       .PocketSelectionActive = _match.PocketSelectionActive,
                                       .ProModeSelectionActive = _match.ProModeSelectionActive,
                                       .TimerTime = SecondsLeft(),
                                       .CanMoveCue = CueBallInHandNow(),
                                       .IsBreaking = _match.Strikes == 0,
                                       .IsBreakFoul = KitchenAfterBreakFoulNow(),
                                       .PoolPoints = _match.PoolPoints,
                                       .IsKitchenRestricted = _match.PoolPoints && _match.IsKitchenRestricted};
    if (_match.PoolPoints) state.Scores = std::vector(_match.Scores.begin(), _match.Scores.end());
    return state;
}

AnyRecord BilliardServerManager::GetDataForSpectator(const std::string& spectatorID) {
    if (_disposed || !_table) return {};
    BilliardServerMessage message{.ClientId = spectatorID,
                                  .RoomId = RoomId,
                                  .Action = BilliardServerAction::FullStateSync,
                                  .ActionData = ActionText(FullState()),
                                  .ClientIndex = -1,
                                  .IsSpectator = true};
    for (const BilliardClient& each : _match.Clients) message.Clients.push_back({each.Index, each.Name});
    return Net_BilliardData{.ServerMessage = std::move(message)};
}

void BilliardServerManager::SendFullStateSyncToSpectator(const std::string& spectatorId) {
    if (const AnyRecord state = GetDataForSpectator(spectatorId)) Host().Send(state, {spectatorId});
}

void BilliardServerManager::SendFullStateSyncToAllSpectators() {
    if (_disposed) return;
    for (const std::string& spectator : Host().Spectators()) SendFullStateSyncToSpectator(spectator);
}

}  // namespace pelmix::billiard
