// The waiting room's screen in the lobby: the room that the player joined, its members with their teams, levels and
// ready marks, the ready and team buttons, the host's start, and the loading screen of the move to the map.
#pragma once

#include <QVariantList>

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/ui/screen.h"
#include "shooter/core/waiting_player.h"
#include "shooter/match/waiting_room.h"
#include "shooter/view/lobby/lobby_content.h"

namespace pelmix::shooter {
class zv_ShooterSession;
}

namespace pelmix {

// A row of the player list: the member, and what the row shows of him.
class zv_WaitingPlayerUI final : public shooter::zv_WaitingPlayerUIBase {
public:
    explicit zv_WaitingPlayerUI(const ZorvLobbyContent& content, const shooter::zv_WaitingRoom& room, int32_t host)
        : _content(&content), _room(&room), _host(host) {}

    shooter::PlayerPtr GetPlayer() const override { return _player; }
    void SetInfo(const shooter::PlayerPtr& player) override;
    void UpdateState() override;

    std::string NickNameText, RoleText;
    // The app's user behind the player, when the server names one.
    std::string UserId;
    int Team = 0, Level = 0;
    bool Ready = false, Host = false, Local = false;
    // The row's add-friend button, which the world's friend list decides on as the row starts.
    std::optional<shooter::zv_WaitingPlayerUIPro> FriendButton;

private:
    const ZorvLobbyContent* _content;
    const shooter::zv_WaitingRoom* _room;
    int32_t _host;
    shooter::PlayerPtr _player;
};

class ShooterWaitingRoomPanel : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString roomName READ RoomName NOTIFY changed)
    Q_PROPERTY(QString mapName READ MapName NOTIFY changed)
    Q_PROPERTY(QString scene READ Scene NOTIFY changed)
    Q_PROPERTY(QString modeName READ ModeName NOTIFY changed)
    Q_PROPERTY(QString goalText READ GoalText NOTIFY changed)
    Q_PROPERTY(QString countText READ CountText NOTIFY changed)
    Q_PROPERTY(QString readyText READ ReadyText NOTIFY changed)
    Q_PROPERTY(QVariantList players READ Players NOTIFY changed)
    Q_PROPERTY(QStringList teamNames READ TeamNames CONSTANT)
    Q_PROPERTY(QStringList teamColors READ TeamColors CONSTANT)
    Q_PROPERTY(bool teamChoice READ TeamChoice NOTIFY changed)
    Q_PROPERTY(int localTeam READ LocalTeam NOTIFY changed)
    Q_PROPERTY(bool localReady READ LocalReady NOTIFY changed)
    Q_PROPERTY(bool isHost READ IsHost NOTIFY changed)
    Q_PROPERTY(bool sidesReady READ SidesReady NOTIFY changed)
    Q_PROPERTY(bool loading READ Loading NOTIFY changed)
    // Where the levels whose plans the panel draws are read from.
    Q_PROPERTY(QString contentFolder READ ContentFolder CONSTANT)

public:
    ShooterWaitingRoomPanel(Clock& clock, Executor& executor, const ZorvLobbyContent& content,
                            std::string contentFolder);
    ~ShooterWaitingRoomPanel() override;

    // Fades the lobby's black cover in over the panel for that long, and runs the second once it stands whole.
    using CoverFade = std::function<void(double seconds, std::function<void()> covered)>;

    // The room of this session whose screen the panel is; none lets it go. `active` opens or closes the panel's
    // window, as the room asks, and `cover` raises the lobby's cover before the room's map loads.
    void Attach(shooter::zv_ShooterSession* session, shooter::zv_WaitingRoom* room, std::function<void(bool)> active,
                CoverFade cover = {});

    QString RoomName() const { return _roomName; }
    QString MapName() const { return _mapName; }
    QString Scene() const { return _scene; }
    QString ModeName() const { return _modeName; }
    QString GoalText() const { return _goalText; }
    QString CountText() const { return _countText; }
    QString ReadyText() const;
    QVariantList Players() const;
    QStringList TeamNames() const { return _teamNames; }
    QStringList TeamColors() const { return _teamColors; }
    bool TeamChoice() const { return _teamChoice; }
    int LocalTeam() const;
    bool LocalReady() const { return _room && _room->IsLocalReady(); }
    bool IsHost() const;
    // False while a room whose members choose their sides has a side with nobody on it: its match could not begin, so
    // the host's Start waits and the screen says why.
    bool SidesReady() const;
    bool Loading() const { return _loading; }
    QString ContentFolder() const { return ToQt(_contentFolder); }
    const std::vector<zv_WaitingPlayerUI>& Rows() const { return _rows; }

    Q_INVOKABLE void ready();
    // The host's start: the server sends every member to the map.
    Q_INVOKABLE void start();
    Q_INVOKABLE void joinTeam(int team);
    // The add-friend button of a row (`zv_WaitingPlayerUIPro`): another player, not yet a friend, while the friend
    // list of the room's world takes more. The request goes through that list; the row then shows it as sent.
    Q_INVOKABLE void addFriend(const QString& userId);
    // Out of the room, back to the lobby.
    Q_INVOKABLE void leave();
    // The lobby's Back key: the player leaves the room, unless it is already on its way to the map.
    Q_INVOKABLE void back();

private:
    // What the room tells the screen.
    struct RoomScreen final : shooter::zv_WaitingRoomUIBase {
        explicit RoomScreen(ShooterWaitingRoomPanel& panel) : Panel(panel) {}
        void UpdateAllPlayersStates() override;
        void ShowLoadingScreen(bool show) override;
        void SetActive(bool active) override;
        void UpdatePlayerCount() override;
        void InstancePlayerList() override;
        void UpdateRoomInfoUI() override;
        void FadeInLobbyCover(double seconds, std::function<void()> covered) override;
        ShooterWaitingRoomPanel& Panel;
    };

    const ZorvLobbyContent& _content;
    std::string _contentFolder;
    RoomScreen _screen{*this};
    shooter::zv_ShooterSession* _session = nullptr;
    shooter::zv_WaitingRoom* _room = nullptr;
    std::function<void(bool)> _activate;
    CoverFade _cover;
    std::vector<zv_WaitingPlayerUI> _rows;
    QString _roomName, _mapName, _scene, _modeName, _goalText, _countText;
    QStringList _teamNames, _teamColors;
    bool _teamChoice = false, _loading = false;
    // The users asked this session.
    std::set<std::string> _asked;
};

}  // namespace pelmix
