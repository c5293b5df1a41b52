/*
 * Runs a match's time on server and client: the wait for operators, the countdown, the round clock
 * and the finish. The authority drives it from OnUpdate and publishes each step as an event, a
 * room property or both; clients follow these and bridge gaps with their own count. Both sides
 * meet in InitAfterCountdown, which sets the time reference, marks the match started and spawns
 * the local player. FinishRound closes the round, and FinishTick counts down to FinishGame, which
 * ends the match or starts a new round. The flags _countdownCompleted, IsInitialized and _timeIsUp
 * keep these steps from running twice, so a new round must reset them.
 */
#include "shooter/match/match_clock.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "shooter/core/audio.h"
#include "shooter/core/event_hub.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_texts.h"
#include "shooter/core/hud_bases.h"
#include "shooter/match/game_manager.h"
#include "shooter/match/match_context.h"
#include "shooter/match/match_rules.h"
#include "shooter/match/room_settings.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/net/realtime_network.h"
#include "shooter/runtime/runtime.h"

namespace pelmix::shooter {
namespace {

// Room properties written by the authority beside its events, so that a client who joins late or
// misses an event can still read the count and the state.
constexpr std::string_view CountdownKey = "rCd";
constexpr std::string_view TimeStateKey = "rTs";

}  // namespace

std::string_view TimeStateName(RoomTimeState state) {
    switch (state) {
        case RoomTimeState::None: return "None";
        case RoomTimeState::Started: return "Started";
        case RoomTimeState::Countdown: return "Countdown";
        case RoomTimeState::Waiting: return "Waiting";
        case RoomTimeState::StartedAfterCountdown: return "StartedAfterCountdown";
    }
    return "None";
}

std::string_view MatchStateName(MatchState state) {
    switch (state) {
        case MatchState::Starting: return "Starting";
        case MatchState::Playing: return "Playing";
        case MatchState::Waiting: return "Waiting";
        case MatchState::Finishing: return "Finishing";
    }
    return "Starting";
}

std::string OperatorReadiness::Summary() const {
    return fmt::format("humans={} ready={}", Humans, Ready);
}

OperatorReadiness SummarizeOperatorReady(const zv_RealtimeNetwork* network, const zv_LiteNetRuntime* runtime) {
    OperatorReadiness readiness;
    if (!network) return readiness;
    for (const PlayerPtr& player : network->PlayerList()) {
        // The dedicated server's own simulation player is no human and would never be a meaningful
        // entry in the count; without a runtime no player is left out on that ground.
        if (!player || (runtime && runtime->IsDedicatedSimulationPlayer(player))) continue;
        ++readiness.Humans;
        if (player->CustomProperties && player->CustomProperties->ReadTrue(Keys::OperatorReadyKey)) ++readiness.Ready;
    }
    return readiness;
}

zv_MatchTimeManager::zv_MatchTimeManager(World& world) : _world(world) {
    finalCountDown = GameDataOf(world).afterMatchCountdown;
    _sceneLoadedAt = world.Time().Time;
}

bool zv_MatchTimeManager::IsAuthority() const {
    return MatchContextOf(_world).IsAuthority();
}

// Round time is measured on the network's clock when there is one, so server and client references
// are comparable. Tick and poll schedules use EngineTime instead; values of the two clocks must
// not be mixed.
double zv_MatchTimeManager::Now() const {
    const auto& context = MatchContextOf(_world);
    return context.HasNetwork() ? context.Network().Time() : _world.Time().RealTime;
}

double zv_MatchTimeManager::EngineTime() const {
    return _world.Time().Time;
}

const PropertyTable* zv_MatchTimeManager::Room() const {
    return MatchContextOf(_world).RoomProperties();
}

int zv_MatchTimeManager::ReadRoundDuration() const {
    const auto& room = _world.Service<zv_RoomSettings>();
    return ResolveRoundDuration(Room(), zv_Extensions::GetModeInfo(GameDataOf(_world), room.CurrentGameMode()));
}

void zv_MatchTimeManager::Begin() {
    _sceneLoadedAt = EngineTime();
    if (IsAuthority()) return Init();
    RemoteInit();
}

// The server's start.

void zv_MatchTimeManager::Init() {
    auto& manager = _world.Service<zv_GameManager>();
    // While the match waits for players nothing starts here; InitAfterWaiting is the entry for
    // that case.
    if (manager.GameMatchState == MatchState::Waiting) return;
    if (GameDataOf(_world).useCountDownOnStart) {
        // False means that the countdown is already done or the match has started, so the round
        // clock is set going at once.
        if (TryStartMatchCountdown()) return;
        return GetTime(true);
    }
    SetTimeState(RoomTimeState::Started, true);
    GetTime(true);
}

void zv_MatchTimeManager::InitAfterWaiting() {
    if (GameDataOf(_world).useCountDownOnStart && TryStartMatchCountdown()) return;
    InitAfterCountdown();
}

bool zv_MatchTimeManager::TryStartMatchCountdown() {
    // Returns true when a countdown applies, even on a client that starts none itself. The caller
    // must then leave the start of the round to the countdown.
    if (_countdownCompleted || TimeState == RoomTimeState::Started) return false;
    if (IsAuthority()) {
        StartLiteNetAuthorityCountdown();
    } else {
        Log::Info("[Match] Countdown authority is on the server.");
    }
    return true;
}

OperatorReadiness zv_MatchTimeManager::Readiness() const {
    const auto& context = MatchContextOf(_world);
    if (!context.HasNetwork()) return {};
    return SummarizeOperatorReady(&context.Network(), &zv_LiteNetRuntime::Of(_world));
}

void zv_MatchTimeManager::StartLiteNetAuthorityCountdown() {
    // Either a running countdown or a wait for operators blocks a second start, so repeated calls,
    // such as one per team join, do no harm to the count.
    if (_authorityCountdownRunning || _operatorWaitSince) return;
    if (const OperatorReadiness readiness = Readiness(); !readiness.AllReady()) {
        // Setting this time is what makes AwaitOperators act on the following updates; it starts
        // the countdown later.
        _operatorWaitSince = EngineTime();
        _world.Service<zv_GameManager>().SetGameState(MatchState::Starting);
        Log::Info("[Match] Waiting for the operators ({}).", readiness.Summary());
        return;
    }
    BeginAuthorityCountdown();
}

// While the server waits: everybody's operator, or the time's end, starts the countdown. A player who left is no
// longer in the list, so he holds nobody.
void zv_MatchTimeManager::AwaitOperators() {
    if (!_operatorWaitSince) return;
    const OperatorReadiness readiness = Readiness();
    const double waited = EngineTime() - *_operatorWaitSince;
    if (!readiness.AllReady() && waited < OperatorWaitSeconds) return;
    // Cleared before the countdown begins, so the next update does not start it again.
    _operatorWaitSince.reset();
    Log::Info("[Match] Operators {} after {:.1f}s ({}).", readiness.AllReady() ? "ready" : "not all ready", waited,
              readiness.Summary());
    BeginAuthorityCountdown();
}

void zv_MatchTimeManager::BeginAuthorityCountdown() {
    _authorityCountdownRunning = true;
    // The first number goes out at once and each later one a second after the last. With
    // CountDownTime 5 the peers get 5 now, then 4, 3, 2, 1 and 0, and the match starts with the 0,
    // five seconds after the beginning.
    _authorityCountdownRemaining = GameDataOf(_world).CountDownTime;
    _lastDisplayedCountdown = -1;
    SetTimeState(RoomTimeState::Countdown, true);
    _world.Service<zv_GameManager>().SetGameState(MatchState::Starting);
    BroadcastCountdown(_authorityCountdownRemaining);
    Log::Info("[Match] Authority countdown started ({}s).", _authorityCountdownRemaining);
    _authorityNextTickAt = EngineTime() + 1;
}

void zv_MatchTimeManager::BroadcastCountdown(int value) {
    auto& context = MatchContextOf(_world);
    Log::Info("[Match] Countdown {}", value);
    // A listen host's own player sees and hears the count as the others do.
    if (!_world.IsServer() && value > 0) ShowCount(value);
    PropertyTable table;
    table.Set("c", value);
    context.Send(EventCode::CountdownEvent, table);
    // The same number is kept in the room, where RemoteInit and the poll in ClientCountdownWork
    // find it when the event did not arrive.
    PropertyTable room;
    room.Set(std::string(CountdownKey), value);
    context.SetRoomProperties(room);
}

void zv_MatchTimeManager::CompleteMatchCountdown() {
    // Several paths can end the countdown: the authority's last tick, a count of 0, the room's
    // state or the match state. The first one through sets the flag and the others return here.
    if (_countdownCompleted || TimeState == RoomTimeState::Started) return;
    _authorityCountdownRunning = false;
    _countdownCompleted = true;
    Screens.Countdown = 0;
    Log::Info("[Match] Countdown complete -> TimeState will become Started. Master={}", IsAuthority());
    InitAfterCountdown();
}

void zv_MatchTimeManager::InitAfterCountdown() {
    Screens.Countdown = 0;
    const PropertyTable* room = Room();
    RoundDuration = ReadRoundDuration();
    // RoundDuration already holds the resolved value at this point; the authority writes it back
    // to the room so that the peers read the same length.
    if (IsShortRoundDuration(room)) {
        Log::Warning("[Match] Invalid/short round duration, using default {}s.", RoundDuration);
        if (IsAuthority() && room) {
            PropertyTable fix;
            fix.Set(std::string(Keys::TimeRoomKey), RoundDuration);
            MatchContextOf(_world).SetRoomProperties(fix);
        }
    }
    _serverTimeReference = Now();
    // A remaining time that came before the start is used here once, less the time passed since it
    // came. With a round of 300 seconds, 290 received and 4 seconds gone, 286 are left and the
    // reference is set 14 seconds back.
    if (_pendingRemaining) {
        const double left = *std::exchange(_pendingRemaining, std::nullopt) - (Now() - _pendingRemainingAt);
        _serverTimeReference = Now() - (RoundDuration - std::clamp(left, 0.0, static_cast<double>(RoundDuration)));
    }
    auto& manager = _world.Service<zv_GameManager>();
    // The authority publishes the reference, the state and the match state. A client sets its own
    // copies without sending, and skips the match state if it is already Playing.
    if (IsAuthority()) {
        PropertyTable time;
        time.Set(std::string(Keys::RoomTime), static_cast<float>(_serverTimeReference));
        MatchContextOf(_world).SetRoomProperties(time);
        SetTimeState(RoomTimeState::Started, true);
        manager.SetGameState(MatchState::Playing);
        _nextRemainingBroadcastAt = EngineTime() + RemainingBroadcastSeconds;
    } else {
        SetTimeState(RoomTimeState::Started, false);
        if (manager.GameMatchState != MatchState::Playing) manager.ApplyLiteNetMatchState(MatchState::Playing);
    }
    CurrentTime = static_cast<float>(RoundDuration - (Now() - _serverTimeReference));
    IsInitialized = true;
    IsPaused = false;
    Log::Info("[Match] Match started. TimeState={} Playing={} Initialized={}", TimeStateName(TimeState),
              MatchStateName(manager.GameMatchState), IsInitialized ? "True" : "False");
    // Spawning comes last, when the time state, the match state and the clock are all set for
    // play.
    TrySpawnLocalPlayerAfterMatchStart();
    if (const auto& flow = _world.Service<zv_ParkedSpawnPort>(); flow.AfterMatchStart) flow.AfterMatchStart();
}

void zv_MatchTimeManager::TrySpawnLocalPlayerAfterMatchStart() {
    auto& context = MatchContextOf(_world);
    if (context.IsDedicatedServer() || _world.IsServer()) return;
    auto& manager = _world.Service<zv_GameManager>();
    // A body that exists already is kept, and a player who still has to pick his team is left out
    // until he does.
    if (manager.LocalPlayer || manager.AwaitingTeamChoice) return;
    // A spawn held back during the countdown goes first, as it carries its own team; the lookup
    // below serves players without one.
    if (manager.TrySpawnPendingPlayer()) return;
    Team team = manager.LocalTeam();
    if (team == Team::None) team = _world.Service<zv_RoomSettings>().EnsureWaitingRoomTeam();
    if (team == Team::None) {
        Log::Info("[Match] InitAfterCountdown skipped: no team assigned");
        return;
    }
    if (const auto& flow = _world.Service<zv_ParkedSpawnPort>(); flow.ApplyPending) flow.ApplyPending(team);
    Log::Info("[Match] InitAfterCountdown spawn requested team={}", TeamName(team));
    manager.SpawnPlayer(team);
}

void zv_MatchTimeManager::SetTimeState(RoomTimeState state, bool sync) {
    // The room is written only when the caller asks for it and this side is the authority.
    if (sync && IsAuthority()) {
        PropertyTable table;
        table.Set(std::string(TimeStateKey), static_cast<int32_t>(state));
        MatchContextOf(_world).SetRoomProperties(table);
    }
    // Match-start listeners are called on the change into Started, not on a repeat. TimeState is
    // set before the call, so a listener sees the new state. Code that assigns TimeState directly
    // skips this event.
    const bool started = state == RoomTimeState::Started && TimeState != RoomTimeState::Started;
    TimeState = state;
    if (started) _world.Service<zv_EventHandler>().CallOnMatchStart();
}

// A client's start.

void zv_MatchTimeManager::RemoteInit() {
    const PropertyTable* room = Room();
    // The match may have been started here already, for instance by ApplyReconnectMatchTime. An
    // initialized clock is then left alone, as a new start would throw away its remaining time.
    if (TimeState == RoomTimeState::Started || _countdownCompleted) {
        _countdownCompleted = true;
        if (!IsInitialized) InitAfterCountdown();
        return;
    }
    // Without a room or the property this is -1, which matches no state, and the game data's
    // countdown setting decides.
    const int32_t roomState = room ? room->ReadInt32(TimeStateKey, -1) : -1;
    if (roomState == static_cast<int32_t>(RoomTimeState::Started)) {
        Log::Info("[Match] RemoteInit: match already started (room TimeState).");
        _countdownCompleted = true;
        return InitAfterCountdown();
    }
    if (roomState == static_cast<int32_t>(RoomTimeState::Countdown) || GameDataOf(_world).useCountDownOnStart) {
        SetTimeState(RoomTimeState::Countdown, false);
        // A missing count reads as -1 and is ignored, so the client just waits. A count of 0
        // completes the countdown right here.
        if (room) ApplyLiteNetCountdownTick(room->ReadInt32(CountdownKey, -1), false);
        Log::Info("[Match] Waiting for countdown before match start.");
        return;
    }
    _countdownCompleted = true;
    InitAfterCountdown();
}

void zv_MatchTimeManager::OnLiteNetCountdownEvent(const PropertyTable& table) {
    // Only the server counts down: a relayed copy is a client's.
    if (IsAuthority() || table.Has(SenderActorKey) || !table.Has("c")) return;
    ApplyLiteNetCountdownTick(table.ReadInt32("c", 0), true);
}

void zv_MatchTimeManager::ShowCount(int count) {
    // The same number can come from the event, the room and the local mirror; it is shown and
    // played once.
    if (count == _lastDisplayedCountdown) return;
    _lastDisplayedCountdown = count;
    Screens.Countdown = count;
    if (auto* audio = _world.IsServer() ? nullptr : zv_AudioController::Instance(_world)) audio->PlayClip("countdown");
}

void zv_MatchTimeManager::ApplyLiteNetCountdownTick(int count, bool fromNetworkEvent) {
    if (_countdownCompleted || count < 0) return;
    if (TimeState == RoomTimeState::Started) return CompleteMatchCountdown();
    if (count > 0) {
        // Each count restarts the local mirror with a second to run. If the next one does not
        // come, ClientCountdownWork goes on from here: after a 3 it shows 2, 1 and then completes
        // at 0. This is set before the check for a repeat, so a repeated count also postpones the
        // mirror's next step.
        _clientCountdownMirror = count;
        _clientMirrorNextAt = EngineTime() + 1;
        if (count == _lastDisplayedCountdown) return;
        TimeState = RoomTimeState::Countdown;
        ShowCount(count);
        if (fromNetworkEvent) Log::Info("[Match] Countdown sync: {}", count);
        return;
    }
    _lastDisplayedCountdown = count;
    // Switches the mirror off, so it cannot count on below zero.
    _clientCountdownMirror = -1;
    Screens.Countdown = 0;
    CompleteMatchCountdown();
}

void zv_MatchTimeManager::ClientCountdownWork() {
    if (IsAuthority() || _countdownCompleted || TimeState != RoomTimeState::Countdown) return;
    auto& manager = _world.Service<zv_GameManager>();
    // A match state that is already past the countdown ends it, even if the last counts were lost.
    if (manager.GameMatchState == MatchState::Playing || manager.GameMatchState == MatchState::Finishing) {
        return CompleteMatchCountdown();
    }
    const double now = EngineTime();
    if (now >= _clientPollAt) {
        _clientPollAt = now + CountdownPollSeconds;
        if (const PropertyTable* room = Room(); room && room->Has(CountdownKey)) {
            const int32_t count = room->ReadInt32(CountdownKey, -1);
            // The room's count catches up only downward: a stale property never winds the display back.
            if (count >= 0 && (_lastDisplayedCountdown < 0 || count < _lastDisplayedCountdown)) {
                ApplyLiteNetCountdownTick(count, false);
            }
        }
    }
    // A count taken from the room just above has moved _clientMirrorNextAt a second on, so one
    // update does not step down twice.
    if (_clientCountdownMirror >= 1 && now >= _clientMirrorNextAt) {
        _clientMirrorNextAt = now + 1;
        ApplyLiteNetCountdownTick(--_clientCountdownMirror, false);
    }
}

void zv_MatchTimeManager::OnRoomPropertiesUpdate(const PropertyTable& changed) {
    if (IsAuthority()) return;
    if (changed.ReadInt32(TimeStateKey, -1) == static_cast<int32_t>(RoomTimeState::Started) &&
        TimeState != RoomTimeState::Started) {
        // CompleteMatchCountdown returns at once while this flag is set, so a flag left from
        // earlier would keep the client from following the server into the match.
        _countdownCompleted = false;
        return CompleteMatchCountdown();
    }
    if (changed.Has(CountdownKey)) {
        const int32_t count = changed.ReadInt32(CountdownKey, -1);
        if (count >= 0 && (_lastDisplayedCountdown < 0 || count < _lastDisplayedCountdown)) {
            ApplyLiteNetCountdownTick(count, false);
        }
    }
}

// The round's time.

void zv_MatchTimeManager::GetTime(bool resetReference) {
    RoundDuration = ReadRoundDuration();
    // The reference is the moment the round began, and time left is reference - Now() +
    // RoundDuration: begun at 1000 with 300 seconds, 200 are left at 1100. On the authority a call
    // without a reset keeps the old reference; a client takes the present moment in either case.
    if (!IsAuthority() || resetReference) _serverTimeReference = Now();
    if (IsAuthority() && resetReference) {
        PropertyTable time;
        time.Set(std::string(Keys::RoomTime), static_cast<float>(_serverTimeReference));
        MatchContextOf(_world).SetRoomProperties(time);
    }
    // The match state is set on the first initialization; later calls change just the time.
    if (!IsInitialized) _world.Service<zv_GameManager>().SetGameState(MatchState::Playing);
    IsInitialized = true;
}

void zv_MatchTimeManager::RestartTime() {
    RoundDuration = ReadRoundDuration();
    _serverTimeReference = Now();
    if (IsAuthority()) {
        PropertyTable time;
        time.Set(std::string(Keys::RoomTime), static_cast<float>(_serverTimeReference));
        MatchContextOf(_world).SetRoomProperties(time);
    }
}

std::optional<float> zv_MatchTimeManager::Remaining() const {
    // Empty means that no round is being timed, which also keeps OnUpdate from broadcasting a time
    // before the start or after the end.
    if (!IsInitialized || _timeIsUp || TimeState != RoomTimeState::Started) return std::nullopt;
    // A paused clock (a planted bomb) stands where it stopped, in what it tells the peers as on its own face.
    if (IsPaused) return std::max(0.f, CurrentTime);
    return std::max(0.f, static_cast<float>(_serverTimeReference - Now() + RoundDuration));
}

void zv_MatchTimeManager::UpdateTime() {
    if (!IsInitialized || IsPaused || _timeIsUp || !isThisActive) return;
    const double remaining = _serverTimeReference - Now() + RoundDuration;
    if (remaining > 0.0001) {
        CurrentTime = static_cast<float>(remaining);
        return;
    }
    // Time that has run out within SceneSettleSeconds of the scene's load does not end the round;
    // the clock is restarted below instead.
    if (EngineTime() - _sceneLoadedAt > SceneSettleSeconds) {
        CurrentTime = 0;
        // A client's time is only a display: the server alone ends the round.
        if (IsAuthority()) FinishRound(RoundFinishCause::TimeUp);
        return;
    }
    RestartTime();
}

void zv_MatchTimeManager::ApplyLiteNetStartTime(const PropertyTable& table) {
    if (IsAuthority() || table.Has(SenderActorKey)) return;
    const auto remaining = table.ReadFloat("remaining");
    if (!remaining) return;
    // The server's count left when it sent, less the half of the round trip that it took to come.
    const auto& context = MatchContextOf(_world);
    const float ping = context.HasNetwork() ? static_cast<float>(context.Network().GetPing()) / 1000.f : 0.f;
    // With 120 seconds sent and a ping of 80 ms, 119.96 are left on arrival.
    const float left = std::max(0.f, *remaining - ping / 2);
    if (!IsInitialized) {
        // Before the clock is initialized the value is parked with its time of arrival, and
        // InitAfterCountdown takes it up. Applied now, it would be overwritten by the reference
        // set there.
        _pendingRemaining = left;
        _pendingRemainingAt = Now();
        return;
    }
    RoundDuration = ReadRoundDuration();
    // The clamp keeps the reference from lying in the future when the received time is longer than
    // the round.
    _serverTimeReference = Now() - (RoundDuration - std::clamp(left, 0.f, static_cast<float>(RoundDuration)));
    CurrentTime = left;
}

void zv_MatchTimeManager::ApplyReconnectMatchTime(float remaining) {
    RoundDuration = ReadRoundDuration();
    remaining = std::clamp(remaining, 0.f, static_cast<float>(RoundDuration));
    CurrentTime = remaining;
    // The flags and the reference are set before SetTimeState, which may call the match-start
    // listeners. A later RemoteInit then finds a started, initialized clock and does not reset it.
    _countdownCompleted = true;
    _serverTimeReference = Now() - (RoundDuration - remaining);
    IsInitialized = true;
    SetTimeState(RoomTimeState::Started, false);
    _world.Service<zv_GameManager>().ApplyLiteNetMatchState(MatchState::Playing);
}

void zv_MatchTimeManager::TryStartCountdownAfterTeamJoin() {
    if (MatchContextOf(_world).IsDedicatedServer() || _countdownCompleted || _authorityCountdownRunning) return;
    if (GameDataOf(_world).useCountDownOnStart) TryStartMatchCountdown();
}

// The round's end.

void zv_MatchTimeManager::FinishRound(RoundFinishCause cause) {
    if (TimeState == RoomTimeState::Countdown) return;
    // A mode that sets this callback handles the end of its rounds itself, and nothing below runs.
    // The end of the whole match goes past it.
    if (cause != RoundFinishCause::GameFinish && finishRoundCallback) return finishRoundCallback(cause);
    if (!isThisActive) return;
    _world.Service<zv_EventHandler>().DispatchRoundEndEvent();
    const RoundStyle style = _world.Service<zv_RoomSettings>().CurrentRoomInfo.roundStyle;
    Log::Info("[Match] Round Finish ({}), mode: {}", static_cast<int>(cause), static_cast<int>(style));
    if (_timeIsUp) return;
    // Lets one finish through per round; it also stops UpdateTime and the broadcasts of the time
    // left until StartNewRound or a walk-out clears it.
    _timeIsUp = true;
    // A match of a single round is over with that round, whatever the cause.
    const bool gameOver = cause == RoundFinishCause::GameFinish || style == RoundStyle::OneMacht;
    auto& context = MatchContextOf(_world);
    _world.Service<zv_GameManager>().OnGameTimeFinish(gameOver);
    if (context.IsAuthority()) {
        PropertyTable end;
        end.Set("cause", static_cast<int32_t>(cause));
        end.Set("gameOver", gameOver);
        // The receiver recognizes a walk-out by the presence of "winnerName", so that key is sent
        // even when the name is empty and a team has won.
        if (_walkedOut) {
            end.Set("winnerTeam", std::string(TeamName(_walkedOut->Side)));
            end.Set("winnerName", _walkedOut->Player);
        }
        context.Send(EventCode::MatchEndEvent, end);
        if (gameOver && context.Session) context.Session->Lobby.ArmMatchEndAutoReset();
    }
    // Servers without a local player stop here: they show no finish screen and schedule no
    // FinishTick.
    if (context.IsDedicatedServer() || _world.IsServer()) return;
    if (auto* summary = ResumeScreen(_world); summary && gameOver) summary->CollectData();
    finalCountDown = GameDataOf(_world).afterMatchCountdown;
    const auto room = context.HasNetwork() ? context.Network().CurrentRoom() : nullptr;
    // The winner's name is settled in rising order of weight: the leading team or no one, then a
    // name given by the mode, then the side left after a walk-out.
    const Team winner = LeadingTeam(zv_Extensions::GetRoomScore(room.get(), Team::Team1),
                                    zv_Extensions::GetRoomScore(room.get(), Team::Team2));
    Screens.RoundFinishShown = true;
    Screens.RoundFinishHeader = std::string(gameOver ? zv_GameTexts::FinalOneMatch : zv_GameTexts::FinalRounds);
    Screens.RoundFinishWinner = winner == Team::None ? std::string(zv_GameTexts::NoOneWonName)
                                                     : zv_Extensions::GetTeamName(GameDataOf(_world), winner);
    if (const IGameMode* mode = _world.Service<zv_GameManager>().GameModeLogic) {
        if (auto named = mode->RoundWinnerName()) Screens.RoundFinishWinner = *named;
    }
    if (_walkedOut) {
        Screens.RoundFinishWinner = !_walkedOut->Player.empty()
                                        ? _walkedOut->Player
                                        : zv_Extensions::GetTeamName(GameDataOf(_world), _walkedOut->Side);
    }
    Screens.RoundFinishCount = finalCountDown;
    if (auto* screen = HudInstanceOf<zv_RoundFinishScreenBase>(_world)) {
        if (gameOver) {
            screen->ShowMatchWinner(Screens.RoundFinishWinner);
        } else {
            screen->Show(Screens.RoundFinishWinner);
        }
        screen->SetCountdown(finalCountDown);
    }
    Log::Info("[Match] {} {}", Screens.RoundFinishHeader, finalCountDown);
    // The handle is kept so that a walk-out or a new round can cancel the pending tick.
    if (auto* driver = context.Driver) _finishTick = driver->After(1, [this] { FinishTick(); });
}

void zv_MatchTimeManager::FinishWalkedOut(WalkOutWinner winner) {
    // A match over already keeps its result.
    if (_walkedOut || _world.Service<zv_GameManager>().GameFinish) return;
    Log::Info("[Match] The other side walked out: the match goes to {}.",
              winner.Player.empty() ? std::string(TeamName(winner.Side)) : winner.Player);
    // Must come before FinishRound, which would otherwise return on a countdown or on a round
    // already marked as over.
    TakeWalkOut(std::move(winner));
    FinishRound(RoundFinishCause::GameFinish);
}

void zv_MatchTimeManager::TakeWalkOut(WalkOutWinner winner) {
    _walkedOut = std::move(winner);
    // A round's finish already under way gives way to the match's.
    _timeIsUp = false;
    // Set directly and not through SetTimeState, so leaving the countdown this way announces no
    // match start.
    if (TimeState == RoomTimeState::Countdown) TimeState = RoomTimeState::Started;
    // The old tick would otherwise run beside the one that the match's own finish schedules, and
    // the count would fall twice as fast.
    if (auto* driver = MatchContextOf(_world).Driver) driver->Cancel(_finishTick);
    _finishTick = 0;
}

void zv_MatchTimeManager::FinishTick() {
    _finishTick = 0;
    --finalCountDown;
    // From a countdown of 10 the ticks show 9 down to 0, and the game is finished on the tick that
    // shows 0.
    Screens.RoundFinishCount = std::max(finalCountDown, 0);
    if (auto* screen = HudInstanceOf<zv_RoundFinishScreenBase>(_world)) screen->SetCountdown(Screens.RoundFinishCount);
    Log::Info("[Match] {} {}", Screens.RoundFinishHeader, Screens.RoundFinishCount);
    if (finalCountDown <= 0) {
        finalCountDown = GameDataOf(_world).afterMatchCountdown;
        return FinishGame();
    }
    if (auto* driver = MatchContextOf(_world).Driver) _finishTick = driver->After(1, [this] { FinishTick(); });
}

void zv_MatchTimeManager::FinishGame() {
    const RoundStyle style = _world.Service<zv_RoomSettings>().CurrentRoomInfo.roundStyle;
    // In the Rounds style the match ends only when GameFinish is set; until then a new round with
    // default options follows. A style not named here does nothing.
    const bool finish = style == RoundStyle::OneMacht || style == RoundStyle::RoundsOneMatch ||
                        (style == RoundStyle::Rounds && _world.Service<zv_GameManager>().GameFinish);
    if (!finish) {
        if (style == RoundStyle::Rounds) StartNewRound({});
        return;
    }
    Screens.RoundFinishShown = false;
    if (auto* screen = HudInstanceOf<zv_RoundFinishScreenBase>(_world)) screen->Hide();
    Screens.MatchFinishShown = true;
    // The finish may take the room's end with it, which makes this clock anew: nothing of it is touched after.
    World& world = _world;
    world.Service<zv_EventHandler>().DispatchMatchFinishEvent();
    if (auto* summary = ResumeScreen(world); summary && !MatchContextOf(world).IsDedicatedServer()) summary->Show();
}

void zv_MatchTimeManager::StartNewRound(NewRoundOptions options) {
    auto& context = MatchContextOf(_world);
    if (context.Driver) context.Driver->Cancel(_finishTick);
    auto& manager = _world.Service<zv_GameManager>();
    if (options.SkipCountdown) {
        GetTime(false);
        IsPaused = false;
        SetTimeState(RoomTimeState::Started, false);
        manager.SetGameState(MatchState::Playing);
        IsInitialized = true;
    } else if (GameDataOf(_world).useCountDownOnStart) {
        // A set flag or a state of Started would make TryStartMatchCountdown refuse. With
        // IsInitialized false the round clock stands still until InitAfterCountdown; a client
        // stays in None until a count reaches it.
        _countdownCompleted = false;
        _operatorWaitSince.reset();
        IsInitialized = false;
        TimeState = RoomTimeState::None;
        if (IsAuthority()) TryStartMatchCountdown();
    } else {
        GetTime(true);
        IsPaused = false;
    }
    if (!options.KeepData) {
        // The room is reset and the old body removed before the respawn further down, which would
        // otherwise meet the previous round's leftovers.
        _world.Service<zv_RoomSettings>().ResetRoom();
        manager.DestroyPlayer(true);
        manager.AwaitingTeamChoice = false;
        if (const auto& flow = _world.Service<zv_ParkedSpawnPort>(); flow.NewRound) flow.NewRound();
    }
    // Cleared after the time has been set anew, so the finish guard opens for a round that has its
    // own clock.
    _timeIsUp = false;
    manager.GameFinish = false;
    manager.IsLocalPlaying = false;
    finalCountDown = GameDataOf(_world).afterMatchCountdown;
    Screens.RoundFinishShown = false;
    if (auto* screen = HudInstanceOf<zv_RoundFinishScreenBase>(_world)) screen->Hide();
    if (options.RespawnPlayer && manager.LocalTeam() != Team::None) manager.SpawnPlayer(manager.LocalTeam());
    if (!options.KeepData && _world.Service<zv_RoomSettings>().AutoTeamSelection()) {
        _world.Service<zv_RoomSettings>().CheckAutoSpawn();
    }
}

void zv_MatchTimeManager::OnMatchEndEvent(const PropertyTable& table) {
    if (IsAuthority() || table.Has(SenderActorKey)) return;
    // A missing cause counts as the end of the match.
    const int32_t cause = table.ReadInt32("cause", static_cast<int32_t>(RoundFinishCause::GameFinish));
    // The walk-out is taken before FinishRound runs, since the winner's name is read there; a
    // result that already stands is not replaced.
    if (table.Has("winnerName") && !_walkedOut && !_world.Service<zv_GameManager>().GameFinish) {
        TakeWalkOut({.Side = TeamFromName(table.ReadString("winnerTeam")), .Player = table.ReadString("winnerName")});
    }
    // The server's end of the round is this client's too, whatever its own count says.
    TimeState = TimeState == RoomTimeState::Countdown ? RoomTimeState::Started : TimeState;
    // The gameOver flag outweighs the cause: a single-round match that ran out of time arrives
    // here as GameFinish, which also goes past finishRoundCallback. Other causes are limited to 0
    // to 2 before the cast.
    FinishRound(table.ReadTrue("gameOver") ? RoundFinishCause::GameFinish
                                           : static_cast<RoundFinishCause>(std::clamp(cause, 0, 2)));
}

void zv_MatchTimeManager::OnUpdate() {
    const double now = EngineTime();
    if (IsAuthority()) AwaitOperators();
    if (IsAuthority() && _authorityCountdownRunning && now >= _authorityNextTickAt) {
        // Adding to the due time instead of to now keeps the beat: a tick due at 10.0 that runs at
        // 10.03 is followed by one due at 11.0.
        _authorityNextTickAt += 1;
        --_authorityCountdownRemaining;
        BroadcastCountdown(std::max(_authorityCountdownRemaining, 0));
        if (_authorityCountdownRemaining < 1) {
            _authorityCountdownRunning = false;
            CompleteMatchCountdown();
        }
    }
    ClientCountdownWork();
    UpdateTime();
    if (IsAuthority() && IsInitialized && !_timeIsUp && now >= _nextRemainingBroadcastAt) {
        // These repeated broadcasts let clients correct their reference during the round. The next
        // one is scheduled even when there is no time to send.
        _nextRemainingBroadcastAt = now + RemainingBroadcastSeconds;
        if (const auto remaining = Remaining()) {
            PropertyTable table;
            table.Set("wait", 0);
            table.Set("remaining", *remaining);
            MatchContextOf(_world).Send(EventCode::MatchStartTimeEvent, table);
        }
    }
}

}  // namespace pelmix::shooter
