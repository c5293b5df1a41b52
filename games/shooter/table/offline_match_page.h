// The lobby's matches. Offline play: this phone hosts a room of its own on the loopback address, and the player plays
// its level with the bots that fill it, to the time and kill limits of the game data's modes; at the match's end its
// summary shows what was played, credited to nobody, and counts back to the lobby. A room of a match server that the
// lobby joined: the page shows the lobby's own stage while the room's map is loaded, and its summary the account's
// gains. Leaving the match by its menu, or the room's close or the player's way out of it without a summary, ends it
// and brings the lobby back.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "client/core/client_screen.h"
#include "games/shooter/table/match_summary.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/view/shooter_stage.h"

namespace pelmix {

class ShooterOfflineMatchPage : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(pelmix::shooter::ShooterStage* stage READ Stage NOTIFY changed)

public:
    ShooterOfflineMatchPage(ClientCode& client, std::filesystem::path content);
    ~ShooterOfflineMatchPage() override;

    // The offline room: free-for-all on the first map with the lobby's largest room, timed and won as the game data
    // has that mode, or else as its first mode that bots play.
    static shooter::ZORVRoomInfo OfflineRoom(const shooter::zv_GameData& data);
    // The lobby's content that the summary reads, and the account's score, from which the summary's level bar starts.
    void AttachLobby(const ZorvLobbyContent& content, std::function<int()> accountScore);

    // Hosts the room and shows its match: the world is made, `prepare` gives it the lobby's choices before anybody
    // spawns, and the match runs. False, and nothing shown, when the room cannot be hosted.
    bool Play(const shooter::ZORVRoomInfo& room, const std::string& nick,
              const std::function<void(shooter::ShooterStage&)>& prepare);
    // Shows the match of a server's room that the lobby's stage joined, which the lobby keeps; its summary credits the
    // account.
    void ShowRoomMatch(shooter::ShooterStage& stage);
    // The stage shown: the page's own offline one, or the lobby's.
    shooter::ShooterStage* Stage() { return _stage ? _stage.get() : _borrowed; }
    // The end of the match, over it; none without a lobby.
    zv_TessivarUI* Summary() { return _summary.get(); }
    // The match's pause menu, opened or closed, as the phone's back key does in a server's match.
    Q_INVOKABLE void togglePause();
    // A server's room match that ended, which its server credited to the account, is left with the score that its
    // summary gave.
    std::function<void(int scoreGained)> MatchCredited;

private:
    void OnHidden() override;
    // Back opens the match's pause menu and closes it again; the menu's own button leaves the match.
    bool TakeBack() override;
    void End();
    void FetchSummary();

    std::filesystem::path _content;
    std::unique_ptr<shooter::ShooterStage> _stage;
    shooter::ShooterStage* _borrowed = nullptr;
    QMetaObject::Connection _borrowedFrames;
    // Whether the match's summary credits the account, and, once it ended, the score it gave.
    bool _credited = false;
    std::optional<int> _creditedScore;
    // Set while the stage's world stands: the room left, whose news may come after the page has ended it.
    std::shared_ptr<bool> _alive;
    const ZorvLobbyContent* _lobbyContent = nullptr;
    std::function<int()> _accountScore;
    std::unique_ptr<zv_TessivarUI> _summary;
    ZorvSummarySounds _summarySounds;
    std::shared_ptr<void> _collecting;
};

}  // namespace pelmix
