// The shooter's side of a handed-over match, on the client world that the match page runs: the admin connects and
// creates the match's room on the game server, a player connects and joins it, both take their side, and the result
// (as app user ids) or a cancel is reported once to the bridge manager. Every wait gives up after a minute.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "games/shooter/table/bridge_manager.h"
#include "games/shooter/table/match_results.h"
#include "platform/async/scope.h"
#include "shooter/net/room_info.h"
#include "shooter/net/room_state.h"

namespace pelmix {

namespace shooter {
class World;
class zv_ShooterSession;
}  // namespace shooter

struct BridgeResult {
    std::vector<std::string> Winners;
    std::vector<std::string> Losers;
};

// Winners and losers by the players' app users; a player without one is in neither list. In a one-team mode the
// one player with most kills (above 0) wins alone; in a team mode the side with the higher room score wins.
BridgeResult CollectBridgeResult(const std::vector<shooter::PlayerPtr>& players, const shooter::zv_LiteNetRoom* room);

// What the results board shows of the finished match: every player of the room, the sides' names and scores.
FinishedMatch ReadFinishedMatch(const shooter::zv_ShooterSession& session, shooter::World& world);

// The room that the admin creates from the session's settings.
shooter::ZORVRoomInfo BridgeRoomInfo(const ZORVBridgeSession& session);

class zv_BridgeBootstrap {
public:
    static constexpr Duration GiveUpAfter = 60s;
    static constexpr Duration RosterWait = 8s;
    static constexpr Duration JoinAnswerWait = 5s;
    static constexpr Duration RetryWait = 2s;
    static constexpr Duration FrameStep = std::chrono::milliseconds(33);

    zv_BridgeBootstrap(Clock& clock, Executor& executor, ZORVBridgeManager& manager);

    void ResetForNewMatch();
    void MarkMatchEndReported() { _manager.MatchEndReported = true; }
    // The menu opened on this session and world: the admin's or the player's flow begins.
    void Start(shooter::zv_ShooterSession& session, shooter::World& world);
    void Stop();
    // The other side walked out of the match, which plays on: it is finished here as the game server's end finishes
    // it, its finish screen and count, then its board, won. False when no match plays on the map.
    bool FinishLeftByOthers();

    // The match plays: the countdown runs or the local player has spawned.
    std::function<void()> MatchStarted;
    // The map scene has loaded.
    std::function<void(const std::string&)> SceneLoaded;
    // The match has finished: the board to show.
    std::function<void(const FinishedMatch&)> Finished;
    // An admin whose session brought no room settings picks them: the answer is none when he gave up.
    std::function<void(std::function<void(std::optional<ZorvRoomConfig>)>)> PickRoomConfig;

private:
    Task<> RunFlow();
    Task<bool> AdminFlow();
    Task<bool> PlayerFlow();
    Task<> Watch();
    // Waits until the condition holds, frame by frame; false at the minute's end.
    Task<bool> WaitUntil(std::function<bool()> condition, Duration limit);
    void ReportCancel(const char* why);
    void KeepStanding();
    void ReportResult();

    Clock& _clock;
    ZORVBridgeManager& _manager;
    shooter::zv_ShooterSession* _session = nullptr;
    shooter::World* _world = nullptr;
    bool _mapLoaded = false;
    bool _started = false;
    bool _othersLeft = false;
    // The standing as the last round ended: the match's finish comes after the closing countdown, when the first
    // phones may have left the room already.
    struct Standing {
        FinishedMatch Board;
        BridgeResult Result;
    };
    std::optional<Standing> _standing;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Scope _scope;
};

}  // namespace pelmix
