// The page of a handed-over match: it lies over the app's pages, which stay as they were beneath it (the room's
// voice goes on), and shows the shooter's client world, which it runs a frame at a time, with the flow that takes the
// player into the match's room.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "client/core/client_screen.h"
#include "games/shooter/table/bridge_bootstrap.h"
#include "games/shooter/table/bridge_manager.h"
#include "games/shooter/table/match_results.h"
#include "games/shooter/table/match_summary.h"
#include "games/shooter/table/room_config_panel.h"
#include "platform/audio/audio_source.h"
#include "shooter/hud/team_voice.h"
#include "shooter/match/idle_check.h"
#include "shooter/net/ping_tracker.h"
#include "shooter/view/lobby/lobby_screens.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix {

class ShooterLobbyPage;

class ShooterMatchPage : public ClientScreen, public IZorvSceneHost {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool hubHidden READ HubHidden NOTIFY changed)
    Q_PROPERTY(QString sceneName READ SceneName NOTIFY changed)
    Q_PROPERTY(pelmix::shooter::ShooterStage* stage READ Stage NOTIFY changed)

public:
    ShooterMatchPage(ClientCode& client, QString contentFolder);
    ~ShooterMatchPage() override;

    // What the page's shooter asks of the hand-off: who plays and where, the ticket, and the news it gives back.
    void Wire(ZORVBridgeManager& manager, shooter::TicketSource tickets, std::function<void()> matchStarted,
              std::function<void(const std::string&)> sceneLoaded);
    // The board at the match's end, over the match's own finish screen.
    ZorvMatchResults& Results() { return _results; }
    // Where an admin without the room's settings picks the match's map and mode.
    ZorvRoomConfigPanel& RoomSettings() { return _roomSettings; }
    // The shooter's content that the next match reads.
    void SetContentFolder(const std::filesystem::path& folder);
    // The shooter lobby whose loadout and fitted guns each match spawns the player with, and whose content the
    // summary at the match's end reads. Without one a match spawns the game data's guns and ends on the board alone.
    void AttachLobby(ShooterLobbyPage& lobby);
    // The end of a match for the local player, over the board; none without a lobby.
    zv_TessivarUI* Summary() { return _summary.get(); }
    // The app's voice, which each match's team voice moves into the player's team channel and back.
    void SetTeamVoice(shooter::ITeamVoiceLink* link) { _teamVoice = link; }

    void HideHub() override;
    void ShowHub() override;
    bool TryLoad(const std::string& sceneName) override;
    void UnloadAll() override;
    bool BackKey() override;
    void BeginMatch() override;
    bool AskToLeave() override;
    bool FinishMatchLeftByOthers() override;

    bool HubHidden() const { return _hubHidden; }
    QString SceneName() const { return _scene; }
    shooter::ShooterStage* Stage() { return _stage.get(); }
    // The running match's ping tracker, its world's; none between matches.
    shooter::zv_PingTracker* PingTracker() { return _stage ? _stage->pingTracker() : nullptr; }
    zv_BridgeBootstrap* Bootstrap() { return _bootstrap.get(); }

private:
    void PickRoomConfig(std::function<void(std::optional<ZorvRoomConfig>)> answer);
    // The lobby's choices in the new match world, and its collector of the player's events.
    void InstallLobby(shooter::World& world);
    void FetchSummary();
    // Sets the player's "cardID" from the badges that his account has equipped.
    void OnPropertiesReset(shooter::zv_ShooterSession& session);

    QString _content;
    ZorvMatchResults _results;
    ZorvRoomConfigPanel _roomSettings;
    ZorvRoomConfig _picked;
    Subscription _pickConfirmed;
    QMetaObject::Connection _pickClosed;
    ZORVBridgeManager* _manager = nullptr;
    shooter::TicketSource _tickets;
    std::unique_ptr<zv_BridgeBootstrap> _bootstrap;
    std::unique_ptr<shooter::ShooterStage> _stage;
    shooter::ITeamVoiceLink* _teamVoice = nullptr;
    bool _hubHidden = false;
    QString _scene;
    ShooterLobbyPage* _lobby = nullptr;
    std::unique_ptr<zv_TessivarUI> _summary;
    ZorvSummarySounds _summarySounds;
    bool _summaryFetched = false;
    // What the summary awarded, which the lobby takes once the summary is over.
    // What the last summary showed as credited, until the lobby has it; nothing once it has, so that a match's start
    // reads the account again only after a summary (a read renews the session, which a registration names).
    std::optional<int> _summaryScore;
    void HandBackScore();
    std::shared_ptr<void> _collecting;
    Subscription _publishCard;
    // Publishes the card again at each reset of the room's properties.
    std::shared_ptr<std::function<void()>> _cardOnReset;
    // Takes an idle player out of the room where the game data asks it.
    std::unique_ptr<shooter::zv_AFKWatch> _idleCheck;
    Subscription _idleFrames;
};

}  // namespace pelmix
