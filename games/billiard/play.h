// One move, step or run's return played out over the state: what it tells the table on the way, and the outcome for
// the kit, with the steps started, called off and run off the queue in the order the play asked. Its parts:
// play_turns.cpp the start, the messages, the turns and the end, play_strikes.cpp the strikes and calls,
// play_robot.cpp the robots, play_sending.cpp what goes to the table.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "games/billiard/server.h"
#include "games/billiard/views.h"
#include "games/kit/server/table_play.h"

namespace pelmix::billiard {

// The rules' steps, each on its timer, and the runs that go off the room's queue.
inline constexpr char TurnKey[] = "turn", TransitionKey[] = "transition", NextTurnKey[] = "next-turn",
                      PaceKey[] = "pace", RobotKey[] = "robot";
inline constexpr char ReplayRun[] = "replay", ShotRun[] = "shot", CallRun[] = "call";

inline Duration Seconds(float seconds) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<float>(seconds));
}

class BilliardPlay {
public:
    using State = BilliardTurns::State;

    BilliardPlay(State& state, Random& chance);

    MoveOutcome Outcome() && { return std::move(_play).Outcome(); }

    // Messages from a player's connection.
    void OnClientMessage(int player, const BilliardClientMessage& message);
    void Initialize();
    void NextTurn(bool keepTurn);
    void OnTimeout(int player, Timeout timeout);
    void Decide();
    void AfterReplay(const Replayed& replayed);
    void SendFullStateSyncToAllSpectators();
    // The robot's next step on its timer, and what its thought came back with.
    void RobotStepDue();
    void ShotThought(int robot, const std::optional<AIDecision>& decision, const std::string& failure);
    void CallThought(int robot, bool proMode, std::optional<ProModeSelection> choice, const std::string& failure);
    std::optional<int> PlayerOf(const std::string& userId) const;

private:
    // Turns and timers.
    void StartTurn();
    void RestartTurnTimer();
    void CancelAllTimers();
    void CancelTurnTransition() { CallOff(TransitionKey); }
    void DelayedTurnTransition(float seconds, bool first);
    void EndGame(int winnerIndex, GameEndReason reason);
    void EndGamePoolPoints();
    void Ended();

    // Strikes.
    void OnStrikeUpdate(int player, const client_action::StrikeUpdate& update);
    bool OnStrike(int player, const client_action::Strike& strike);
    void OnStrikeResult(int player, const client_action::StrikeResult& report);
    void OnRequestInitialize(int player);
    void SendInitialize(int player);
    void DecideWhenPaced();
    void AbandonShot(const std::string& why);
    void ProcessPocketedBalls(const StrikeRecord& shot);
    void ProcessPocketedBalls_PoolPoints(const StrikeRecord& shot);
    void AfterShot(bool passTurn);

    // Calls: of the eight ball's pocket, or in pro mode of a ball and a pocket.
    void StartCall(bool proMode);
    void OnSelectPocket(int player, const client_action::SelectPocket& selection);
    void OnSubmitProModeSelection(int player, const client_action::SubmitProModeSelection& selection);

    // Robots: each thinks over a copy of the table away from the room's queue, and plays what it decided by its own
    // steps beside the turn's.
    void TriggerAdvancedAI(int robot, bool canMoveCue, bool kitchenOnly);
    void PlayDecision(int robot, const AIDecision& decision);
    void PlayAimStep(int robot, std::shared_ptr<const AIDecision> decision, std::size_t step);
    void RobotStrike(int robot, const client_action::Strike& strike);
    bool RobotOnTurn(int robot, BilliardTurnState state) const;
    void TriggerRobotStrikeAfter(int robot, float delaySeconds);
    void TriggerRobotCallAfter(int robot, float delaySeconds, bool proMode);
    void ThinkOfCall(int robot, bool proMode);
    void RobotAfter(Duration wait, BilliardTurns::RobotStep step);

    // Sending.
    template <class Record>
    void ClientCall(int player, BilliardServerAction action, const Record& record, bool cache = false) {
        Send(player, action, ActionText(record), cache);
    }
    template <class Record>
    void BroadcastToAll(BilliardServerAction action, const Record& record, bool cache = false) {
        const std::string text = ActionText(record);
        for (const BilliardClient& client : _match.Clients) Send(client.Index, action, text, cache);
        SendToSpectators(action, text);
    }
    void Send(int player, BilliardServerAction action, std::string actionData, bool cache);
    void SendToSpectators(BilliardServerAction action, const std::string& actionData);
    void SendCall(bool proMode, int seconds, std::optional<int> player = std::nullopt);
    void SendBallsUpdate(std::optional<int> player = std::nullopt);
    void SendUpdateAvailableBalls();
    void BroadcastScores(std::optional<int> scorer, int delta);
    void Notify(BilliardNotification notice);
    void LogLine(const std::string& text) const;

    // The steps of the play, in order.
    void StartStep(const char* key, Duration after) { _play.After(after, key); }
    void CallOff(const char* key) { _play.CallOff(key); }
    void RunOff(const char* key) { _play.RunOff(key); }

    State& _state;
    Random& _chance;
    const std::string& RoomId;
    Match& _match;
    std::unique_ptr<BilliardPhysics>& _table;
    std::unique_ptr<StrikeRecorder>& _recorder;
    TablePlay _play;
};

}  // namespace pelmix::billiard
