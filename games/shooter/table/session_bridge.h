// The app's side of a shooter match: when the room's match record comes it takes the phone out of the room's screens
// and into the match on a dedicated game server, keeps the cover up until the match plays, reports an early exit or
// the result to the app server, and brings the player back: to the room after an end, to the main page after he
// left on his own. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/core/collaborators.h"
#include "games/shooter/records.h"
#include "games/shooter/table/bridge_manager.h"
#include "games/shooter/table/loading_cover.h"
#include "platform/async/event.h"
#include "platform/async/scope.h"

namespace pelmix {

class ClientCode;

namespace shooter {
class zv_MasterServerClient;
class zv_ProductionNetwork;
struct MasterAllocateResponse;
}  // namespace shooter

struct ZorvHandOffTimes {
    // The scoreboard's wait before the way back: the game data's return delay, within 0 to 30 s.
    Duration ResultsWait = 20s;
    // How long the failure stays on the cover before the main page.
    Duration FailureShown = 2s;
};

class ZorvSessionBridge final : public IShooter {
public:
    static constexpr int MaxAllocationTries = 20;
    static constexpr Duration AllocationRetry = 3s;
    static constexpr Duration ReturnPause = std::chrono::milliseconds(150);
    // The app server may end the match on another phone's report a moment before this phone's own result comes from
    // the game server: the way back waits that long for it, so that the board still shows.
    static constexpr Duration OwnResultWait = 5s;
    // When no result of its own comes, the match that still plays here is finished here; its finish screen counts
    // down before its result, and the way back waits that long for it.
    static constexpr Duration FinishHereWait = 15s;

    ZorvSessionBridge(ClientCode& client, ZORVBridgeManager& manager, ExternalGameLoadingScreen& cover,
                      shooter::zv_MasterServerClient& master, shooter::zv_ProductionNetwork& production,
                      ZorvHandOffTimes times = {});
    ~ZorvSessionBridge() override;

    // The match record came for a player who has not left, before the hand-off: the cover, with nothing started.
    void ShowCover();
    void Begin(const shooterroom::ZorvGame& game, bool isAdmin, std::string myUserId,
               std::optional<std::string> gameMasterUrl, std::string myDisplayName);
    // The match ended before this device started, or the device watches: the cover goes.
    void CancelCover();
    void ForceEndMatch() override;
    // Called off, as a walk-out in the match's first minutes is: nobody won, so nothing finishes here as won.
    void EndMatchWithoutResult() override;
    // The app server gave the match to this phone's side when everybody of the other walked out.
    void EndMatchLeftByOthers();
    void OnBackKey() override;
    bool HasStarted() const { return _started; }
    bool IsReturning() const { return _returning; }
    // The cover's confirmed exit.
    void CancelAndExit();
    // The app's own leave, from its game menu: the cover's question, or once the match plays the match's own, whose
    // answer leads out as the match's menu does. False when no hand-off runs.
    bool AskToLeave();
    void OnApplicationPause(bool paused) override;
    // The shooter's news: its match map has loaded, its countdown runs or the local player spawned.
    void OnZorvSceneLoaded(const std::string& sceneName);
    void OnZorvMatchStarted();
    const std::string& RoomId() const { return _roomId; }

    // The way back has ended: to the room when true, to the main page otherwise.
    Event<bool> Returned;

private:
    Task<> HandoffRoutine();
    Task<> ResultsWaitRoutine();
    Task<> OwnResultRoutine();
    Task<> ReturnRoutine();
    Task<> FailRoutine(std::string reason);
    void SubscribeBridge();
    void UnsubscribeBridge();
    void ShowCoverState(ExternalGameLoadingScreen::State state, int attempt = 0, int maxAttempts = 0);
    void SendExitGameToMainServer();
    void SendComplete(const std::vector<std::string>& winners, const std::vector<std::string>& losers,
                      const std::string& signature);
    void OnPlayerExited(const std::string& roomId, const std::string& userId);
    void OnGameFinished(const std::string& roomId, const std::vector<std::string>& winners,
                        const std::vector<std::string>& losers, const std::string& signature);
    void OnGameCancelled(const std::string& roomId);
    void FailAndExit(std::string reason);
    void BeginReturn();
    void Reset();
    static bool IsAllocated(const std::optional<shooter::MasterAllocateResponse>& answer);
    static bool IsNoRoom(const std::optional<shooter::MasterAllocateResponse>& answer);

    ClientCode& _client;
    ZORVBridgeManager& _manager;
    ExternalGameLoadingScreen& _cover;
    shooter::zv_MasterServerClient& _master;
    shooter::zv_ProductionNetwork& _production;
    ZorvHandOffTimes _times;

    std::string _roomId, _matchId, _myUserId, _myDisplayName, _gameMasterUrl;
    bool _isAdmin = false;
    bool _started = false;
    bool _returning = false;
    bool _exitReported = false;
    bool _awaitingResultsReturn = false;
    bool _awaitingAllocation = false;
    bool _matchStarted = false;
    bool _othersLeft = false;
    bool _coverShown = false;
    bool _paused = false;
    ZorvRoomConfig _config;
    std::vector<std::string> _team1, _team2;

    Subscriptions _bridge;
    Subscription _coverExit;
    Scope _routines;
};

}  // namespace pelmix
