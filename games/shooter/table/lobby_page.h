// The shooter's menu inside the app: the lobby's controller over the master of this deployment, reached through Qt's
// network classes, showing the rooms that the master's match servers hold, with the master's statistics, the region
// selector and the lobby's text chat on the app's chat connection.
#pragma once

#include <filesystem>
#include <memory>
#include <tuple>

#include "chat/service/client/lobby_chat.h"
#include "client/core/client_screen.h"
#include "games/shooter/table/level_up_window.h"
#include "games/shooter/table/offline_match_page.h"
#include "platform/async/event.h"
#include "platform/async/timer.h"
#include "platform/ui/list_model.h"
#include "shooter/loadout/lobby_rules.h"
#include "shooter/loadout/lobby_ui.h"
#include "shooter/lobby_panels/lobby_panels.h"
#include "shooter/match/idle_check.h"
#include "shooter/net/lobby_controller.h"
#include "shooter/net/lobby_statistics.h"
#include "shooter/net/master_client.h"
#include "shooter/net/ping_tracker.h"
#include "shooter/net/production_network.h"
#include "shooter/net/session.h"
#include "shooter/view/lobby/lobby_screens.h"
#include "shooter/view/lobby/waiting_room_panel.h"
#include "shooter/view/operators/operators_screen.h"

namespace pelmix::shooter {
class ShooterStage;
class zv_LobbyLoadingScreen;
class zv_ConfirmationWindow;
class zv_CanvasGroupFader;
class zv_DataBase;
class zv_CheckoutWindow;
class ITeamVoiceLink;
}  // namespace pelmix::shooter

namespace pelmix {

// A room that an app room handed over is named on the wire by its match id, 32 hexadecimal digits: the lists show it
// as an app room's match, told apart from others by the id's first four digits.
QString ZorvShownRoomName(const std::string& name);

class ShooterLobbyPage : public ClientScreen,
                         shooter::ILobbyScreens,
                         shooter::ILobbyPreferences,
                         shooter::IQuorlenLobby {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(pelmix::KeyedListModel* rooms READ Rooms CONSTANT)
    Q_PROPERTY(QString status READ Status NOTIFY changed)
    Q_PROPERTY(bool loading READ Loading NOTIFY changed)
    Q_PROPERTY(pelmix::Screen* statistics READ StatisticsPanel NOTIFY changed)
    Q_PROPERTY(pelmix::Screen* regions READ RegionsPanel NOTIFY changed)
    Q_PROPERTY(pelmix::Screen* chat READ ChatPanel NOTIFY changed)
    Q_PROPERTY(bool regionsOpen READ RegionsOpen NOTIFY changed)
    Q_PROPERTY(pelmix::Screen* matchmaking READ Matchmaking CONSTANT)
    Q_PROPERTY(pelmix::Screen* roomForm READ RoomForm CONSTANT)
    Q_PROPERTY(pelmix::Screen* loadouts READ Loadouts CONSTANT)
    Q_PROPERTY(pelmix::Screen* customizer READ Customizer CONSTANT)
    Q_PROPERTY(pelmix::Screen* emblems READ Emblems CONSTANT)
    Q_PROPERTY(QStringList classNames READ ClassNames CONSTANT)
    Q_PROPERTY(int playerClass READ CurrentClass NOTIFY changed)
    Q_PROPERTY(pelmix::Screen* operators READ Operators CONSTANT)
    Q_PROPERTY(pelmix::Screen* waitingRoom READ WaitingRoom CONSTANT)
    // The lobby's stage, whose world the settings screen edits.
    Q_PROPERTY(pelmix::shooter::ShooterStage* stage READ Stage NOTIFY changed)
    Q_PROPERTY(QString emptyText READ EmptyText NOTIFY changed)
    // Where the levels whose plans the room rows draw are read from.
    Q_PROPERTY(QString contentFolder READ ContentFolder CONSTANT)
    Q_PROPERTY(QString passwordRoom READ PasswordRoom NOTIFY changed)
    Q_PROPERTY(QString passwordLogText READ PasswordLogText NOTIFY changed)
    // Which of the lobby's add-on entries are shown, by their numbers: the Play entry is 13, the operators 10.
    Q_PROPERTY(QVariantList addonsButtons READ AddonsButtons NOTIFY changed)
    // The player's level badge: {id, name} of the level that his score reached.
    Q_PROPERTY(QVariantMap level READ LevelIcon NOTIFY changed)
    // The pop-up that tells why the player came back from his room ("kicked", "ping kick", "afk kick"); empty for
    // none.
    // A guest's name window: he types the name that he plays under, prefilled with the one he typed last.
    Q_PROPERTY(bool nameWanted READ NameWanted NOTIFY changed)
    Q_PROPERTY(QString typedName READ TypedName NOTIFY changed)
    Q_PROPERTY(QString popup READ Popup NOTIFY changed)
    Q_PROPERTY(QString popupText READ PopupText NOTIFY changed)
    // The lobby's own dialogs: a question with yes and no, a message with its close, and the cover that keeps the
    // player's hands off the lobby while it works.
    // The lobby's windows by name: the one shown with those beside it, and the content's alpha while they change.
    Q_PROPERTY(QString currentWindow READ CurrentWindow NOTIFY changed)
    Q_PROPERTY(QStringList shownWindows READ ShownWindows NOTIFY changed)
    Q_PROPERTY(double fadeAlpha READ FadeAlpha NOTIFY changed)
    Q_PROPERTY(QString confirmationText READ ConfirmationText NOTIFY changed)
    // The confirmation window's buttons: "yes" and "no", or the connection pop-up's retry and close.
    Q_PROPERTY(QString acceptText READ AcceptText NOTIFY changed)
    Q_PROPERTY(QString cancelText READ CancelText NOTIFY changed)
    // A question with nothing to accept (too few coins) shows its close button alone.
    Q_PROPERTY(bool confirmationCanAccept READ ConfirmationCanAccept NOTIFY changed)
    // The lobby's own quick match looks for a room.
    Q_PROPERTY(bool seekingMatch READ SeekingMatch NOTIFY changed)
    // The name that the player goes by: his account's nick, or what he typed as a guest.
    Q_PROPERTY(QString playerNameText READ PlayerName NOTIFY changed)
    Q_PROPERTY(QString messageText READ MessageText NOTIFY changed)
    Q_PROPERTY(bool emptyLoading READ EmptyLoading NOTIFY changed)
    // The black cover that fades in over the lobby before its level loads (`zv_CanvasGroupFader`), and its alpha.
    Q_PROPERTY(bool blackCover READ BlackCover NOTIFY changed)
    Q_PROPERTY(double blackCoverAlpha READ BlackCoverAlpha NOTIFY changed)
    // The black cover keeps the player's hands off the lobby while it rises over it, and not while it goes.
    Q_PROPERTY(bool blackCoverHolds READ BlackCoverHolds NOTIFY changed)
    // The loading cover (`zv_LobbyLoadingScreen`) while the lobby starts and connects: shown, its alpha as it fades,
    // its text and its bottom strip's show.
    Q_PROPERTY(bool coverShown READ CoverShown NOTIFY changed)
    Q_PROPERTY(double coverAlpha READ CoverAlpha NOTIFY changed)
    Q_PROPERTY(QString coverText READ CoverText NOTIFY changed)
    Q_PROPERTY(bool coverBottom READ CoverBottom NOTIFY changed)
    // The account's shop and battle pass are the lobby's windows.
    Q_PROPERTY(bool hasShop READ HasShop NOTIFY changed)

public:
    ShooterLobbyPage(ClientCode& client, const std::filesystem::path& content);
    ~ShooterLobbyPage() override;

    KeyedListModel* Rooms() { return &_rows; }
    QString ContentFolder() const { return ToQt(_contentFolder); }
    QString Status() const { return _status; }
    bool Loading() const { return _loading; }
    // The master to ask, in place of the production settings' own.
    void SetMasterUrl(std::string url) { _production.RuntimeMasterUrlOverride = std::move(url); }
    // The lobby's chat goes over the app's chat connection, which the app makes after this page and ends before it:
    // none detaches it.
    void AttachChat(chat::ChatClient* client);
    // The app's voice, which a match made or joined here moves into the player's side's channel once the match
    // server grants it; the app outlives this page.
    void SetTeamVoice(shooter::ITeamVoiceLink* link) { _teamVoice = link; }

    Screen* StatisticsPanel() { return _statisticsPanel.get(); }
    Screen* RegionsPanel() { return ServersDropdown.get(); }
    Screen* ChatPanel() { return _chatPanel.get(); }
    chat::zv_LobbyChat* Chat() { return _chat.get(); }
    bool RegionsOpen() const { return _regionsOpen; }
    Q_INVOKABLE void toggleRegions();
    // Leaves the lobby as the Back key does, to the page before it.
    Q_INVOKABLE void back();

    // The lobby's own screens.
    ZorvMatchmakingPanel* Matchmaking() { return _matchmaking.get(); }
    zv_LobbyRoomCreatorUI* RoomForm() { return _roomForm.get(); }
    ShooterLoadoutScreen* Loadouts() { return _loadouts.get(); }
    // The class dropdown of the lobby's home: the saved class, and the class that the next spawn takes.
    QStringList ClassNames() const { return _loadouts->Classes(); }
    int CurrentClass() const { return static_cast<int>(_classDropdown->Selected()); }
    Q_INVOKABLE void changePlayerClass(int value);
    ShooterCustomizerScreen* Customizer() { return _customizer.get(); }
    ZorvEmblemScreen* Emblems() { return _emblems.get(); }
    zv_PlayerSelectorLobby* Operators() { return _operators.get(); }
    // The waiting room of the room that the player joined, before its match.
    ShooterWaitingRoomPanel* WaitingRoom() { return _waitingRoom.get(); }
    // The store where the operators screen keeps each team's operator, which the match reads at the spawn.
    shooter::Preferences& OperatorStore() { return _operatorStore; }
    // A match's stage spawns the player as the operator kept here for his team, opened by what his account owns.
    void KeepOperators(shooter::ShooterStage& stage);
    shooter::zv_Lobby* Lobby() { return _lobby.get(); }
    // The lobby's session, which is its stage's: a room's match loads into that stage's world.
    shooter::zv_ShooterSession* Session() { return _session; }
    shooter::ShooterStage* Stage() { return _stage.get(); }
    QString EmptyText() const { return ToQt(_roomList.NoRoomText()); }
    QString PasswordRoom() const { return EnterPasswordUI.Room; }
    QString PasswordLogText() const { return EnterPasswordUI.PasswordLogText; }
    // A row of the room list was pressed; a private room asks for its password first.
    Q_INVOKABLE void join(const QString& key);
    // A friend's room: the lobby opens and joins it once its list shows it.
    void JoinFriendRoom(const std::string& room);
    // Where each of these names is, as the master knows.
    Task<shooter::MasterFriendsResult> FetchFriends(std::vector<std::string> names) {
        return _master.FetchFriends(std::move(names));
    }
    // The password prompt's button.
    Q_INVOKABLE void EnterPassword(const QString& password) { OnEnterPassworld(password); }
    Q_INVOKABLE void closePassword();
    // The level window: {number, name} of a level that the account reached since this device last showed one.
    QVariantMap LevelIcon();
    static constexpr int OperatorsEntry = 10, PlayEntry = 13;
    QVariantList AddonsButtons() const;
    // Shows or hides an add-on entry; a number outside the entries changes nothing.
    void SetActiveAddonObject(int index, bool active);
    bool NameWanted() const { return _nameWanted; }
    QString TypedName() const { return PlayerNameField; }
    Q_INVOKABLE void setTypedName(const QString& name) { PlayerNameField = name; }
    // The guest's typed name: an empty one is ignored, one that the game data refuses empties the field, and an
    // accepted one is the lobby's from now on.
    Q_INVOKABLE void EnterName(const QString& name);
    // The lobby's windows: the home with its top menu, the Play panel and the room form over them, and the
    // barracks' screens, which fade in over everything.
    static constexpr std::string_view MainWindowName = "home";
    static constexpr std::string_view WaitingRoomWindow = "waiting room";
    Q_INVOKABLE void ChangeWindow(const QString& name) { _ui.ChangeWindow(ToStd(name)); }
    Q_INVOKABLE void Home() { _ui.Home(); }
    QString CurrentWindow() const { return ToQt(_ui.currentWindow()); }
    QStringList ShownWindows() const;
    double FadeAlpha() const { return _ui.FadeAlpha(); }
    const shooter::zv_LobbyUI& UI() const { return _ui; }
    // A pop-up by its name; one of no pop-up shows nothing.
    void ShowPopup(std::string_view key) override { _ui.ShowPopUpWindow(key); }
    QString Popup() const { return ToQt(std::string(_ui.PopUp())); }
    QString PopupText() const;
    Q_INVOKABLE void closePopup();
    // The confirmation window asks the text; the answer runs onYes or onNo once and closes it. A new question takes
    // the place of one still open, whose onNo runs.
    void ShowConfirmationWindow(const std::string& text, std::function<void()> onYes, std::function<void()> onNo = {});
    QString ConfirmationText() const;
    bool ConfirmationCanAccept() const;
    QString AcceptText() const;
    QString CancelText() const;
    bool SeekingMatch() const { return SeekingMatchUI; }
    QString PlayerName() const { return PlayerNameText; }
    Q_INVOKABLE void answerConfirmation(bool yes);
    // The message window over the whole lobby; an empty text closes it.
    void ShowOverAllMessage(const std::string& text);
    QString MessageText() const { return _message; }
    Q_INVOKABLE void closeMessage() { ShowOverAllMessage({}); }
    void ShowEmptyLoading(bool show);
    bool EmptyLoading() const { return overAllEmptyLoading; }
    // The lobby's offline play: the black cover fades in, then the offline room's level loads on this phone with the
    // player and the bots; leaving it lifts the cover from the lobby again.
    static constexpr Duration LocalLevelFade = 750ms;
    Q_INVOKABLE void LoadLocalLevel();
    // The home's quick play: the lobby's own search, which joins a waiting room with space or makes a public one.
    Q_INVOKABLE void AutoMatch();
    bool BlackCover() const { return _blackCover; }
    bool BlackCoverHolds() const { return _blackCover || _roomCover; }
    double BlackCoverAlpha() const;
    bool CoverShown() const;
    double CoverAlpha() const;
    QString CoverText() const;
    bool CoverBottom() const;
    static int BlackCoverFadeMs() {
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(LocalLevelFade).count());
    }
    ShooterOfflineMatchPage& OfflineMatch() { return *_offline; }
    ZorvLevelUpWindow& LevelUpWindow() { return _levelUp; }
    // A match took the player out of his room: the lobby keeps the kick's mark for its pop-up, and the network's
    // room kick writes into the lobby's store.
    void WatchKicks(shooter::zv_RealtimeNetwork& network);
    // A match's summary has ended, which the account server credited with `scoreGained`: the level badge and, when
    // the player reached a new level, its window show it from now on, as the next sign-in would. With
    // `MatchCredited` the account's reading brings them, and nothing is added here.
    void TakeMatchScore(int scoreGained);
    // As the match's summary ends: the server has credited the match to the account.
    std::function<void()> MatchCredited;
    // The account was read again from the server: the badge and a level reached follow its score.
    void AccountRead();
    // A kick is waiting for its pop-up: the way back from the match opens the lobby.
    bool HasKickToShow() const { return shooter::HasKickPopups(*this, _kickMarks); }
    // The loadout that the player's next match spawns him with (`zv_SpawnLoadout`), checked for his account.
    std::array<int, 4> SpawnEquip();
    // The emblem and calling card that the player's account has equipped, as the "cardID" that others' kill cameras
    // draw.
    std::string CardID();
    // The player's fitted guns (`zv_CustomizerSelection`), as the customiser saved them on this device.
    std::map<int, shooter::AttachmentIds> FittedGuns();
    // The shooter's content as the lobby's screens read it.
    const ZorvLobbyContent& Content() const { return *_content; }
    // The account's shop and battle pass, which the lobby's windows "shop" and "battle pass" open over it, each at its
    // tab; closing the shop brings the lobby's home back.
    static constexpr std::string_view ShopWindow = "shop", BattlePassWindow = "battle pass";
    void SetShopWindows(Screen* shop, std::function<void(int tab)> openTab);
    bool HasShop() const { return _shop != nullptr; }
    // The signed-in shooter account, whose meta data keeps loadouts and badges; none plays as a guest.
    void AttachAccount(shooter::zv_DataBase* account) { _account = account; }
    // The key of the account that the player is signed in to now, which every registration with a match server
    // carries so that his matches credit it; empty for a guest.
    std::string AccountKey() const;

private:
    void OnShown() override;
    void OnHidden() override;

    // The lobby's screens.
    void ShowLoading(std::string_view text) override;
    void HideLoading(double afterSeconds) override;
    void ShowMainWindow() override;
    void ShowConnectionPopup(const std::string& text, std::function<void()> retry) override;
    void ShowSeekingMatch(bool shown) override;
    // A room's flow covers the lobby with the black screen while it works; the room shown, or the flow's end, lifts it.
    void FadeCover(bool in, double seconds) override;
    // The cover rises over the lobby for that long, and `covered` runs once it stands whole.
    void RaiseRoomCover(double seconds, std::function<void()> covered);
    void LiftRoomCover(double seconds);
    void RoomListChanged() override;
    void OpenPasswordPrompt(const shooter::RoomListEntry& room) override;
    void LoadScene(const std::string& sceneName) override;
    // The Play panel's side of the lobby: a quick-play room of the master, or the room it makes.
    std::string NickName() const override;
    bool UsesRealtimeBackend() const override;
    Task<std::optional<std::string>> FindOpenRoom(shooter::GameMode mode) override;
    void JoinToRoom(const std::string& roomName) override;
    void CreateRoom(shooter::ZORVRoomInfo room) override;
    ZorvLobbyAccount Account();
    void MakeLobby();
    void MakeOperators(const std::filesystem::path& content);
    // Where the lobby keeps the player's name and preferred region: the device's settings.
    std::string GetString(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;

    struct Row {
        QString Key;
        QString Name, Map, Players, Mode, Goal;
        // The room's level, whose plan the row shows.
        QString Scene;
        bool Full = false, Private = false;
    };

    shooter::zv_ProductionNetwork _production;
    std::unique_ptr<shooter::IMasterHttp> _http;
    shooter::zv_MasterServerClient _master;
    // The client world whose session the lobby leads: a room joined has its waiting room there, and its match loads
    // there.
    std::unique_ptr<shooter::ShooterStage> _stage;
    shooter::ITeamVoiceLink* _teamVoice = nullptr;
    // The friend's room to join as soon as the list holds it.
    std::string _friendRoom;
    shooter::zv_ShooterSession* _session = nullptr;
    std::unique_ptr<ShooterWaitingRoomPanel> _waitingRoom;
    std::shared_ptr<std::function<void()>> _cardOnReset;
    // The room taken: the join's cover goes, the world gets the lobby's choices and others see the player's card.
    void OnJoined();
    bool _wasJoined = false;
    // The room's map loaded: its match shows, taking the player out when he stands idle, where the game data asks
    // it (his world holds him to the room's ping limit).
    void CheckRoomMatch();
    std::unique_ptr<shooter::zv_AFKWatch> _idleCheck;
    void PublishCard();
    std::unique_ptr<shooter::zv_Lobby> _lobby;
    bool _useLobbyChat = true;
    std::unique_ptr<chat::zv_LobbyChat> _chat;
    std::unique_ptr<ZorvLobbyChatPanel> _chatPanel;
    std::unique_ptr<shooter::zv_RealtimeStatistics> _statistics;
    std::unique_ptr<ZorvLobbyStatistics> _statisticsPanel;
    std::unique_ptr<shooter::zv_RegionSelector> _regions;
    // The region choice.
    std::unique_ptr<ZorvRegionSelector> ServersDropdown;
    bool _regionsOpen = false;
    std::unique_ptr<ZorvLobbyContent> _content;
    shooter::zv_LobbyRoomList _roomList;
    shooter::zv_DataBase* _account = nullptr;
    std::unique_ptr<shooter::zv_CheckoutWindow> _checkout;
    std::unique_ptr<shooter::zv_Quorlen> _quorlen;
    std::unique_ptr<ZorvMatchmakingPanel> _matchmaking;
    std::unique_ptr<zv_LobbyRoomCreatorUI> _roomForm;
    std::unique_ptr<ShooterLoadoutScreen> _loadouts;
    std::unique_ptr<shooter::zv_LoadoutDropdown> _classDropdown;
    std::unique_ptr<ShooterCustomizerScreen> _customizer;
    std::unique_ptr<ZorvEmblemScreen> _emblems;
    LobbyOperatorPreferences _operatorStore{static_cast<shooter::ILobbyPreferences&>(*this)};
    std::unique_ptr<zv_PlayerSelectorLobby> _operators;
    // The password prompt: the room that it asks for, none while it is closed, and its error line.
    struct PasswordPrompt {
        QString Room;
        QString PasswordLogText;
    };
    PasswordPrompt EnterPasswordUI;
    void OnEnterPassworld(const QString& password);
    // The level reached since the lobby last showed, over the lobby or the room that a match came back to.
    ZorvLevelUpWindow _levelUp{_client};
    shooter::KickMarks _kickMarks;
    // The player's name: a signed-in player's is his account's nick, a guest's what he types.
    void TakePlayerName();
    bool _nameWanted = false, _guestNamed = false;
    // The guest's name field: what he typed, emptied when the name is refused.
    QString PlayerNameField;
    shooter::zv_LobbyUI _ui;
    Subscription _uiChanges;
    // The screen that each window shows, where it has one.
    std::vector<std::pair<std::string, Screen*>> _windowScreens;
    void MakeWindows();
    void ShowWindowScreens();
    Screen* _shop = nullptr;
    std::function<void(int tab)> _openShopTab;
    // The shop's tab that the lobby's window opened, -1 while no window of the lobby holds it.
    int _shopTab = -1;
    void ShowShopWindow();
    struct Confirmation {
        QString Text;
        std::function<void()> OnYes, OnNo;
        // Its buttons' texts; empty for "yes" and "no".
        QString AcceptText, CancelText;
    };
    // The lobby's pieces in its world: the loading cover, the confirmation window and the black screen's fader.
    void MakeLobbyPieces();
    void ReadPieces();
    shooter::zv_LobbyLoadingScreen* _cover = nullptr;
    shooter::zv_ConfirmationWindow* _confirmationWindow = nullptr;
    shooter::zv_CanvasGroupFader* _blackScreenFader = nullptr;
    std::tuple<bool, double, bool, double> _piecesShown{};
    // The additions to the account's friend list that are on their way to its server.
    std::unique_ptr<Scope> _friendChanges;
    // The confirmation window's cancel button's text, empty for "no"; a question asked while an answer runs.
    QString _cancelText;
    bool _answering = false;
    std::optional<Confirmation> _nextQuestion;
    void Ask(Confirmation question);
    // The connection's question: whether to try the game server again, in the confirmation window.
    void connectionPopupMessage(const std::string& text, std::function<void()> retry);
    bool SeekingMatchUI = false;
    QString PlayerNameText;
    QString _message;
    std::array<bool, PlayEntry + 1> _addons{};
    // The cover that keeps the player's hands off the lobby while it works.
    bool overAllEmptyLoading = false;
    std::unique_ptr<ShooterOfflineMatchPage> _offline;
    bool _blackCover = false;
    // The black screen stands over the lobby for a room's flow.
    bool _roomCover = false;
    void PlayLocalLevel();
    // The lobby's choices in a match's world: the loadout, the fitted guns and the operators.
    void PrepareMatch(shooter::ShooterStage& stage);
    void LoadSettings();
    void ShowKickPopups();
    // Opens the window of a level reached since this device last showed one, unless a match of the lobby shows, over
    // whose end it would stand: then it waits until that match is gone.
    void CheckNewLevel();
    bool _levelWaits = false;
    // The room whose password went to the server, and how many joins it had refused before.
    struct PasswordTry {
        shooter::RoomListEntry Room;
        int Refused = 0;
    };
    std::optional<PasswordTry> _passwordTry;
    struct Joining {
        int Refused = 0;
        Duration Since{};
    };
    std::optional<Joining> _joining;
    void CheckJoinAnswer();
    void CheckPasswordAnswer();
    bool _lobbyReady = false;
    Subscription _frames;
    QString _status;
    bool _loading = true;
    bool _started = false;
    std::string _contentFolder;
    ListModel<Row> _rows{{"key", &Row::Key},         {"name", &Row::Name}, {"map", &Row::Map},
                         {"players", &Row::Players}, {"mode", &Row::Mode}, {"goal", &Row::Goal},
                         {"scene", &Row::Scene},     {"full", &Row::Full}, {"private", &Row::Private}};
};

}  // namespace pelmix
