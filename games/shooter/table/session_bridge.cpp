/*
 * Carries one match from the room's record to the game server and back. `Begin` copies the record,
 * raises the cover, subscribes to the manager's reports and spawns the hand-off, which asks the
 * master for a server until it has one and then enters the match. From there a finish, a cancel or
 * the app server's word leads to `BeginReturn`, while giving up before a server is found goes
 * through `FailAndExit`. Both ways end in `Reset` and then `Returned`. The flags are the shared
 * state: `_returning` shuts out late calls, and `_exitReported` decides whether the player lands
 * in the room or on the main page.
 */
#include "games/shooter/table/session_bridge.h"

#include "client/core/client_code.h"
#include "client/core/device.h"
#include "platform/log/log.h"
#include "protocol/room_records.h"
#include "shooter/net/master_client.h"
#include "shooter/net/production_network.h"

namespace pelmix {

using shooter::MasterAllocateResponse;
using State = ExternalGameLoadingScreen::State;

ZorvSessionBridge::ZorvSessionBridge(ClientCode& client, ZORVBridgeManager& manager, ExternalGameLoadingScreen& cover,
                                     shooter::zv_MasterServerClient& master, shooter::zv_ProductionNetwork& production,
                                     ZorvHandOffTimes times)
    : _client(client),
      _manager(manager),
      _cover(cover),
      _master(master),
      _production(production),
      _times(times),
      _routines(client.GetClock(), client.GetExecutor()) {}

ZorvSessionBridge::~ZorvSessionBridge() = default;

bool ZorvSessionBridge::IsAllocated(const std::optional<MasterAllocateResponse>& answer) {
    return answer && !answer->host.empty() && answer->port > 0;
}

// The one refusal that lets the admin create a room; other failures just lead to another try.
bool ZorvSessionBridge::IsNoRoom(const std::optional<MasterAllocateResponse>& answer) {
    return answer && answer->code == "NO_ROOM";
}

// Does nothing once the cover has been given up, so late progress can't bring it back. A cover
// that is inactive but still wanted is shown again instead of only changing its state.
void ZorvSessionBridge::ShowCoverState(State state, int attempt, int maxAttempts) {
    if (!_coverShown) return;
    _cover.IsActive() ? _cover.SetState(state, attempt, maxAttempts) : _cover.Show(state, attempt, maxAttempts);
}

// Leaves `_started` false, so `CancelCover` can still take the cover away without a trace. `Begin`
// later replaces this exit subscription with its own and shows the cover anew.
void ZorvSessionBridge::ShowCover() {
    if (_started || _returning) return;
    _awaitingAllocation = true;
    _coverExit = _cover.OnCancelConfirmed.Subscribe([this] { CancelAndExit(); });
    _coverShown = true;
    _cover.Show(State::PreparingServer);
}

void ZorvSessionBridge::Begin(const shooterroom::ZorvGame& game, bool isAdmin, std::string myUserId,
                              std::optional<std::string> gameMasterUrl, std::string myDisplayName) {
    // A repeated record for the room already started is dropped, as is one that comes during the
    // way back; otherwise a second hand-off would run beside the first.
    if (game.RoomID.empty() || _returning || (_started && _roomId == game.RoomID.Str())) return;
    _roomId = game.RoomID.Str();
    _matchId = game.MatchID.Str();
    _isAdmin = isAdmin;
    _myUserId = std::move(myUserId);
    _myDisplayName = std::move(myDisplayName);
    _gameMasterUrl = gameMasterUrl.value_or("");
    _config = game.Config.value_or(ZorvRoomConfig{});
    _team1.clear();
    _team2.clear();
    // Only team 2 is told apart: a player with team 0, 1 or 3 lands in the first list. Players
    // without an id are left out, and the record's order is kept.
    for (const shooterroom::ZorvPlayerInfo& player : game.Players) {
        if (player.UserID.empty()) continue;
        (player.Team == 2 ? _team2 : _team1).push_back(player.UserID.Str());
    }
    _client.InExternalGame = true;
    _awaitingAllocation = true;
    _client.Device().SetLandscape(true);
    _coverExit = _cover.OnCancelConfirmed.Subscribe([this] { CancelAndExit(); });
    _coverShown = true;
    _cover.Show(State::PreparingServer);
    _started = true;
    // The reports are subscribed before the hand-off is spawned, so none of them can come before
    // somebody listens.
    SubscribeBridge();
    _routines.Spawn(HandoffRoutine());
}

void ZorvSessionBridge::SubscribeBridge() {
    // The shooter's side of the last match, on the same page, must not take this one for it.
    _manager.BeginMatch();
    // Without this a second call would have each report handled twice.
    _bridge.Clear();
    _bridge += _manager.PlayerExitedReport.Subscribe(
        [this](const std::string& roomId, const std::string& userId) { OnPlayerExited(roomId, userId); });
    _bridge += _manager.GameFinishedReport.Subscribe(
        [this](const std::string& roomId, const std::vector<std::string>& winners,
               const std::vector<std::string>& losers,
               const std::string& signature) { OnGameFinished(roomId, winners, losers, signature); });
    _bridge += _manager.GameCancelledReport.Subscribe([this](const std::string& roomId) { OnGameCancelled(roomId); });
}

void ZorvSessionBridge::UnsubscribeBridge() {
    _bridge.Clear();
}

// Finds a server and enters the match on it. The admin and the players run the same loop; they
// differ only in who may create the room and in which manager entry they end with.
Task<> ZorvSessionBridge::HandoffRoutine() {
    if (!_gameMasterUrl.empty()) {
        _production.RuntimeMasterUrlOverride = _gameMasterUrl;
        Log::Info("[ZorvSessionBridge] مسترسرورِ این سشن: {}", _gameMasterUrl);
    }
    ZORVBridgeSession& session = _manager.Session;
    session.SetRoomConfig(_config);
    session.SetMatchId(_matchId);
    // The name is read only after the session has the config and the match id, and each try below
    // joins by this same name.
    const std::string roomName = session.RoomName();

    std::string host;
    int port = 0;
    bool createdRoom = false;
    // Each round joins first, and 3 s pass after a failed one. When the 20th fails, the wait still
    // runs, then attempt 21 exceeds the limit and the failure is shown; the waits alone make that
    // a full minute.
    for (int attempt = 1; host.empty(); ++attempt) {
        // The players wait for the admin's device, which may never come: the tries end.
        if (attempt > MaxAllocationTries) {
            ShowCoverState(State::Failed, MaxAllocationTries, MaxAllocationTries);
            co_await Delay(_times.FailureShown);
            // This cancels the scope the routine itself runs in, so nothing may be added after it.
            FailAndExit("سرورِ بازی پس از " + std::to_string(MaxAllocationTries) + " تلاش آماده نشد.");
            co_return;
        }
        ShowCoverState(State::PreparingServer, attempt, MaxAllocationTries);
        shooter::MasterAllocateResult join = co_await _master.AllocateJoin(roomName);
        if (IsAllocated(join.Record)) {
            host = join.Record->host;
            port = join.Record->port;
            break;
        }
        std::string error = join.Error.empty() && join.Record ? join.Record->code : join.Error;
        // Other players never create: they keep joining until the admin's room exists. The admin
        // also tries to join first, so coming back to a match that already has a room doesn't open
        // a second one.
        if (_isAdmin && IsNoRoom(join.Record)) {
            shooter::MasterAllocateResult create = co_await _master.AllocateCreate();
            if (IsAllocated(create.Record)) {
                host = create.Record->host;
                port = create.Record->port;
                createdRoom = true;
                break;
            }
            error = create.Error.empty() && create.Record ? create.Record->code : create.Error;
        }
        Log::Info("[ZORV-Diag][JoinFlow] تخصیصِ سرور هنوز آماده نیست (تلاشِ {}): {} — دوباره تلاش میکنیم.", attempt,
                  error);
        co_await Delay(AllocationRetry);
    }
    if (port < 1) co_return;

    ShowCoverState(State::Connecting);
    std::string name = _myDisplayName;
    // A name of only spaces or tabs counts as missing: the profile's name is tried next, and the
    // user id is the last resort.
    if (name.find_first_not_of(" \t") == std::string::npos) name = _client.MyProfile.Name.Str();
    if (name.find_first_not_of(" \t") == std::string::npos) name = _myUserId;
    _manager.SetLocalUser(_myUserId, name);
    // From here on a confirmed cancel takes the full way back, with unloading, instead of
    // `FailAndExit`. It has to be cleared before the manager enters the match.
    _awaitingAllocation = false;
    // An admin who joined an existing room enters like a player but still passes his own id as the
    // admin's; other players pass an empty one.
    if (_isAdmin && createdRoom) {
        _manager.StartGame(host, std::to_string(port), _roomId, _myUserId, _team1, _team2);
    } else {
        _manager.EnterMatchAsPlayer(host, std::to_string(port), _roomId, _myUserId, _team1, _team2, {}, {},
                                    _isAdmin ? _myUserId : std::string());
    }
}

// Only logs: a loaded map doesn't lift the cover, `OnZorvMatchStarted` does.
void ZorvSessionBridge::OnZorvSceneLoaded(const std::string& sceneName) {
    if (_returning || _matchStarted || sceneName == _manager.zorvMenuScene) return;
    Log::Info("[ZORV-Diag][JoinFlow] نقشه لود شد ({}) — منتظرِ شروعِ شمارشِ معکوس (یا spawn) برای برداشتنِ کرتین…",
              sceneName);
}

// Only the first call counts. Besides hiding the cover it marks the match as playing, which makes
// `ForceEndMatch` wait for this phone's own result.
void ZorvSessionBridge::OnZorvMatchStarted() {
    if (_returning || _matchStarted || !_started) return;
    _matchStarted = true;
    _cover.Hide();
}

// Works only before `Begin`; a hand-off that has started must leave by one of the ways back. No
// page changes and `Returned` isn't raised.
void ZorvSessionBridge::CancelCover() {
    if (_started || _returning) return;
    _coverExit = {};
    _coverShown = false;
    _cover.DestroySelf();
    _client.InExternalGame = false;
    Reset();
}

// Under the cover the key asks whether to give up the match; once the match plays, its own pause menu takes it, and
// its leave is the way out.
void ZorvSessionBridge::OnBackKey() {
    if (_cover.IsActive()) return _cover.ShowConfirm(true);
    if (_started && !_returning) _manager.BackKey();
}

bool ZorvSessionBridge::AskToLeave() {
    if (_returning) return true;
    // Asked before `_started`, because `ShowCover` can have the cover up before the hand-off
    // begins.
    if (_cover.IsActive()) {
        _cover.ShowConfirm(true);
        return true;
    }
    if (!_started) return false;
    _manager.AskToLeave();
    return true;
}

// Until a server is found there is no match to unload, so it ends at once. Later the exit is
// reported first, which also turns the way back towards the main page.
void ZorvSessionBridge::CancelAndExit() {
    if (_returning) return;
    if (!_started || _awaitingAllocation) return FailAndExit("لغو توسط کاربر");
    SendExitGameToMainServer();
    BeginReturn();
}

void ZorvSessionBridge::OnApplicationPause(bool paused) {
    // Only a phone that was in the background comes back to it.
    if (std::exchange(_paused, paused) == paused) return;
    // Once the match plays, or the cover is down, coming back from the background changes nothing
    // here.
    if (!paused && !_returning && _started && !_matchStarted && _cover.IsActive()) {
        _cover.SetState(State::Reconnecting);
    }
}

// Sends at most one exit per match, however many ways lead here. The flag has a second use:
// `ReturnRoutine` reads it to choose the page.
void ZorvSessionBridge::SendExitGameToMainServer() {
    if (_exitReported || _roomId.empty() || _client.MyId().empty()) return;
    _exitReported = true;
    _client.SendDataToServer(
        Net_UpdateRoom{.ActionType = RoomActionType::ExitGame, .Profile = _client.MyProfile, .roomid = _roomId});
}

void ZorvSessionBridge::SendComplete(const std::vector<std::string>& winners, const std::vector<std::string>& losers,
                                     const std::string& signature) {
    shooterroom::Net_ZorvComplete complete;
    complete.RoomID = _roomId;
    complete.MatchID = _matchId;
    complete.ReporterUserId = _myUserId;
    complete.Winners = winners;
    complete.Losers = losers;
    if (!signature.empty()) complete.Signature = signature;
    _client.SendDataToServer(std::move(complete));
}

// An empty user id counts as this player; another player's exit is ignored. The match isn't closed
// here, only the exit reported.
void ZorvSessionBridge::OnPlayerExited(const std::string& roomId, const std::string& userId) {
    if (roomId != _roomId || _returning || (!userId.empty() && userId != _myUserId)) return;
    Log::Info("[ZorvSessionBridge] خروج از مسابقه → اعلام به سرور اصلی. room={}", _roomId);
    SendExitGameToMainServer();
}

// The first result wins: while the scoreboard's wait runs, further finishes are dropped, so one
// result is sent and one wait spawned.
void ZorvSessionBridge::OnGameFinished(const std::string& roomId, const std::vector<std::string>& winners,
                                       const std::vector<std::string>& losers, const std::string& signature) {
    if (roomId != _roomId || _returning || _awaitingResultsReturn) return;
    SendComplete(winners, losers, signature);
    _awaitingResultsReturn = true;
    _routines.Spawn(ResultsWaitRoutine());
}

Task<> ZorvSessionBridge::ResultsWaitRoutine() {
    co_await Delay(_times.ResultsWait);
    _awaitingResultsReturn = false;
    BeginReturn();
}

void ZorvSessionBridge::EndMatchLeftByOthers() {
    if (_returning || !_started) return;
    _othersLeft = true;
    ForceEndMatch();
}

// Clears the mark of an earlier `EndMatchLeftByOthers`, so `OwnResultRoutine` can't finish the
// match here as won.
void ZorvSessionBridge::EndMatchWithoutResult() {
    _othersLeft = false;
    ForceEndMatch();
}

// Three cases: if the scoreboard's wait already runs, that wait brings the player back; if the
// match plays and its end isn't reported yet, its own result gets some time; otherwise the return
// starts at once.
void ZorvSessionBridge::ForceEndMatch() {
    if (_returning || !_started) return;
    Log::Info("[ZorvSessionBridge] سرورِ اصلی مسابقه را تمام کرد → بستنِ بازی و بازگشت به اتاق. room={}", _roomId);
    if (_awaitingResultsReturn) return;
    if (_matchStarted && !_manager.MatchEndReported) return _routines.Spawn(OwnResultRoutine());
    _manager.MatchEndReported = true;
    BeginReturn();
}

Task<> ZorvSessionBridge::OwnResultRoutine() {
    co_await Delay(OwnResultWait);
    // A result that came during the wait has already spawned `ResultsWaitRoutine`, which does the
    // return; going on here would cut the scoreboard short. The same check follows the second
    // wait, so without any result the two take 5 + 15 = 20 s.
    if (_awaitingResultsReturn || _returning) co_return;
    // None came, as when the other side walked out after the match's first minutes and the room gave it to the rest
    // while its server plays on: it ends here on its finish and board, as a match's end does, before the room.
    if (_othersLeft && _manager.FinishMatchLeftByOthers()) {
        co_await Delay(FinishHereWait);
        if (_awaitingResultsReturn || _returning) co_return;
    }
    _manager.MatchEndReported = true;
    BeginReturn();
}

// Reports an exit as well, so after a cancelled match the way back leads to the main page once
// that report has gone out.
void ZorvSessionBridge::OnGameCancelled(const std::string& roomId) {
    if (roomId != _roomId || _returning) return;
    SendExitGameToMainServer();
    BeginReturn();
}

// The cancel must come before the spawn, as the return runs in the same scope and would be
// cancelled with the rest. Routines of that scope call this too, so it has to stay their last
// step.
void ZorvSessionBridge::BeginReturn() {
    if (_returning) return;
    _awaitingAllocation = false;
    _returning = true;
    UnsubscribeBridge();
    _routines.Cancel();
    _routines.Spawn(ReturnRoutine());
}

Task<> ZorvSessionBridge::ReturnRoutine() {
    _coverExit = {};
    _coverShown = false;
    _cover.DestroySelf();
    // The news that led here can come from within the match's own frame, which has to finish
    // before its scenes are unloaded.
    co_await Delay(ReturnPause);
    _manager.UnloadAll();
    _manager.Session.Clear();
    _client.Device().SetLandscape(false);
    _manager.ShowHub();
    _client.InExternalGame = false;
    // Read before `Reset` clears the flag, and kept for the event below.
    const bool toRoom = !_exitReported;
    toRoom ? _client.BackToRoomView() : _client.BackToIntro();
    // Reset comes before the event, so a listener finds the bridge idle and may begin the next
    // match.
    Reset();
    Returned(toRoom);
}

// The way out while no match has been entered: it runs in one go, without the pause or the
// unloading of `ReturnRoutine`. The reason goes only to the log.
void ZorvSessionBridge::FailAndExit(std::string reason) {
    Log::Warning("[ZorvSessionBridge] {}", reason);
    _returning = true;
    _awaitingAllocation = false;
    _routines.Cancel();
    UnsubscribeBridge();
    _coverExit = {};
    _coverShown = false;
    _cover.DestroySelf();
    _client.Device().SetLandscape(false);
    _client.InExternalGame = false;
    // Has to come before `Reset`, which clears the room id that the report carries.
    SendExitGameToMainServer();
    _client.BackToIntro();
    _manager.Session.Clear();
    Reset();
    Returned(false);
}

// Clears what belongs to one match. `_paused` stays because it follows the phone, the user's id,
// name and config are overwritten by the next `Begin`, and callers lower `_coverShown` themselves.
void ZorvSessionBridge::Reset() {
    _roomId.clear();
    _matchId.clear();
    _isAdmin = _started = _returning = _exitReported = false;
    _awaitingResultsReturn = _awaitingAllocation = _matchStarted = _othersLeft = false;
    _team1.clear();
    _team2.clear();
}

}  // namespace pelmix
