/*
 * Ties the client together: ClientCode owns its units in one Units object and mostly passes calls
 * on to them. The constructor builds the units and then the game tables; AttachTo connects a
 * window, and Start opens the server link last. Ordinary outgoing records travel through
 * OutgoingQueue to ServerLink. SetMyRoom replaces the room and may raise the user's own level
 * before listeners hear of it. Feature pointers start on AbsentFeatures, so calls have somewhere
 * to go before a feature is installed.
 */
#include "client/core/client_code.h"

#include <QQmlEngine>
#include <numeric>

#include "client/core/device.h"
#include "client/core/game_hand_off.h"
#include "client/core/invitations.h"
#include "client/core/local_files.h"
#include "client/core/login_handlers.h"
#include "client/core/outgoing_queue.h"
#include "client/core/page_stack.h"
#include "client/core/popups/popups.h"
#include "client/core/profile_book.h"
#include "client/core/profile_image_manager.h"
#include "client/core/receive_dispatcher.h"
#include "client/core/recent_profiles.h"
#include "client/core/seat_registry.h"
#include "client/core/server_link.h"
#include "client/core/ticket_desk.h"
#include "client/core/user_lists.h"
#include "client/core/view_stack.h"
#include "platform/async/random.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/phone_window.h"
#include "platform/ui/preferences.h"
#include "platform/ui/qt_text.h"
#include "protocol/game_types.h"

namespace pelmix {
namespace {

constexpr const char* ClientProperty = "pelmixClient";
constexpr float NotificationSeconds = 2;

// Stands in for every feature that has not been installed.
struct AbsentFeatures : IWaitingRoom,
                        IRoomBrowser,
                        IInGameBar,
                        IPlayerLists,
                        IChatHub,
                        IInGameChat,
                        IVoice,
                        IShooter {};

}  // namespace

// No unit calls another from its constructor.
struct ClientCode::Units {
    // Members are built in this order and destroyed in reverse, so a unit that is handed another
    // must stand below it: Outgoing and Seats below Frames, Pop below Views. The client's _units
    // has no value until all are built, so its accessors cannot be used before then.
    ClientCode& Client;
    // Only carries the entries to Games, which takes them over at the end; it is not to be read
    // afterwards.
    std::vector<GameClientEntry> GameList;

    AbsentFeatures Absent{};
    FrameTicker Frames{Client.GetClock(), Client.GetExecutor()};
    Preferences Prefs{Client.Config.DataPath / "Preferences.json"};
    Scope Routines{Client.GetClock(), Client.GetExecutor()};
    ServerLink Link{Client};
    // The queue does not know the link; it hands each record to this function, which needs Link
    // for as long as the queue sends.
    OutgoingQueue Outgoing{Frames, [this](const AnyRecord& record) { Link.Send(record); }};
    ReceiveDispatcher Dispatcher{Client};
    TicketDesk Tickets{Client};
    LoginHandlers Login{Client};
    ProfileBook Social{Client};
    RecentProfiles History{Client};
    Invitations Invites{Client};
    SeatRegistry Seats{Client, Frames};
    ProfileImageManager Avatars{Client};
    PageStack Pages{Client};
    ViewStack Views{};
    Popups Pop{Client, Views};
    GameHandOff Games{Client, std::move(GameList)};
};

ClientCode::ClientCode(ClientConfig config, ClientEnvironment environment, std::vector<GameClientEntry> games)
    : Config(std::move(config)),
      Settings(ReadSettingFile(Config.DataPath)),
      DiviceID(LoadDeviceId(Config.DataPath)),
      _environment(environment),
      _units(new Units{*this, std::move(games)}),
      _waitingRoom(&_units->Absent),
      _roomBrowser(&_units->Absent),
      _inGameBar(&_units->Absent),
      _playerLists(&_units->Absent),
      _chatHub(&_units->Absent),
      _inGameChat(&_units->Absent),
      _voice(&_units->Absent),
      _shooter(&_units->Absent) {
    // Games() goes through _units, which is set only by now.
    Games().MakeTables();
}

ClientCode::~ClientCode() = default;

void ClientCode::Start() {
    Pop().Loding.Show();
    // Listeners get their turn before the link starts, so they can prepare before anything arrives
    // from the server.
    RunLogged([this] { Events.ClientReady(); }, "[ClientReady]");
    Link().Start();
}

void ClientCode::Stop() {
    // Raised while the link is still open; listeners that need it must act now.
    Events.Quitting();
    Link().Close();
}

void ClientCode::AttachTo(PhoneWindow& window) {
    // Must be set before Load, because items created by it may look up their client through Of.
    // The pointer is stored as void*, so Of has to cast it back to exactly this type.
    window.Engine().setProperty(ClientProperty, QVariant::fromValue(static_cast<void*>(this)));
    // Views is the context of these connections: Qt drops them when it is destroyed, so the
    // lambdas cannot run on a client whose units are gone.
    QObject::connect(&window, &PhoneWindow::backRequested, &Views(), [this] { OnBackKey(); });
    QObject::connect(&window, &PhoneWindow::soundRequested, &Views(),
                     [this](const QString& name) { PlaySound(ToStd(name)); });
    QObject::connect(&Views(), &ViewStack::landscapeChanged, &window, &PhoneWindow::SetLandscape);
    QObject::connect(&Views(), &ViewStack::topPageChanged, &window, &PhoneWindow::ScrollToTop);
    window.Load(ViewUrl("Pelmix.Client", "ClientWindow"), &Views());
}

ClientCode* ClientCode::Of(const QObject* item) {
    // Null for an item without an engine, and also for an engine that no client was attached to,
    // as a property that was never set reads as a null pointer.
    const QQmlEngine* engine = qmlEngine(item);
    return engine ? static_cast<ClientCode*>(engine->property(ClientProperty).value<void*>()) : nullptr;
}

const SessionUser* ClientCode::MyRoomUser() const {
    return FindMember(MyRoom, MyId());
}

void ClientCode::SetMyRoom(RoomRecord room) {
    MyRoom = std::move(room);
    // Comes before the event, so those who hear of the new room already find the raised level in
    // MyProfile. If it rises, MyProfileChanged is therefore raised first.
    TakeLevelFromMyRoom();
    Events.MyRoomChanged();
}

// The server credits a win on the room's copy of the player and sends no fresh profile, so the level shown elsewhere
// follows that copy at once.
void ClientCode::TakeLevelFromMyRoom() {
    const SessionUser* me = MyRoomUser();
    const std::string_view type = MyRoom.room.roomType.Str();
    const auto games = GameTypes();
    const auto game = std::ranges::find(games, type, &GameTypeInfo::Key);
    // Nothing to take over when the user is not in the room or its type is not a known game.
    if (!me || game == games.end()) return;
    const auto index = static_cast<std::size_t>(game->Index);
    // The level only ever rises here: with 4 in the profile, a 5 in the room is taken over, while
    // a 4 or a 3 changes nothing and raises no event.
    if (StaticProfileManager::GetLevel(MyProfile, game->Index) >= me->Profile.Level) return;
    // Levels are stored by game index, and the list may be shorter than that: for index 6 a list
    // of 3 grows to 7, with zeros between.
    if (MyProfile.Sath.size() <= index) MyProfile.Sath.resize(index + 1);
    MyProfile.Sath[index] = me->Profile.Level;
    Events.MyProfileChanged();
}

int ClientCode::TotalLevel() const {
    return std::reduce(MyProfile.Sath.begin(), MyProfile.Sath.end());
}
bool ClientCode::SaveSettingFile() {
    return pelmix::SaveSettingFile(Config.DataPath, Settings);
}
std::string ClientCode::NewRequestId() const {
    // A random five-digit number; nothing rules out that two requests get the same one.
    return std::to_string(GetRandom().Next(11'111, 99'999));
}

// Goes through the queue, whereas SendDataToServerOrginal hands its record to the link at once and
// can overtake records still waiting here.
void ClientCode::SendDataToServer(AnyRecord record) {
    Outgoing().Add(std::move(record));
}
void ClientCode::SendDataToServerOrginal(const AnyRecord& record) {
    Link().Send(record);
}
RecordRegistry& ClientCode::Records() {
    return Dispatcher().Records();
}
Subscription ClientCode::RequestTicket(std::function<void(const std::string&)> done) {
    return Tickets().Request(std::move(done));
}

PageManager& ClientCode::AddPage(Screen& screen, PageOptions options) {
    // Reads the options before the next line moves them away; the two calls cannot change places.
    Views().Add(screen, options.type == PageType::Home ? ViewLayer::Home : ViewLayer::Page, options.Landscape);
    return Pages().Add(screen, std::move(options));
}

void ClientCode::AddOverlay(Screen& screen) {
    Views().Add(screen, ViewLayer::Overlay);
}
void ClientCode::AddBar(Screen& screen) {
    Views().Add(screen, ViewLayer::Bar);
}

void ClientCode::OnBackKey() {
    // One press has one taker, asked in this order: an external game, the gate, the topmost
    // overlay, and only then the pages.
    if (InExternalGame) return Shooter().OnBackKey();
    // An open gate swallows the key, so nothing beneath it closes.
    if (Views().Top(ViewLayer::Gate)) return;
    if (Screen* overlay = Views().Top(ViewLayer::Overlay)) {
        // An overlay may use the key itself, for instance for a step back inside it; it is hidden
        // only when it declines.
        if (!overlay->TakeBack()) overlay->Hide();
        return;
    }
    Back();
}

void ClientCode::Back() {
    Pages().Back();
}
void ClientCode::BackEjbari() {
    Pages().BackEjbari();
}
void ClientCode::BackToRoomList() {
    Pages().BackToRoomList();
}
void ClientCode::BackToRoomView() {
    Pages().BackToRoomView();
}
void ClientCode::BackToIntro() {
    Pages().BackToIntro();
}

void ClientCode::DialogQuestion(std::string text, Callback ok, Callback no, std::string avatarId) {
    Pop().Dialog.Ask({std::move(text), std::move(ok), std::move(no), std::move(avatarId)});
}

void ClientCode::BilliardDialogQuestion(std::string text, Callback ok, Callback no, std::string avatarId) {
    Pop().Dialog.Ask({std::move(text), std::move(ok), std::move(no), std::move(avatarId), /*Animated*/ false});
}

void ClientCode::AskText(TextQuestion question) {
    Pop().Input.Ask(std::move(question));
}
void ClientCode::TimerWindowseOpen(std::string text, float seconds, std::string iconUrl) {
    // The notice writes its numbers in Persian digits; the names of the room's people stay as they wrote them.
    std::vector<std::string> names;
    for (const SessionUser& user : MyRoom.users) names.push_back(user.Profile.Name.Str());
    Pop().TimerWindowse.Open(NamesAsTyped(text, std::move(names)), seconds, iconUrl);
}
void ClientCode::NotificationMessage(std::string text, float seconds, Callback onClick) {
    Pop().Notification.Open(text, seconds, std::move(onClick));
}
void ClientCode::ShowNotification(std::string text) {
    NotificationMessage(std::move(text), NotificationSeconds);
}
void ClientCode::MenuMaker(std::vector<MenuClass> entries, std::string title) {
    Pop().Menu.Open(std::move(entries), title);
}
void ClientCode::ShowPeopleList(PeopleListContent content) {
    Pop().People.Open(std::move(content));
}

void ClientCode::RunAfterEndTimer(Callback action, float seconds) {
    // Waits at least one frame, even for zero or negative seconds, so the action does not run
    // inside the caller's own call.
    _units->Routines.After(std::max(FromSeconds(seconds), FrameTicker::FrameTime), std::move(action));
}

void ClientCode::StopAllCoroutines() {
    // Drops all actions still waiting from RunAfterEndTimer, whoever asked for them.
    _units->Routines.Cancel();
}

std::span<const GameBank> ClientCode::GameBankList() const {
    return Games().GameBankList();
}

const GameBank* ClientCode::GameBankShoter(std::string_view type) const {
    const auto games = GameBankList();
    const auto found = std::ranges::find(games, type, &GameBank::Type);
    // Points into the table that Games keeps, and is null for a type not in it; callers must
    // check.
    return found == games.end() ? nullptr : &*found;
}

const GameDescriptor* ClientCode::DescribeGame(std::string_view type) const {
    return Games().Descriptors().Find(type);
}

const GameDescriptor* ClientCode::DescribeGameToCome(std::string_view type) const {
    // The combined table holds listed games as well, so these are ruled out first: a result that
    // is not null means a game that is still to come.
    return DescribeGame(type) ? nullptr : DescribeListedOrToCome(type);
}

const GameDescriptor* ClientCode::DescribeListedOrToCome(std::string_view type) const {
    return Games().ListedAndToCome().Find(type);
}

int ClientCode::SathShoterFull(std::string_view type, const Net_Profile* profile) const {
    const int index = StaticProfileManager::GetLevelIndex(type);
    // Without a profile the user's own level is meant.
    return StaticProfileManager::GetLevel(profile ? *profile : MyProfile, index);
}

void ClientCode::EndGameAction(float seconds) {
    Games().EndGameAction(seconds);
}
bool ClientCode::OpenOwnRoomMaker(std::string_view type, int mode, const std::string& roomId) {
    return Games().OpenOwnRoomMaker(type, mode, roomId);
}
void ClientCode::NotifyLeftRoom() {
    RunLogged([this] { Events.LeftRoom(); }, "[LeftRoom]");
}

MiniProfile ClientCode::GetProfile(std::string_view userId) const {
    const SessionUser* member = FindMember(MyRoom, userId);
    return member ? member->Profile : MiniProfile{.Name = "Empety", .UserId = "Empety"};
}

void ClientCode::ProfileViewOpen(const std::string& userId) {
    // The user's own id opens nothing. With only an id, ProfileBook takes over; the overload below
    // already has the profile and raises the event directly.
    if (userId != MyId()) Social().ProfileViewOpen(userId);
}

void ClientCode::ProfileViewOpen(const Net_Profile& profile) {
    if (profile.UserId != MyId()) Events.ProfileCardRequested(profile);
}

void ClientCode::AddToProfileList(const Net_Profile& profile) {
    Social().AddToProfileList(profile);
}

void ClientCode::OpenLink(const std::string& link) {
    Device().CopyToClipboard(link);
    Device().OpenUrl(link);
    // Shown for one second, and speaks only of the copy, not of whether the link opened.
    TimerWindowseOpen("لینک در حافظه کپی شد", 1);
}

void ClientCode::Quit() {
    Device().Quit();
}
void ClientCode::QuitAndRestartApp() {
    Device().Restart();
}

// This and the accessors below are const yet give out changeable units: const covers the pointer
// to them, not what it points to. A const method of ClientCode can therefore still alter them.
FrameTicker& ClientCode::Frames() const {
    return _units->Frames;
}
Preferences& ClientCode::Prefs() const {
    return _units->Prefs;
}
ServerLink& ClientCode::Link() const {
    return _units->Link;
}
OutgoingQueue& ClientCode::Outgoing() const {
    return _units->Outgoing;
}
ReceiveDispatcher& ClientCode::Dispatcher() const {
    return _units->Dispatcher;
}
TicketDesk& ClientCode::Tickets() const {
    return _units->Tickets;
}
LoginHandlers& ClientCode::Login() const {
    return _units->Login;
}
ProfileBook& ClientCode::Social() const {
    return _units->Social;
}
RecentProfiles& ClientCode::History() const {
    return _units->History;
}
Invitations& ClientCode::Invites() const {
    return _units->Invites;
}
GameHandOff& ClientCode::Games() const {
    return _units->Games;
}
SeatRegistry& ClientCode::Seats() const {
    return _units->Seats;
}
ProfileImageManager& ClientCode::Avatars() const {
    return _units->Avatars;
}
PageStack& ClientCode::Pages() const {
    return _units->Pages;
}
ViewStack& ClientCode::Views() const {
    return _units->Views;
}
Popups& ClientCode::Pop() const {
    return _units->Pop;
}

}  // namespace pelmix
