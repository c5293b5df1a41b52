// The shooter's account windows over the Qt-free way in: one window at a time, the loading cover, the log line, the
// message windows and the ban screen, and the keyboard walk of each window's controls.
#pragma once

#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/screen.h"
#include "shooter/accounts/friend_list.h"
#include "shooter/accounts/login_flow.h"
#include "shooter/accounts/ui_navigation.h"

namespace pelmix {

// Where a friend is, as the shooter's lobby hears it: online, and the room he plays in while he plays.
struct FriendState {
    std::string Name;
    bool Online = false;
    std::string Room;
};
// The friends' states in the order asked; none when nobody answered.
using FriendLookup = std::function<Task<std::optional<std::vector<FriendState>>>(std::vector<std::string>)>;

class ZorvAccountScreens : public Screen, public shooter::zv_MireloUIBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int window READ Window NOTIFY changed)
    Q_PROPERTY(bool loading READ Loading NOTIFY changed)
    Q_PROPERTY(QString loadingText READ LoadingText NOTIFY changed)
    Q_PROPERTY(QString logText READ LogText NOTIFY changed)
    Q_PROPERTY(int message READ Message NOTIFY changed)
    Q_PROPERTY(bool canRetry READ CanRetry NOTIFY changed)
    Q_PROPERTY(bool banned READ Banned NOTIFY changed)
    Q_PROPERTY(QString banReason READ BanReason NOTIFY changed)
    Q_PROPERTY(QString banAuthor READ BanAuthor NOTIFY changed)
    Q_PROPERTY(bool guestShown READ GuestShown NOTIFY changed)
    Q_PROPERTY(bool appSignIn READ AppSignIn CONSTANT)
    Q_PROPERTY(bool emailRequired READ EmailRequired CONSTANT)
    Q_PROPERTY(int maxNickNameLenght READ MaxNickNameLenght CONSTANT)
    Q_PROPERTY(bool ownAccount READ OwnAccount NOTIFY changed)
    Q_PROPERTY(QString userName READ UserName NOTIFY changed)
    Q_PROPERTY(QString kills READ Kills NOTIFY changed)
    Q_PROPERTY(QString deaths READ Deaths NOTIFY changed)
    Q_PROPERTY(QString score READ Score NOTIFY changed)
    Q_PROPERTY(QString playTime READ PlayTime NOTIFY changed)
    Q_PROPERTY(QString coins READ Coins NOTIFY changed)
    Q_PROPERTY(QVariantList coinTiles READ CoinTiles NOTIFY changed)
    Q_PROPERTY(QString selected READ Selected NOTIFY changed)
    Q_PROPERTY(bool remember READ Remember NOTIFY changed)
    Q_PROPERTY(QString rememberedUser READ RememberedUser CONSTANT)
    Q_PROPERTY(QString lockText READ LockText NOTIFY changed)
    Q_PROPERTY(bool lockDone READ LockDone NOTIFY changed)
    Q_PROPERTY(int resendWait READ ResendWait NOTIFY changed)
    Q_PROPERTY(bool resendFieldShown READ ResendFieldShown NOTIFY changed)
    Q_PROPERTY(QString clanName READ ClanName NOTIFY changed)
    Q_PROPERTY(QVariantList ranking READ Ranking NOTIFY changed)
    Q_PROPERTY(bool canChangeNick READ CanChangeNick NOTIFY changed)
    Q_PROPERTY(bool nickNeedsPassword READ NickNeedsPassword NOTIFY changed)
    Q_PROPERTY(bool isStaff READ IsStaff NOTIFY changed)
    Q_PROPERTY(bool ticketShown READ TicketShown NOTIFY changed)
    Q_PROPERTY(QString ticketMessage READ TicketMessage NOTIFY changed)
    Q_PROPERTY(QString ticketReply READ TicketReply NOTIFY changed)
    Q_PROPERTY(bool ticketCanClose READ TicketCanClose NOTIFY changed)
    Q_PROPERTY(QVariantList friends READ Friends NOTIFY changed)
    Q_PROPERTY(QString friendsOnline READ FriendsOnline NOTIFY changed)
    Q_PROPERTY(bool friendBusy READ FriendBusy NOTIFY changed)
    Q_PROPERTY(bool onlineFirst READ OnlineFirst NOTIFY changed)
    Q_PROPERTY(bool isExpand READ IsExpand NOTIFY changed)

public:
    ZorvAccountScreens(Clock& clock, Executor& executor, shooter::zv_DataBase& database,
                       shooter::LoginFlowSettings settings);

    shooter::zv_Seltra& Flow() { return *_flow; }
    shooter::zv_AxisUINavigation& Navigation() { return _navigation; }

    int Window() const { return static_cast<int>(_window); }
    bool Loading() const { return _loading; }
    QString LoadingText() const { return _loadingText; }
    QString LogText() const { return _logText; }
    int Message() const { return _message; }
    bool CanRetry() const { return static_cast<bool>(_retry); }
    bool Banned() const { return !_banReason.isEmpty(); }
    QString BanReason() const { return _banReason; }
    QString BanAuthor() const { return _banAuthor; }
    bool GuestShown() const { return _guestShown; }
    bool AppSignIn() const { return _flow->CanSignInWithApp(); }
    bool EmailRequired() const;
    // The sign-up's longest login name.
    int MaxNickNameLenght() const { return _database.Data().maxNickNameLenght; }
    bool OwnAccount() const;
    QString UserName() const;
    QString Kills() const;
    QString Deaths() const;
    QString Score() const;
    QString PlayTime() const;
    QString Coins() const;
    // Each coin's balance under its name, in the content's order: [NAME, balance].
    QVariantList CoinTiles() const;
    // The names of the coins, in order; a single unnamed coin is "COINS".
    void SetCoinNames(std::vector<std::string> names) { _coinNames = std::move(names); }
    QString Selected() const { return ToQt(_navigation.Selected()); }
    bool Remember() const { return _flow->RememberMe(); }
    // The sign-in's login name as the device remembers it, where the settings remember names.
    QString RememberedUser() const { return ToQt(_flow->RememberedUserName()); }
    // The sign-in lock's rest, "04m:59s".
    QString LockText() const;
    bool LockDone() const { return LockLeft() <= 0; }
    // Seconds until another confirmation mail may be asked for.
    int ResendWait() const;
    bool ResendFieldShown() const { return _resendFieldShown; }
    QString ClanName() const { return _clanName; }
    QVariantList Ranking() const { return _ranking; }
    bool CanChangeNick() const { return _database.Data().PlayerCanChangeNick; }
    // An own account proves itself by its password once more; the app's user by his session alone.
    bool NickNeedsPassword() const { return !_database.CacheAccessToken.empty(); }
    bool IsStaff() const;
    bool TicketShown() const { return _ticket.has_value(); }
    QString TicketMessage() const { return _ticket ? ToQt(_ticket->first) : QString(); }
    // "AWAITING FOR REPLY..." until staff answer.
    QString TicketReply() const;
    bool TicketCanClose() const { return _ticket && !_ticket->second.empty(); }

    // The account's friends, online ones first, each with his state and the room he plays in; the add button waits
    // while the server checks a name.
    QVariantList Friends() const;
    // "{online}/{all}".
    QString FriendsOnline() const;
    bool FriendBusy() const { return _friendBusy; }
    // The friends' order: online ones first, or as they were added.
    bool OnlineFirst() const { return _onlineFirst; }
    // The friends' window wide, each row with where the friend is.
    bool IsExpand() const { return _isExpand; }
    // Asked once a second while the friends' window shows; without one every friend shows offline.
    FriendLookup LookUpFriends;
    // A friend's join button: into his room.
    std::function<void(const std::string& room)> JoinFriendRoom;

    Q_INVOKABLE void start() { _flow->Start(); }
    Q_INVOKABLE void signIn(const QString& user, const QString& password);
    Q_INVOKABLE void signUp(const QString& user, const QString& nick, const QString& password, const QString& repeat,
                            const QString& email);
    Q_INVOKABLE void submitNick(const QString& nick) { _flow->SubmitNick(ToStd(nick)); }
    Q_INVOKABLE void requestReset(const QString& user, const QString& email);
    Q_INVOKABLE void reset(const QString& key, const QString& password, const QString& repeat);
    Q_INVOKABLE void changePassword(const QString& current, const QString& next, const QString& repeat);
    // The first press shows the e-mail field; a press with an address sends.
    Q_INVOKABLE void resend(const QString& email);
    Q_INVOKABLE void setRemember(bool remember);
    Q_INVOKABLE void refreshRanking();
    Q_INVOKABLE void changeNick(const QString& password, const QString& nick);
    // The submit button is there once the title has 3 letters and the text 8.
    Q_INVOKABLE bool ticketReady(const QString& title, const QString& text) const {
        return title.trimmed().size() > 2 && text.trimmed().size() > 7;
    }
    Q_INVOKABLE void submitTicket(const QString& title, const QString& text);
    Q_INVOKABLE void closeTicket();
    // A nick the server knows, added and saved; the answer is the log line.
    Q_INVOKABLE void addFriend(const QString& name);
    Q_INVOKABLE void removeFriend(const QString& name);
    Q_INVOKABLE void sortOnline(bool onlineFirst);
    // Widens the friends' window or narrows it again.
    Q_INVOKABLE void expand();
    // "This room doesn't exits more" when the friend is in none.
    Q_INVOKABLE void joinFriend(const QString& name);
    // The administration panel, for staff.
    Q_INVOKABLE void loadAdminPanel() {
        if (LoadAdminPanel) LoadAdminPanel();
    }
    std::function<void()> LoadAdminPanel;
    // The lock's Continue, once it has run out.
    Q_INVOKABLE void endLock();
    Q_INVOKABLE void playAsGuest() { _flow->PlayAsGuest(); }
    // Back from the own accounts to the app's user.
    Q_INVOKABLE void signInWithApp() { _flow->SignInWithApp(); }
    Q_INVOKABLE void continueOn() { _flow->Continue(); }
    Q_INVOKABLE void signOut();
    // The typed word must be the game's name, in any letter case.
    Q_INVOKABLE void deleteAccount(const QString& confirmation);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void open(int window);
    // The window's keys: Tab (with Shift), an arrow, a submit key.
    Q_INVOKABLE void tab(bool shift);
    Q_INVOKABLE void arrow(double vertical, bool letterHeld);
    Q_INVOKABLE void submitKey();
    Q_INVOKABLE void select(const QString& name);
    // The shop and the clans, from the summary; nothing before their screens are given.
    Q_INVOKABLE void openShop() {
        if (OpenShop) OpenShop();
    }
    Q_INVOKABLE void openClans() {
        if (OpenClans) OpenClans();
    }
    std::function<void()> OpenShop, OpenClans;
    // Opens the shooter's menu, the scene the way in ends on.
    std::function<void()> OpenMenu;

    // Another account signs in, or none: nothing of the last one's ticket, clan, friends and messages stays.
    void ForgetAccount();

    // The scene the flow asked for, once it did.
    const std::string& LoadedScene() const { return _scene; }

signals:
    // The view presses the control of that name.
    void pressed(const QString& name);
    // A window opened: its fields start empty, and the keyboard goes to its first.
    void windowOpened(int window);
    // The keys moved the selection: the keyboard follows it.
    void selectionMoved();

private:
    void ShowLoading(std::string_view text) override;
    void HideLoading() override;
    void OpenWindow(shooter::AccountWindow window) override;
    void SetLogText(std::string_view text) override;
    void SetActiveMessageWindow(shooter::MessageType message, std::function<void()> retry) override;
    void ShowBan(std::string_view reasonLine, std::string_view authorLine) override;
    void HideBan() override;
    void SetPlayAsGuestButtonActive(bool shown) override;
    void LoadScene(const std::string& scene) override;
    // The window's controls in the order Tab walks them.
    void Walk(shooter::AccountWindow window);
    Task<> Delete();
    void OnShown() override;
    int64_t LockLeft() const;
    // Once a second while a window counts down: the lock, or the wait for another mail.
    Task<> CountDown();
    Task<> LoadClanName();
    // The summary's "Clan:" line, from the server, or none without a clan.
    void ShowClanLine();
    // Once a second while the friends' window shows.
    Task<> PollFriends();
    Task<> FetchRanking();
    Task<> ChangeNick(std::string nick);
    Task<> CheckTicket();
    // The support script's form, by the signed-in nick.
    Task<shooter::MireloResult> Support(HttpPairs form);

    Clock& _clock;
    shooter::zv_DataBase& _database;
    shooter::zv_AxisUINavigation _navigation;
    std::unique_ptr<shooter::zv_Seltra> _flow;
    shooter::AccountWindow _window = shooter::AccountWindow::SignIn;
    bool _loading = true;
    QString _loadingText;
    QString _logText;
    int _message = -1;
    std::function<void()> _retry;
    QString _banReason, _banAuthor;
    bool _guestShown = false;
    std::vector<std::string> _coinNames;
    std::string _resetUser;
    std::string _scene;
    bool _resendFieldShown = false;
    QString _clanName;
    QVariantList _ranking;
    bool _rankingBusy = false;
    // The open ticket: its text and the staff's reply.
    std::optional<std::pair<std::string, std::string>> _ticket;
    int64_t _ticketId = 0;
    shooter::zv_FriendList _friends;
    bool _friendBusy = false;
    bool _onlineFirst = true;
    bool _isExpand = false;
    std::vector<FriendState> _friendStates;
    bool _polling = false;
    // Each message shown counts, so that an older one's end leaves a newer one be.
    uint64_t _logShown = 0;
    static constexpr Duration ProfileMessageTime = 5s;
    static constexpr Duration FriendMessageTime = 3s;
    Scope _counting;
};

}  // namespace pelmix
