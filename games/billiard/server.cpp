#include "games/billiard/server.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "games/billiard/descriptor.h"
#include "games/billiard/play.h"
#include "games/billiard/pool_points.h"
#include "games/billiard/server_timers.h"
#include "games/kit/server/robot_thinking.h"
#include "games/kit/server/server_entry.h"
#include "platform/log/log.h"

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
    return MakeServerEntry<BilliardServer>(
        Descriptor(), RegisterRecords, {RouteOf<Net_BilliardData>([](const Net_BilliardData& data) {
            return data.ClientMessage ? MoveAddress{data.ClientMessage->RoomId, data.ClientMessage->ClientId}
                                      : MoveAddress{};
        })});
}

// ---- The rules' face to the kit

std::optional<BilliardTurns::State> BilliardTurns::Start(const TurnStart& start) {
    if (!FrictionAgrees()) Log::Error("[BilliardServer] This build's arithmetic does not agree with its peers");
    State state{.RoomId = start.Room.room.Roomid, .Time = &start.Time};
    Match& match = state.Game;
    const Settings settings = Settings::Of(start.Room.room);
    match.TurnTime = settings.TurnTime;
    match.ProMode = settings.ProMode;
    match.PoolPoints = settings.PoolPoints;
    UserIds players = start.Room.GetSeatedUserIds();
    while (players.size() < PlayerCount) players.push_back("robot" + std::to_string(start.Chance.Next(1000, 9999)));
    for (int i = 0; i < PlayerCount; ++i) match.Clients[i] = {.Index = i, .Id = players[i], .Name = players[i]};
    Log::Info("Room({}) | {}", state.RoomId,
              fmt::format("Billiard Room initialized. TurnTime: {}s, ProMode: {}, PoolPoints: {}", match.TurnTime,
                          match.ProMode, match.PoolPoints));
    return state;
}

MoveOutcome BilliardTurns::Opening(State& state, Random& chance) {
    BilliardPlay play(state, chance);
    play.Initialize();
    return std::move(play).Outcome();
}

MoveOutcome BilliardTurns::Apply(State& state, const Mover& mover, const Move& move, Random& chance) {
    if (!move.ClientMessage) return MoveOutcome::Dropped();
    const BilliardClientMessage& message = *move.ClientMessage;
    BilliardPlay play(state, chance);
    const std::optional<int> player = play.PlayerOf(mover.Id);
    // Only the server's own code acts for robots; a routed message comes from a person in the match.
    if (!player || std::string_view(message.ClientId) != mover.Id || state.Game.Clients[*player].IsRobot())
        return MoveOutcome::Dropped();
    play.OnClientMessage(*player, message);
    return std::move(play).Outcome();
}

MoveOutcome BilliardTurns::Step(State& state, const std::string& key, Random& chance) {
    BilliardPlay play(state, chance);
    if (key == "turn") {
        if (state.TurnTimeout == Timeout::Shot) {
            play.OnTurnTimeout(state.TimedOut);
        } else {
            play.OnSelectionTimeout(state.TimedOut, state.TurnTimeout == Timeout::ProMode);
        }
    } else if (key == "transition") {
        play.NextTurn(false);
        if (std::exchange(state.FirstTransition, false)) play.SendFullStateSyncToAllSpectators();
    } else if (key == "next-turn") {
        play.NextTurn(false);
    } else if (key == "pace") {
        play.Decide();
    } else if (key == "robot") {
        play.RobotStepDue();
    }
    return std::move(play).Outcome();
}

BilliardTurns::Run BilliardTurns::OffQueue(State& state, const std::string& key, Random&) {
    if (key == ReplayRun) {
        // The server's replay of a strike costs milliseconds, so the table and its recorder run on the thinking pool
        // while the room shows a copy of where the balls stood; they come back to the room, which drops them if the
        // game has moved on meanwhile.
        struct Replay {
            std::unique_ptr<BilliardPhysics> Table;
            std::unique_ptr<StrikeRecorder> Recorder;
            StrikeSetup Setup;
        };
        auto world = std::make_shared<Replay>(Replay{.Table = std::exchange(state.Physics, CopyTable(*state.Physics)),
                                                     .Recorder = std::move(state.Recorder),
                                                     .Setup = state.Setup});
        return [world, strikeNumber = state.StrikeNumber]() -> Back {
            int steps = 0;
            bool reachedCap = false;
            std::optional<std::string> failure;
            try {
                world->Recorder->Record.Clear();
                StrikeRun strike(*world->Table, world->Setup);
                while (strike.Step()) {
                }
                steps = strike.StepsMade();
                reachedCap = strike.ReachedCap();
            } catch (const std::exception& error) {
                failure = error.what();
            }
            return [world, strikeNumber, steps, reachedCap, failure](State& state, Random& chance) {
                if (strikeNumber != state.StrikeNumber) return MoveOutcome::Dropped();
                state.Physics = std::move(world->Table);
                state.Recorder = std::move(world->Recorder);
                BilliardPlay play(state, chance);
                play.AfterReplay(steps, reachedCap, failure);
                return std::move(play).Outcome();
            };
        };
    }
    // A robot thinks of its shot, or of its call, within its time.
    const Thought thought = key == ShotRun ? state.Shot : state.Call;
    const ThinkingBudget budget(*state.Time, RobotThinkingTime);
    const bool shot = key == ShotRun;
    return [thought, budget, shot]() -> Back {
        std::string failure;
        if (shot) {
            std::optional<AIDecision> decision;
            try {
                BilliardAI robot(*thought.Table, thought.Inputs, thought.Seed, [&budget] { return budget.IsSpent(); });
                decision = robot.CalculateBestShot();
            } catch (const std::exception& error) {
                failure = error.what();
            }
            return [thought, decision, failure](State& state, Random& chance) {
                BilliardPlay play(state, chance);
                play.ShotThought(thought.Robot, thought.Turn, decision, failure);
                return std::move(play).Outcome();
            };
        }
        std::optional<ProModeSelection> choice;
        try {
            BilliardAI robot(*thought.Table, thought.Inputs, thought.Seed, [&budget] { return budget.IsSpent(); });
            choice = thought.ProMode ? robot.SelectBestBallAndPocketForProMode()
                                     : ProModeSelection{.PocketIndex = robot.SelectBestPocketForEightBall()};
        } catch (const std::exception& error) {
            failure = error.what();
        }
        return [thought, choice, failure](State& state, Random& chance) {
            BilliardPlay play(state, chance);
            play.CallThought(thought.Robot, thought.Turn, thought.ProMode, choice, failure);
            return std::move(play).Outcome();
        };
    };
}

std::optional<AnyRecord> BilliardTurns::WatcherAnswer(const State& state, const std::string& spectator,
                                                      const Move& move) {
    if (!move.ClientMessage || move.ClientMessage->Action != BilliardClientAction::RequestInitialize)
        return std::nullopt;
    const AnyRecord record = SpectatorRecord(state, spectator);
    if (!record) return std::nullopt;
    return record;
}

AnyRecord BilliardTurns::View(const State& state, const Viewer& viewer) {
    return SpectatorRecord(state, viewer.UserId);
}

BilliardPlay::BilliardPlay(State& state, Random& chance)
    : _state(state),
      _chance(chance),
      RoomId(state.RoomId),
      _match(state.Game),
      _table(state.Physics),
      _recorder(state.Recorder) {}

MoveOutcome BilliardPlay::Outcome() && {
    if (_end) return *std::move(_end);
    if (!_told && _steps.empty()) return MoveOutcome::Dropped();
    MoveOutcome outcome = MoveOutcome::Noted();
    for (const Step& step : _steps) {
        if (step.Off) {
            outcome = std::move(outcome).ThenOffQueue(step.Key);
        } else if (step.After) {
            outcome = std::move(outcome).Then(step.Key, *step.After);
        } else {
            outcome = std::move(outcome).CallingOff(step.Key);
        }
    }
    return outcome;
}

void BilliardPlay::LogLine(const std::string& text) const {
    Log::Info("Room({}) | {}", RoomId, text);
}

std::optional<int> BilliardPlay::PlayerOf(const std::string& userId) const {
    for (const BilliardClient& client : _match.Clients)
        if (client.Id == userId) return client.Index;
    return std::nullopt;
}

// ---- Start

void BilliardPlay::Initialize() {
    std::vector<ClientData> clients;
    for (const BilliardClient& client : _match.Clients) clients.push_back({client.Index, client.Name});
    for (const BilliardClient& client : _match.Clients) {
        ClientCall(
            client.Index, BilliardServerAction::Initialize,
            server_action::Initialize{
                client.Index, clients, _match.ProMode, _match.PoolPoints,
                _match.PoolPoints ? ScorePair(std::vector(_match.Scores.begin(), _match.Scores.end())) : std::nullopt});
    }
    _table = std::make_unique<BilliardPhysics>(_chance);
    _recorder = std::make_unique<StrikeRecorder>(*_table);
    SendBallsUpdate();
    _match.CurrentTurn = 1;
    DelayedTurnTransition(1.0f, /*first=*/true);
}

// ---- Messages

void BilliardPlay::OnClientMessage(int player, const BilliardClientMessage& message) {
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

void BilliardPlay::OnRequestInitialize(int player) {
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
    const server_action::EnablePocketSelection selection{_match.CurrentTurn, SecondsLeft(_state),
                                                         _table->CueBall->Position(), _match.Foul};
    if (_match.PocketSelectionActive) {
        ClientCall(player, BilliardServerAction::EnablePocketSelection, selection);
    } else if (_match.ProModeSelectionActive) {
        ClientCall(player, BilliardServerAction::EnableProModeSelection,
                   server_action::EnableProModeSelection{selection.CurrentTurn, selection.TimeToSelect,
                                                         selection.CueBallPosition, selection.CanMoveCue});
    }
}

// ---- Turns

void BilliardPlay::NextTurn(bool keepTurn) {
    if (_disposed) return;
    const Duration now = _state.Time->Now();
    if (!keepTurn && _state.LastTurnChange != Duration::min() && now - _state.LastTurnChange < Debounce) {
        // Too soon after the last change: the change comes when the half second is over.
        LogLine("WARNING: NextTurn called too quickly. Deferring it to the end of the half second.");
        StartStep(NextTurnKey, Debounce - (now - _state.LastTurnChange));
        return;
    }
    if (_state.TurnInProgress) {
        LogLine("WARNING: NextTurn called while another turn is in progress. Ignoring.");
        return;
    }
    _state.TurnInProgress = true;
    struct Clear {
        bool& Flag;
        ~Clear() { Flag = false; }
    } clear{_state.TurnInProgress};
    CancelTurnTransition();
    if (!keepTurn) {
        _match.Current().TurnState = BilliardTurnState::Done;
        _match.SelectedPocketIndex.reset();
        _match.SelectedBallIndexProMode.reset();
        _match.SelectedPocketIndexProMode.reset();
        _match.CurrentTurn = _match.Opponent();
    }
    _state.LastTurnChange = now;
    LogLine(fmt::format("It's player {} Turn. Misses: {}", _match.Current().Name, _match.Current().ConsecutiveMisses));
    switch (OpeningOf(_match, *_table)) {
        case TurnOpening::EndByScore: _state.TurnInProgress = false; return EndGamePoolPoints();
        case TurnOpening::ProModeSelection: _state.TurnInProgress = false; return StartProModeSelection();
        case TurnOpening::PocketSelection: _state.TurnInProgress = false; return StartPocketSelection();
        case TurnOpening::Shot: return StartTurn();
    }
}

void BilliardPlay::StartTurn() {
    BilliardClient& player = _match.Current();
    player.TurnState = BilliardTurnState::ReadyToStrike;
    ++_state.TurnNumber;
    _state.RobotPlacedCueBall = false;
    _state.StrikeResultProcessed = false;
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

server_action::TurnChange BilliardPlay::TurnChangeRecord(int timerTime) const {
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

bool CueBallInHandNow(const Match& match) {
    // Once the turn's strike is on, the flags of the last shot have made way for the turn's own.
    const BilliardTurnState state = match.Current().TurnState;
    if (state == BilliardTurnState::ReadyToStrike || state == BilliardTurnState::Struck) return match.TurnBallInHand;
    return match.Foul;
}

bool KitchenAfterBreakFoulNow(const Match& match) {
    const BilliardTurnState state = match.Current().TurnState;
    if (state == BilliardTurnState::ReadyToStrike || state == BilliardTurnState::Struck)
        return match.TurnKitchenOnly && match.Strikes > 0;
    return match.IsBreakFoul;
}

int SecondsLeft(const BilliardTurns::State& state) {
    const Match& match = state.Game;
    if (match.Current().TurnState == BilliardTurnState::Done || state.LastTurnChange == Duration::min())
        return match.TurnTime;
    const auto passed =
        std::chrono::duration_cast<std::chrono::seconds>(state.Time->Now() - state.LastTurnChange).count();
    return std::clamp(match.TurnTime - static_cast<int>(passed), 1, match.TurnTime);
}

server_action::TurnChange BilliardPlay::StandingTurnRecord() const {
    server_action::TurnChange change = TurnChangeRecord(SecondsLeft(_state));
    change.CanMoveCue = CueBallInHandNow(_match);
    change.IsBreakFoul = KitchenAfterBreakFoulNow(_match);
    return change;
}

void BilliardPlay::RestartTurnTimer() {
    if (_disposed) return;
    CancelAllTimers();
    const int player = _match.CurrentTurn;
    // A robot's turn has no timeout: its own steps carry it on.
    if (_match.Clients[player].IsRobot()) return;
    _state.TurnTimeout = BilliardTurns::Timeout::Shot;
    _state.TimedOut = player;
    StartStep(TurnKey, Seconds(_match.TurnTime + BilliardTurns::TurnTimerGraceSeconds));
}

void BilliardPlay::OnTurnTimeout(int player) {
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

void BilliardPlay::OnSelectionTimeout(int player, bool proMode) {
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

void BilliardPlay::DelayedTurnTransition(float seconds, bool first) {
    CancelTurnTransition();
    if (_disposed) return;
    _state.FirstTransition = first;
    StartStep(TransitionKey, Seconds(seconds));
}

// Every wait of the game but the replay, which belongs to its strike.
void BilliardPlay::CancelAllTimers() {
    for (const char* key : {TurnKey, TransitionKey, NextTurnKey, PaceKey, RobotKey}) CallOff(key);
}

void BilliardPlay::EndGame(int winnerIndex, GameEndReason reason) {
    if (_disposed) return;
    BroadcastToAll(BilliardServerAction::GameEnded, server_action::GameEnded{winnerIndex, reason, std::nullopt, false},
                   true);
    const std::string winner = _match.Clients[winnerIndex].Id;
    const std::string loser = _match.Clients[(winnerIndex + 1) % PlayerCount].Id;
    Ended();
    _end = MoveOutcome::Over({winner}, {loser}).WithoutViews();
}

void BilliardPlay::EndGamePoolPoints() {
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
    Ended();
    // A draw credits nobody.
    _end = draw ? MoveOutcome::Over().WithoutViews() : MoveOutcome::Over({winnerId}, {loserId}).WithoutViews();
}

// Nothing more happens: the strike in flight is forgotten.
void BilliardPlay::Ended() {
    _disposed = true;
    _state.StrikeRunning = false;
    _state.AwaitingDecision = false;
}

// ---- Strikes

void BilliardPlay::OnStrikeUpdate(int player, const client_action::StrikeUpdate& update) {
    if (player != _match.CurrentTurn || _match.Current().TurnState != BilliardTurnState::ReadyToStrike) return;
    if (!AimIsSound(update)) return;
    const Duration now = _state.Time->Now();
    while (!_state.Relayed.empty() && now - _state.Relayed.front() >= 1s) _state.Relayed.pop_front();
    if (_state.Relayed.size() >= RelaysPerSecond) return;
    _state.Relayed.push_back(now);
    const server_action::StrikeUpdate relay{update.CueAngle, update.CueBallPositionX, update.CueBallPositionY,
                                            update.HitPointX, update.HitPointY};
    const std::string text = ActionText(relay);
    for (const BilliardClient& client : _match.Clients)
        if (client.Index != player) Send(client.Index, BilliardServerAction::StrikeUpdate, text, false);
    SendToSpectators(BilliardServerAction::StrikeUpdate, text);
}

bool BilliardPlay::OnStrike(int player, const client_action::Strike& strike) {
    if (player != _match.CurrentTurn || _match.Current().TurnState != BilliardTurnState::ReadyToStrike) return false;
    std::optional<StrikeSetup> setup = SetupOf(_match, *_table, strike);
    if (!setup) return false;
    CancelAllTimers();
    _state.StrikeResultProcessed = false;
    BilliardClient& striker = _match.Current();
    striker.ConsecutiveMisses = 0;
    striker.TurnState = BilliardTurnState::Struck;
    LogLine("Player " + striker.Name + " has struck!");
    _state.Setup = std::move(*setup);
    _state.LastStrike = {.Balls = BallsOf(*_table),
                         .CueBallPosition = _state.Setup.CueBallPosition,
                         .StrikeAngle = _state.Setup.Angle.ToFloat(),
                         .StrikePower = _state.Setup.Power.ToFloat(),
                         .HitPointX = _state.Setup.HitPointX,
                         .HitPointY = _state.Setup.HitPointY};
    BroadcastToAll(BilliardServerAction::Strike, _state.LastStrike);
    _state.StrikeTime = _state.Time->Now();
    _state.AwaitingDecision = true;
    _state.ReplayDone = false;
    _state.StrikeRunning = true;
    ++_state.StrikeNumber;
    RunOff(ReplayRun);
    return true;
}

void BilliardPlay::AfterReplay(int steps, bool reachedCap, const std::optional<std::string>& failure) {
    if (failure) return AbandonShot(*failure);
    _state.ReplaySteps = steps;
    _state.ReplayDone = true;
    if (reachedCap) LogLine("SimulateStrike: Reached max frames. Stopping early.");
    DecideWhenPaced();
}

// The replay is done: decide at once when the striker has reported, else when his client should have finished.
void BilliardPlay::DecideWhenPaced() {
    const int steps = _state.ReplaySteps;
    const bool strikerReported = _match.Current().LastStrikeResult.has_value();
    const Duration due = _state.StrikeTime + CueAnimation + ClientStep * steps + ReportGrace;
    const Duration now = _state.Time->Now();
    if (strikerReported || now >= due) return Decide();
    StartStep(PaceKey, due - now);
}

void BilliardPlay::OnStrikeResult(int player, const client_action::StrikeResult& report) {
    if (_match.Current().TurnState != BilliardTurnState::Struck || _match.Clients[player].LastStrikeResult) return;
    if (_state.StrikeResultProcessed) {
        LogLine("OnStrikeResult: Strike already processed. Ignoring late result.");
        return;
    }
    if (!ReportIsWellFormed(report)) {
        LogLine(fmt::format("OnStrikeResult: report of player {} is malformed and counts as none.", player));
        return;
    }
    _match.Clients[player].LastStrikeResult = report;
    if (player == _match.CurrentTurn && _state.StrikeRunning && _state.ReplayDone) Decide();
}

void BilliardPlay::Decide() {
    if (_disposed || !_state.StrikeRunning || !_state.ReplayDone || _state.StrikeResultProcessed) return;
    _state.StrikeResultProcessed = true;
    _state.AwaitingDecision = false;
    CallOff(PaceKey);
    _match.Current().TurnState = BilliardTurnState::Done;
    _state.StrikeRunning = false;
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
void BilliardPlay::AbandonShot(const std::string& why) {
    Log::Error("Room({}) | The strike could not be decided ({}); it counts as a foul without contact.", RoomId, why);
    _state.StrikeRunning = false;
    _state.AwaitingDecision = false;
    _state.StrikeResultProcessed = true;
    _match.Current().TurnState = BilliardTurnState::Done;
    _table->CueBall->Entity.Velocity = {};
    BilliardPhysics::SetPocketed(*_table->CueBall, false);
    _table->CueBall->Entity.Position = _state.Setup.CueBallPosition;
    for (const BallPlacement& ball : _state.Setup.Balls) {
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
    DelayedTurnTransition(1.0f, false);
}

void BilliardPlay::RouteProcessPocketedBalls(const StrikeRecord& shot) {
    if (_match.PoolPoints) return ProcessPocketedBalls_PoolPoints(shot);
    ProcessPocketedBalls(shot);
}

void BilliardPlay::ProcessPocketedBalls(const StrikeRecord& shot) {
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

void BilliardPlay::ProcessPocketedBalls_PoolPoints(const StrikeRecord& shot) {
    CancelTurnTransition();
    CancelAllTimers();
    const Verdict verdict = JudgePoolPoints(_match, *_table, shot, _state.LastStrike.Balls);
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

void BilliardPlay::AfterShot(bool passTurn) {
    if (passTurn) {
        LogLine(fmt::format("Turn will change after delay (foul={})", _match.Foul));
        return DelayedTurnTransition(1.0f, false);
    }
    LogLine("Turn continues for player " + _match.Current().Name);
    NextTurn(true);
}

// ---- Calls

void BilliardPlay::StartPocketSelection() {
    _match.SelectedPocketIndex.reset();
    _match.PocketSelectionActive = true;
    ++_state.TurnNumber;
    BilliardClient& player = _match.Current();
    player.TurnState = BilliardTurnState::SelectingPocket;
    CancelAllTimers();
    BroadcastToAll(BilliardServerAction::EnablePocketSelection,
                   server_action::EnablePocketSelection{_match.CurrentTurn, _match.TurnTime,
                                                        _table->CueBall->Position(), _match.Foul},
                   true);
    const int index = player.Index;
    _state.TurnTimeout = BilliardTurns::Timeout::Pocket;
    _state.TimedOut = index;
    StartStep(TurnKey, Seconds(_match.TurnTime + BilliardTurns::TurnTimerGraceSeconds));
    if (player.IsRobot()) TriggerRobotCallAfter(index, 1, false);
}

void BilliardPlay::StartProModeSelection() {
    _match.SelectedBallIndexProMode.reset();
    _match.SelectedPocketIndexProMode.reset();
    _match.ProModeSelectionActive = true;
    ++_state.TurnNumber;
    BilliardClient& player = _match.Current();
    player.TurnState = BilliardTurnState::SelectingPocket;
    CancelAllTimers();
    BroadcastToAll(BilliardServerAction::EnableProModeSelection,
                   server_action::EnableProModeSelection{_match.CurrentTurn, _match.TurnTime,
                                                         _table->CueBall->Position(), _match.Foul},
                   true);
    const int index = player.Index;
    _state.TurnTimeout = BilliardTurns::Timeout::ProMode;
    _state.TimedOut = index;
    StartStep(TurnKey, Seconds(_match.TurnTime + BilliardTurns::TurnTimerGraceSeconds));
    if (player.IsRobot()) TriggerRobotCallAfter(index, 1, true);
}

void BilliardPlay::OnSelectPocket(int player, const client_action::SelectPocket& selection) {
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

void BilliardPlay::OnSubmitProModeSelection(int player, const client_action::SubmitProModeSelection& selection) {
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
void BilliardPlay::ClientCall(int player, BilliardServerAction action, const Record& record, bool cache) {
    Send(player, action, ActionText(record), cache);
}

template <class Record>
void BilliardPlay::BroadcastToAll(BilliardServerAction action, const Record& record, bool cache) {
    const std::string text = ActionText(record);
    for (const BilliardClient& client : _match.Clients) Send(client.Index, action, text, cache);
    SendToSpectators(action, text);
}

void BilliardPlay::Send(int player, BilliardServerAction action, std::string actionData, bool cache) {
    const BilliardClient& client = _match.Clients[player];
    if (client.IsRobot()) return;
    BilliardServerMessage message{.ClientId = client.Id,
                                  .RoomId = RoomId,
                                  .Action = action,
                                  .ActionData = std::move(actionData),
                                  .ClientIndex = player};
    for (const BilliardClient& each : _match.Clients) message.Clients.push_back({each.Index, each.Name});
    _told = true;
    _state.Table->TellAtTable(client.Id, Net_BilliardData{.ServerMessage = std::move(message)}, cache);
}

void BilliardPlay::SendToSpectators(BilliardServerAction action, const std::string& actionData) {
    _told = true;
    _state.Table->TellSpectators(
        [&] {
            BilliardServerMessage message{.ClientId = _match.Clients[0].Id,
                                          .RoomId = RoomId,
                                          .Action = action,
                                          .ActionData = actionData,
                                          .ClientIndex = -1,
                                          .IsSpectator = true};
            for (const BilliardClient& each : _match.Clients) message.Clients.push_back({each.Index, each.Name});
            return AnyRecord(Net_BilliardData{.ServerMessage = std::move(message)});
        },
        /*keep=*/false);
}

void BilliardPlay::SendBallsUpdate(std::optional<int> player) {
    const server_action::UpdateBalls update{CueBallOf(*_table), BallsOf(*_table)};
    if (player) return ClientCall(*player, BilliardServerAction::UpdateBalls, update);
    BroadcastToAll(BilliardServerAction::UpdateBalls, update);
}

void BilliardPlay::SendUpdateAvailableBalls() {
    BroadcastToAll(BilliardServerAction::UpdateAvailableBalls, server_action::UpdateAvailableBalls{GroupsOf(_match)},
                   true);
}

void BilliardPlay::BroadcastScores(std::optional<int> scorer, int delta) {
    BroadcastToAll(BilliardServerAction::UpdateScores,
                   server_action::UpdateScores{std::vector(_match.Scores.begin(), _match.Scores.end()), scorer, delta},
                   true);
}

void BilliardPlay::Notify(BilliardNotification notice) {
    BroadcastToAll(BilliardServerAction::ShowNotification, server_action::ShowNotification{notice});
}

server_action::FullStateSync FullState(const BilliardTurns::State& state) {
    const Match& match = state.Game;
    const BilliardPhysics& table = *state.Physics;
    server_action::FullStateSync full{.CurrentTurn = match.CurrentTurn,
                                      .ProMode = match.ProMode,
                                      .Strikes = match.Strikes,
                                      .Foul = match.Foul,
                                      .ClientsBallType = GroupsOf(match),
                                      .Balls = BallsOf(table),
                                      .CueBall = CueBallOf(table),
                                      .SelectedPocketIndex = match.SelectedPocketIndex,
                                      .SelectedBallIndexProMode = match.SelectedBallIndexProMode,
                                      .SelectedPocketIndexProMode = match.SelectedPocketIndexProMode,
                                      .PocketSelectionActive = match.PocketSelectionActive,
                                      .ProModeSelectionActive = match.ProModeSelectionActive,
                                      .TimerTime = SecondsLeft(state),
                                      .CanMoveCue = CueBallInHandNow(match),
                                      .IsBreaking = match.Strikes == 0,
                                      .IsBreakFoul = KitchenAfterBreakFoulNow(match),
                                      .PoolPoints = match.PoolPoints,
                                      .IsKitchenRestricted = match.PoolPoints && match.IsKitchenRestricted};
    if (match.PoolPoints) full.Scores = std::vector(match.Scores.begin(), match.Scores.end());
    return full;
}

AnyRecord SpectatorRecord(const BilliardTurns::State& state, const std::string& spectatorID) {
    if (!state.Physics) return {};
    BilliardServerMessage message{.ClientId = spectatorID,
                                  .RoomId = state.RoomId,
                                  .Action = BilliardServerAction::FullStateSync,
                                  .ActionData = ActionText(FullState(state)),
                                  .ClientIndex = -1,
                                  .IsSpectator = true};
    for (const BilliardClient& each : state.Game.Clients) message.Clients.push_back({each.Index, each.Name});
    return Net_BilliardData{.ServerMessage = std::move(message)};
}

void BilliardPlay::SendFullStateSyncToAllSpectators() {
    if (_disposed) return;
    _told = true;
    _state.Table->TellEachSpectator(
        [this](const std::string& spectator) { return SpectatorRecord(_state, spectator); });
}

}  // namespace pelmix::billiard
