// Hosts a game of billiard in a room: deals the turns with their timers, replays every strike on the server's own
// table and takes that replay as the outcome, applies the rules of the room's variant, plays for robots and ends
// the game. The clients' reports only pace the decision.
#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "games/billiard/robot/billiard_ai.h"
#include "games/billiard/rules.h"
#include "games/kit/server/game_base.h"
#include "platform/async/task.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::billiard {

GameServerEntry ServerEntry();

class BilliardServerManager final : public GameBase {
public:
    static constexpr float TurnTimerGraceSeconds = 2.0f;
    // How long a robot may think about one decision, on the room's clock.
    static constexpr Duration RobotThinkingTime = std::chrono::seconds(2);

    BilliardServerManager();
    ~BilliardServerManager() override;

    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void DisposeGame() override;
    // A full state addressed to that spectator.
    AnyRecord GetDataForSpectator(const std::string& spectatorID) override;
    AnyRecord GetCurrentGameData() override { return SpectatorView(); }

    // For tests and the harness.
    const Match& State() const { return _match; }
    const BilliardPhysics& Table() const { return *_table; }
    bool IsDisposed() const { return _disposed; }
    bool StrikeInFlight() const { return _strikeRunning || _awaitingDecision; }

private:
    void Start() override;
    AnyRecord SpectatorView() override { return GetDataForSpectator(""); }

    // Messages from a player's connection.
    void OnClientMessage(int player, const BilliardClientMessage& message);
    void OnRequestInitialize(int player);

    // Turns and timers.
    void Initialize();
    void NextTurn(bool keepTurn);
    void StartTurn();
    void RestartTurnTimer();
    void OnTurnTimeout(int player);
    void OnSelectionTimeout(int player, bool proMode);
    void CancelTurnTransition();
    void CancelAllTimers();
    void DelayedTurnTransition(float seconds, std::function<void()> action);
    void EndGame(int winnerIndex, GameEndReason reason);
    void EndGamePoolPoints();

    // Strikes.
    void OnStrikeUpdate(int player, const client_action::StrikeUpdate& update);
    bool OnStrike(int player, const client_action::Strike& strike);
    void OnStrikeResult(int player, const client_action::StrikeResult& report);
    Task<> ReplayOffQueue(int strikeNumber);
    void DecideWhenPaced();
    void Decide();
    void AbandonShot(const std::string& why);
    void RouteProcessPocketedBalls(const StrikeRecord& shot);
    void ProcessPocketedBalls(const StrikeRecord& shot);
    void ProcessPocketedBalls_PoolPoints(const StrikeRecord& shot);
    void AfterShot(bool passTurn);

    // Calls.
    void StartPocketSelection();
    void StartProModeSelection();
    void OnSelectPocket(int player, const client_action::SelectPocket& selection);
    void OnSubmitProModeSelection(int player, const client_action::SubmitProModeSelection& selection);

    // Robots. A robot thinks over a copy of the table away from the room's queue, and what it decides is dropped
    // when its turn has passed meanwhile.
    void TriggerAdvancedAI(int robot, bool canMoveCue, bool kitchenOnly);
    Task<> ThinkOfShot(int robot, int turn, std::shared_ptr<const BilliardPhysics> table, BilliardAI::Inputs inputs,
                       uint64_t seed);
    void PlayDecision(int robot, int turn, const AIDecision& decision);
    void PlayAimStep(int robot, int turn, std::shared_ptr<const AIDecision> decision, std::size_t step);
    void RobotStrike(int robot, const client_action::Strike& strike);
    bool RobotOnTurn(int robot, int turn, BilliardTurnState state) const;
    void TriggerRobotStrikeAfter(int robot, float delaySeconds);
    void TriggerRobotPocketSelectionAfter(int robot, float delaySeconds);
    void TriggerRobotProModeSelectionAfter(int robot, float delaySeconds);
    Task<> ThinkOfCall(int robot, int turn, bool proMode, std::shared_ptr<const BilliardPhysics> table,
                       BilliardAI::Inputs inputs, uint64_t seed);
    BilliardAI::Inputs RobotInputs(int robot) const;

    // Sending.
    template <class Record>
    void ClientCall(int player, BilliardServerAction action, const Record& record, bool cache = false);
    template <class Record>
    void BroadcastToAll(BilliardServerAction action, const Record& record, bool cache = false);
    void Send(int player, BilliardServerAction action, std::string actionData, bool cache);
    void SendToSpectators(BilliardServerAction action, const std::string& actionData);
    void SendBallsUpdate(std::optional<int> player = std::nullopt);
    void SendUpdateAvailableBalls();
    void BroadcastScores(std::optional<int> scorer, int delta);
    void Notify(BilliardNotification notice);
    server_action::TurnChange TurnChangeRecord(int timerTime) const;
    // The turn as it stands, for a phone that comes to it late: the cue ball in hand and the kitchen that the turn
    // began with, and the seconds that are left of it.
    server_action::TurnChange StandingTurnRecord() const;
    bool CueBallInHandNow() const;
    bool KitchenAfterBreakFoulNow() const;
    int SecondsLeft() const;
    server_action::FullStateSync FullState() const;
    void SendFullStateSyncToSpectator(const std::string& spectatorId);
    void SendFullStateSyncToAllSpectators();
    std::optional<int> PlayerOf(const std::string& userId) const;
    void LogLine(const std::string& text) const;

    std::string RoomId;
    bool _disposed = false;
    Match _match;
    std::unique_ptr<BilliardPhysics> _table;
    std::unique_ptr<StrikeRecorder> _recorder;

    Duration _lastTurnChangeTime = Duration::min();
    bool _turnInProgress = false;
    // The strike in flight: its number, so that a replay that comes back late can tell whether it is still the
    // current one, the steps of the server's replay and its setup.
    bool _strikeRunning = false;
    int _strikeNumber = 0;
    int _replaySteps = 0;
    StrikeSetup _setup;
    server_action::Strike _lastStrike;
    Duration _strikeTime{};
    bool _awaitingDecision = false;
    bool _replayDone = false;
    bool _strikeResultProcessed = false;
    // Counts the turns and calls, so that a robot's late answer can tell that its own has passed.
    int _turnNumber = 0;
    // A robot puts the cue ball down once a turn, and strikes from where it stands then.
    bool _robotPlacedCueBall = false;
    Vector2 _robotCueSpot;
    // When aim updates were last relayed, to hold them to 15 a second.
    std::deque<Duration> _relayed;
};

}  // namespace pelmix::billiard
