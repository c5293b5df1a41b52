// The app's table for the shooter's rooms ("zorv"). It plays nothing itself: for the local user it decides, at each
// match record, whether to start the hand-off into the shooter's match, to end a running one, or to go back to the
// room. It owns the hand-off and everything it stands on, and installs it as the client's shooter.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "client/core/game_client.h"
#include "client/core/game_hand_off.h"
#include "games/shooter/table/bridge_manager.h"
#include "games/shooter/table/loading_cover.h"
#include "games/shooter/table/session_bridge.h"

namespace pelmix {

namespace shooter {
class IMasterHttp;
class zv_MasterServerClient;
class zv_ProductionNetwork;
}  // namespace shooter

class ShooterMatchPage;

// What the hand-off runs on: the master's requests, and the shooter's scenes over the app.
struct ZorvHandOffParts {
    std::unique_ptr<shooter::IMasterHttp> Http;
    // The shooter's scenes inside the app; the match page's own when none is given.
    IZorvSceneHost* SceneHost = nullptr;
    ZorvHandOffTimes Times;
    std::filesystem::path Content;
};

class ZorvGameManager final : public IGameTable {
public:
    // How often, and how many times, a player whom the room does not list yet asks for the match record again.
    static constexpr Duration RosterRetry = 3s;

    ZorvGameManager(ClientCode& client, ZorvHandOffParts parts);
    ~ZorvGameManager() override;

    Screen& Panel() override;
    void OnGameDataReceived(const Net_RoomOrGameData& record) override;
    // The app's leave goes through the hand-off, which takes the player out of the match server too.
    bool ShowExitGamePanel() override { return _bridge->AskToLeave(); }

    // The master beside the room's shooter endpoint; none without one.
    std::optional<std::string> BuildGameMasterUrl(const RoomRecord& room) const;

    ZorvSessionBridge& Bridge() { return *_bridge; }
    ZORVBridgeManager& Manager() { return *_manager; }
    ExternalGameLoadingScreen& Cover() { return *_cover; }
    shooter::zv_ProductionNetwork& Production() { return *_production; }
    ShooterMatchPage& Page() { return *_page; }

    std::string UserID;
    std::string RoomID;

private:
    void AskForRoster(std::string roomId);

    ClientCode& _client;
    std::unique_ptr<shooter::zv_ProductionNetwork> _production;
    std::unique_ptr<shooter::IMasterHttp> _http;
    std::unique_ptr<shooter::zv_MasterServerClient> _master;
    std::unique_ptr<ShooterMatchPage> _page;
    std::unique_ptr<ZORVBridgeSession> _session;
    std::unique_ptr<ZORVBridgeManager> _manager;
    std::unique_ptr<ExternalGameLoadingScreen> _cover;
    std::unique_ptr<ZorvSessionBridge> _bridge;
    bool _isSpectator = false;
    Scope _rosterAsks;
    std::string _askingFor;
};

}  // namespace pelmix

namespace pelmix::shooterroom {

// The shooter room's entry in the client's list of games.
GameClientEntry ClientEntry();

// The shooter's room table among the client's tables; null where the shooter is not listed.
ZorvGameManager* ShooterTableOf(const GameHandOff& games);

}  // namespace pelmix::shooterroom
