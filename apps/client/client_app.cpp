#include "apps/client/client_app.h"

#include <QCoreApplication>

#include "client/core/app_actions.h"
#include "client/core/game_hand_off.h"
#include "client/core/page_stack.h"
#include "client/social/account/account_actions.h"
#include "client/social/lists/user_rows.h"
#include "client/tools/page/developer_page.h"
#include "games/client_games.h"
#include "games/shooter/table/game_manager.h"
#include "games/shooter/table/match_page.h"
#include "platform/ui/preferences.h"
#include "shooter/master_qt/qt_master_http.h"
#include "shooter/net/client_identity.h"
#include "shooter/view/accounts/account_screens.h"

namespace pelmix {
namespace {

MicPreferences StoredIn(Preferences& preferences) {
    return {.Get = [&preferences](const std::string& key) { return preferences.GetInt(key); },
            .Set = [&preferences](const std::string& key, int value) { preferences.SetInt(key, value); }};
}

// The master's word on where each friend is, as the account's friend rows show it.
Task<std::optional<std::vector<FriendState>>> FriendsFromMaster(ShooterLobbyPage& lobby,
                                                                std::vector<std::string> names) {
    const shooter::MasterFriendsResult result = co_await lobby.FetchFriends(std::move(names));
    if (result.Failed) co_return std::nullopt;
    std::vector<FriendState> states;
    for (const shooter::MasterFriendPresence& status : result.Friends) {
        states.push_back({status.Name, status.Online, status.InRoom ? status.RoomName : std::string()});
    }
    co_return states;
}

}  // namespace

ClientApp::ClientApp(const ClientAppSettings& settings, ClientEnvironment environment, Microphones microphones)
    : Client(settings.Client, environment, ClientCatalogue()),
      MicEngine(microphones.Engine, StoredIn(Client.Prefs())),
      ShooterRoomSettings(Client, settings.ShooterContent.empty() ? PELMIX_SHOOTER_CONTENT : settings.ShooterContent),
      ShooterLobby(Client, settings.ShooterContent.empty() ? PELMIX_SHOOTER_CONTENT : settings.ShooterContent),
      Chat(Client, settings.Chat, {Audio, MicEngine, microphones.Fallback, Files}),
      Voice(Client, Audio, MicEngine, microphones.Fallback),
      Window(ToQt(settings.WindowTitle)) {
    // The shooter's worlds mix their sounds into the app's.
    Client.SetSpeaker(&Audio);
    _subscriptions += Client.Events.SoundRequested.Subscribe([this](const std::string& name) { Sounds.Play(name); });
    _subscriptions += Client.Events.CueRequested.Subscribe([this](const ClipPtr& clip) {
        Cues.SetClip(clip);
        if (clip) Cues.Play();
    });
    Client.AddOverlay(Files);
    Client.AddOverlay(ShooterRoomSettings);
    Lobby.MakeRoom.Panel().SetConfigPanel(ShooterRoomSettings);
    _subscriptions += ShooterRoomSettings.Confirmed.Subscribe([this] { Lobby.MakeRoom.Panel().GameSettingsChosen(); });
    ShooterLobby.AttachChat(&Chat.Client);
    ShooterLobby.SetTeamVoice(&TeamVoice);
    if (!settings.ShooterMaster.empty()) ShooterLobby.SetMasterUrl("http://" + settings.ShooterMaster);
    // The shooter's matches read the content that its rooms' settings offer.
    if (auto* shooter = shooterroom::ShooterTableOf(Client.Games())) {
        if (!settings.ShooterContent.empty()) shooter->Page().SetContentFolder(settings.ShooterContent);
        shooter->Page().SetTeamVoice(&TeamVoice);
    }
    // A match spawns the player with the lobby's loadout and fitted guns, and ends on its summary.
    if (auto* shooter = shooterroom::ShooterTableOf(Client.Games())) {
        shooter->Page().AttachLobby(ShooterLobby);
        // A player kicked from the match comes back to the lobby, which tells him why.
        _subscriptions += shooter->Bridge().Returned.Subscribe([this](bool) {
            if (ShooterLobby.HasKickToShow()) ShooterLobby.Show();
        });
    }
    AddLobbyControls();
    AddAccountControls();
    AddShooterAccounts(settings);
    if (Client.Config.Developer) {
        AddDeveloperPage(settings.Developer);
        AddDeveloperLists();
    }

    Client.Start();
    Client.AttachTo(Window);
}

ClientApp::~ClientApp() {
    ShooterLobby.AttachChat(nullptr);
    ShooterLobby.AttachAccount(nullptr);
    ShooterLobby.SetShopWindows(nullptr, {});
    Client.Stop();
}

void ClientApp::AddLobbyControls() {
    const auto showFriends = [this] { Lobby.Lists.ShowOnlineList(); };
    const auto showBlocked = [this] { Lobby.Lists.ShowBlockList(); };
    Shell.Games.Buttons.Add(
        {.Id = "onlineFriends", .Label = "دوستان آنلاین", .Icon = "account-multiple", .Run = showFriends});
    // The shooter's own menu: the rooms of the deployment's match servers, and its offline play, sideways.
    // Both close by hiding themselves, and no back step brings them back afterwards.
    Client.AddPage(ShooterLobby, {.ClosesWhenHidden = true});
    Client.AddPage(ShooterLobby.OfflineMatch(), {.ClosesWhenHidden = true, .Landscape = true});
    // A player comes into the lobby signed in to his shooter account, whose windows then give way to it, so that
    // the lobby shows what he owns and buys for him.
    Shell.Games.Buttons.Add({.Id = "shooterLobby", .Label = "لابی تیراندازی", .Icon = "crosshairs-gps", .Run = [this] {
                                 if (ShooterAccounts && !ShooterAccounts->Session().IsUserLogged()) {
                                     ShooterAccounts->Open();
                                 } else {
                                     ShooterLobby.Show();
                                 }
                             }});
    Shell.Settings.AccountRows.Add(
        {.Id = "blockList", .Label = "کاربران بلاک‌شده", .Icon = "block-helper", .Run = showBlocked});
}

void ClientApp::AddShooterAccounts(const ClientAppSettings& settings) {
    if (settings.ShooterAccounts.empty()) return;
    ShooterAccounts = std::make_unique<ShooterAccountsEntry>(
        Client.GetClock(), Client.GetExecutor(), settings.ShooterAccounts,
        settings.ShooterContent.empty() ? PELMIX_SHOOTER_CONTENT : settings.ShooterContent,
        [this](std::function<void(const std::string&)> done) { return Client.RequestTicket(std::move(done)); },
        &Client.Prefs());
    // The account's windows close by hiding themselves, also when they give way to the lobby: a window closed stays
    // closed.
    for (Screen* page : ShooterAccounts->Pages()) Client.AddPage(*page, {.ClosesWhenHidden = true});
    // Two windows on one machine are two clients to the account server too: the device id takes the client id.
    std::vector<std::string> arguments;
    if (QCoreApplication::instance()) {
        for (const QString& argument : QCoreApplication::arguments()) arguments.push_back(argument.toStdString());
    }
    shooter::zv_ClientIdentity identity;
    identity.Initialize(Client.Config.ShooterClientId, arguments, Client.Config.DataPath);
    ShooterAccounts->SetDevice(identity.DeviceId(Client.DiviceID));
    // The lobby's loadouts, customiser and badges read what the account owns and buy through it.
    ShooterLobby.AttachAccount(&ShooterAccounts->Session());
    ShooterLobby.MatchCredited = [this] { ShooterAccounts->RefreshAccount(); };
    // Each reading of the account, also of a change that the server made meanwhile, moves the lobby's level badge.
    ShooterAccounts->AccountRead = [this] { ShooterLobby.AccountRead(); };
    // The friends' window hears from the lobby's master where each friend is, and its join goes through the lobby.
    ShooterAccounts->Screens().LookUpFriends = [this](std::vector<std::string> names) {
        return FriendsFromMaster(ShooterLobby, std::move(names));
    };
    ShooterAccounts->Screens().JoinFriendRoom = [this](const std::string& room) { ShooterLobby.JoinFriendRoom(room); };
    // The lobby's shop and battle pass are the account's, each at its tab.
    ShooterLobby.SetShopWindows(&ShooterAccounts->Shop(), [this](int tab) { ShooterAccounts->Shop().openTab(tab); });
    ShooterAccounts->SetMenu([this] {
        // The account's windows gave way to the lobby, which Back leaves for them again.
        if (PageManager* account = Client.Pages().PageOf(ShooterAccounts->Pages().front())) account->ForceRegister();
        ShooterLobby.Show();
    });
    Shell.Games.Buttons.Add({.Id = "shooterAccount", .Label = "حساب تیراندازی", .Icon = "account-star", .Run = [this] {
                                 ShooterAccounts->Open();
                             }});
}

void ClientApp::AddAccountControls() {
    const auto share = [this] { ShareAndCopyInviteCode(Client); };
    const auto signOut = [this] { Exit(Client); };
    Shell.Settings.ChangeAvatar = [this] { Social.Avatar.ProfilePiker(); };
    Shell.Settings.AccountRows.Add(
        {.Id = "shareCode", .Label = "دعوت از دوستان", .Icon = "share-variant", .Order = 40, .Run = share});
    Shell.Settings.AccountRows.Add(
        {.Id = "signOut", .Label = "خروج از حساب", .Icon = "logout", .Order = 100, .Run = signOut, .Danger = true});
}

void ClientApp::AddDeveloperLists() {
    ActionList& rows = Shell.Settings.DeveloperRows;
    const auto add = [&rows](const char* id, const char* label, Callback show) {
        rows.Add({.Id = id, .Label = label, .Icon = "format-list-bulleted", .Run = std::move(show)});
    };
    add("requestList", "درخواست‌های دوستی", [this] { ShowFriendRequestList(Client); });
    // Several copies of the app play a bridged match through it without an app room.
    if (auto* shooter = shooterroom::ShooterTableOf(Client.Games())) {
        SimulatorHttp = std::make_unique<shooter::zv_QtMasterHttp>();
        ShooterRoomSimulator = std::make_unique<ZORVRoomSimulator>(Client, *shooter, *SimulatorHttp);
        Client.AddPage(*ShooterRoomSimulator);
        rows.Add({.Id = "shooterRoomSimulator",
                  .Label = "شبیه‌ساز اتاق تیراندازی",
                  .Icon = "crosshairs-gps",
                  .Run = [this] { ShooterRoomSimulator->Show(); }});
    }
    add("historyList", "بازیکنان اخیر", [this] { ShowHistoryList(Client); });
    add("profileList", "پروفایل‌های دریافت‌شده",
        [this] { Lobby.Lists.ShowProfilesList(Client.ProfileList, "پروفایل‌ها"); });
    _subscriptions += Client.Events.PeopleChanged.Subscribe(
        [this, &rows] { rows.SetCount("requestList", static_cast<int>(Client.FriendRequestList.size())); });
}

void ClientApp::AddDeveloperPage(const DeveloperSettings& settings) {
    Developer = std::make_unique<DeveloperPage>(Client, settings);
    QObject::connect(Developer->Camera(), &videoChat::photoTaken, Developer.get(),
                     [this](const QImage& photo) { Social.Avatar.ProfilePikerByCamera(photo); });
    const auto show = [this] { Developer->Show(); };
    Shell.Settings.AccountRows.Add(
        {.Id = "developer", .Label = "ابزارهای توسعه", .Icon = "wrench", .Order = 70, .Run = show});
}

void ClientApp::OnApplicationPause(bool paused) {
    MicEngine.OnApplicationPause(paused);
    Client.Shooter().OnApplicationPause(paused);
    if (paused) ChatScreens.Window.OnApplicationPause();
    paused ? pelmix::OnApplicationPause(Client) : Music.Manager.OnApplicationResume();
}

}  // namespace pelmix
