// The match clock: the server's pre-match countdown (120 and "rCd" each second, which clients count on between),
// the round's time from "rTr", the round's end and the after-match count, and the time left that a late joiner or
// a returning player takes from the server.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "shooter/core/properties.h"
#include "shooter/engine/world.h"
#include "shooter/match/match_driver.h"
#include "shooter/net/property_table.h"
#include "shooter/runtime/net_hooks.h"

namespace pelmix::shooter {

class zv_LiteNetRuntime;
class zv_RealtimeNetwork;

// How many of the room's players are people, the dedicated server's own entry left out, and how many of them have
// confirmed their operator ("OpReady").
struct OperatorReadiness {
    int Humans = 0;
    int Ready = 0;
    bool AllReady() const { return Ready >= Humans; }
    // "humans=2 ready=1".
    std::string Summary() const;
};
OperatorReadiness SummarizeOperatorReady(const zv_RealtimeNetwork* network, const zv_LiteNetRuntime* runtime);

enum class RoomTimeState { None = 0, Started = 1, Countdown = 2, Waiting = 3, StartedAfterCountdown = 4 };

// The states' names, as the logs write them.
std::string_view TimeStateName(RoomTimeState state);
std::string_view MatchStateName(MatchState state);

struct NewRoundOptions {
    bool KeepData = false, RespawnPlayer = false, SuppressBotRespawn = false, SkipCountdown = false,
         KeepOperatorSelection = false;
};

// The countdown's and the round-finish screen's state, which a client's HUD shows; the server has no screens.
struct zv_MatchScreens {
    // The count shown, 0 when the countdown is hidden.
    int Countdown = 0;
    bool RoundFinishShown = false;
    std::string RoundFinishHeader;
    std::string RoundFinishWinner;
    int RoundFinishCount = 0;
    bool MatchFinishShown = false;
};

class zv_MatchTimeManager {
public:
    // The remaining time never ends a round this soon after the scene loaded.
    static constexpr double SceneSettleSeconds = 7;
    // A client asks the room's countdown this often while it counts.
    static constexpr double CountdownPollSeconds = 0.25;
    // The server tells everybody the round's time left this often.
    static constexpr double RemainingBroadcastSeconds = 5;
    // Before its countdown the server waits for every player's operator, at most this long.
    static constexpr double OperatorWaitSeconds = 15;

    explicit zv_MatchTimeManager(World& world);

    RoomTimeState TimeState = RoomTimeState::None;
    int RoundDuration = 0;
    float CurrentTime = 0;
    bool IsInitialized = false;
    bool IsPaused = false;
    bool isThisActive = true;
    int finalCountDown = 10;
    std::function<void(RoundFinishCause)> finishRoundCallback;
    zv_MatchScreens Screens;

    static bool HaveTimeStarted(const zv_MatchTimeManager* clock) {
        return clock && clock->TimeState == RoomTimeState::Started;
    }
    bool CountdownCompleted() const { return _countdownCompleted; }
    bool CountdownRunning() const { return _authorityCountdownRunning; }
    // The server holds its countdown for the players' operators.
    bool AwaitingOperators() const { return _operatorWaitSince.has_value(); }
    bool IsTimeUp() const { return _timeIsUp; }

    // Once the scene and its room settings exist: the server starts, a client follows the room.
    void Begin();
    void Init();
    void InitAfterWaiting();
    void InitAfterCountdown();
    void CompleteMatchCountdown();
    void SetTimeState(RoomTimeState state, bool sync);
    void GetTime(bool resetReference);
    void RestartTime();
    void SetFinishRoundHandler(std::function<void(RoundFinishCause)> handler) {
        finishRoundCallback = std::move(handler);
    }
    void Pause(bool doPause) { IsPaused = doPause; }
    void SetActive(bool active) { isThisActive = active; }
    void FinishRound(RoundFinishCause cause);
    // The server ends the match for those who stayed when the other side walked out: the team `Side`, or, in a mode
    // without teams, the one `Player` left. Its end (228) names them, and every screen shows them as the winners.
    struct WalkOutWinner {
        Team Side = Team::None;
        std::string Player;
    };
    void FinishWalkedOut(WalkOutWinner winner);
    const std::optional<WalkOutWinner>& WalkedOut() const { return _walkedOut; }
    void FinishGame();
    void StartNewRound(NewRoundOptions options);
    // Event 210: a start (`wait`) and, from the server, the round's time left ("remaining").
    void ApplyLiteNetStartTime(const PropertyTable& table);
    void ApplyReconnectMatchTime(float remaining);
    void TryStartCountdownAfterTeamJoin();
    // Event 120 and the room's "rCd".
    void OnLiteNetCountdownEvent(const PropertyTable& table);
    void OnRoomPropertiesUpdate(const PropertyTable& changed);
    // Event 228 on a client: the server ended the match.
    void OnMatchEndEvent(const PropertyTable& table);
    // The time left as the server counts it, while a round runs.
    std::optional<float> Remaining() const;
    void OnUpdate();

private:
    bool TryStartMatchCountdown();
    void StartLiteNetAuthorityCountdown();
    void BeginAuthorityCountdown();
    OperatorReadiness Readiness() const;
    void AwaitOperators();
    void BroadcastCountdown(int value);
    // The count on the screen, each number heard once.
    void ShowCount(int count);
    void ApplyLiteNetCountdownTick(int count, bool fromNetworkEvent);
    void RemoteInit();
    void UpdateTime();
    void ClientCountdownWork();
    void TrySpawnLocalPlayerAfterMatchStart();
    void FinishTick();
    void TakeWalkOut(WalkOutWinner winner);
    bool IsAuthority() const;
    double Now() const;
    double EngineTime() const;
    const PropertyTable* Room() const;
    int ReadRoundDuration() const;

    World& _world;
    double _serverTimeReference = 0;
    double _sceneLoadedAt = 0;
    bool _timeIsUp = false;
    int _authorityCountdownRemaining = 0;
    bool _authorityCountdownRunning = false;
    bool _countdownCompleted = false;
    double _authorityNextTickAt = 0;
    // When the server began to wait for the operators, while it waits.
    std::optional<double> _operatorWaitSince;
    double _clientPollAt = 0;
    int _lastDisplayedCountdown = -1;
    int _clientCountdownMirror = -1;
    double _clientMirrorNextAt = 0;
    double _nextRemainingBroadcastAt = 0;
    zv_MatchDriver::CallId _finishTick = 0;
    // A time left that came before the round started here, and when it came.
    std::optional<float> _pendingRemaining;
    double _pendingRemainingAt = 0;
    std::optional<WalkOutWinner> _walkedOut;
};

}  // namespace pelmix::shooter
