// The client's hub: its state, and one door to each of the units that do its jobs. Main thread only.
//
// A feature is an object that takes a ClientCode&, is made in apps/client/ and ends before the client does. From its
// constructor it can take records (On), listen (Events), add screens (AddPage, AddOverlay, AddBar) and fill one of the
// interfaces of collaborators.h (Install). Buttons and tabs on the shell's screens are added through Shell.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "client/core/client_config.h"
#include "client/core/client_events.h"
#include "client/core/collaborators.h"
#include "client/core/game_client.h"
#include "client/core/page_options.h"
#include "client/core/popups/requests.h"
#include "protocol/feature_message_hooks.h"
#include "protocol/room_records.h"
#include "protocol/settings_record.h"

class QObject;

namespace pelmix {

class Clock;
struct GameDescriptor;
class Executor;
class FrameTicker;
class GameHandOff;
class IDevice;
class Invitations;
class LoginHandlers;
class Mixer;
class OutgoingQueue;
class PageManager;
class PageStack;
class PhoneWindow;
class Preferences;
class ProfileBook;
class ProfileImageManager;
class Random;
class ReceiveDispatcher;
class RecentProfiles;
class SeatRegistry;
class ServerLink;
class TicketDesk;
class ViewStack;
struct Popups;

/// The client's surroundings, which outlive it. The executor is the main thread.
struct ClientEnvironment {
    Clock& clock;
    Executor& executor;
    Random& random;
    IDevice& device;
};

class ClientCode {
public:
    ClientCode(ClientConfig config, ClientEnvironment environment, std::vector<GameClientEntry> games);
    ~ClientCode();

    /// Raises ClientReady and connects. Call it once the features have been made.
    void Start();
    /// Raises Quitting, sends what is queued and logs out.
    void Stop();
    /// Fills the window with this client's screens and takes its Back key. The window ends before the features do.
    void AttachTo(PhoneWindow& window);
    /// The client of the window that shows this QML object; null when the window has none.
    static ClientCode* Of(const QObject* item);

    // State.
    ClientConfig Config;
    pelmix::Settings Settings;
    std::string DiviceID;  ///< It alone signs the account in: never show or log it.
    Net_Profile MyProfile;
    RoomRecord MyRoom;                     ///< Empty outside a room.
    std::vector<Net_Profile> ProfileList;  ///< Every profile received, the newest last.
    std::vector<Net_Profile> FriendList;
    std::vector<Net_Profile> FriendRequestList;
    std::vector<Net_Profile> BlockList;
    std::vector<std::string> BlockMeList;
    bool connectedtoserver = false;
    bool ConecctetComplet = false;  ///< The login has completed.
    bool InExternalGame = false;    ///< The shooter is running.
    ClientEvents Events;

    const std::string& MyId() const { return MyProfile.UserId; }
    bool IsOwner() const { return !Config.OwnerId.empty() && MyId() == Config.OwnerId; }
    bool IsInGame() const { return MyRoom.roomStatus == RoomStatus::InGame; }
    /// The user's own entry in MyRoom, or null.
    const SessionUser* MyRoomUser() const;
    /// Also raises the user's level in the room's game to the one that the room shows.
    void SetMyRoom(RoomRecord room);
    /// The sum of the user's levels in all games.
    int TotalLevel() const;
    /// A failure is logged.
    bool SaveSettingFile();
    /// Five random digits, as requests carry them.
    std::string NewRequestId() const;

    // The server.
    /// Queues the record; one leaves each frame, and what leaves while offline is lost.
    void SendDataToServer(AnyRecord record);
    /// Sends the record at once.
    void SendDataToServerOrginal(const AnyRecord& record);
    /// Hands every received record of this type to the handler, unless the core handles that type itself.
    template <class Record>
    void On(std::function<void(const Record&)> handler) {
        Hooks.RegisterClient<Record>(std::move(handler));
    }
    FeatureMessageHooks Hooks;
    /// A feature whose records are not the protocol's adds them here.
    RecordRegistry& Records();
    /// Asks for a fresh ticket for the chat, voice or picture server. The callback runs once, later, with an empty text
    /// when no ticket came; dropping the result cancels it.
    Subscription RequestTicket(std::function<void(const std::string& ticket)> done);

    // Screens. Each is shown and hidden through its own active flag.
    /// A full screen that takes part in back navigation. Its back button calls Back().
    PageManager& AddPage(Screen& screen, PageOptions options = {});
    /// Lies over the pages without hiding them, the one shown last on top. Back closes it, and so does a game's start.
    void AddOverlay(Screen& screen);
    /// Lies over the pages and under the overlays; Back passes it by.
    void AddBar(Screen& screen);
    /// Closes the uppermost overlay, or else takes a back step.
    void OnBackKey();
    void Back();
    void BackEjbari();
    void BackToRoomList();
    void BackToRoomView();
    void BackToIntro();

    // Pop-ups.
    /// Asks yes or no; with `avatarId`, under that user's picture. A question asked meanwhile waits for its turn.
    void DialogQuestion(std::string text, Callback ok, Callback no = {}, std::string avatarId = {});
    /// The same without the opening animation.
    void BilliardDialogQuestion(std::string text, Callback ok, Callback no = {}, std::string avatarId = {});
    void AskText(TextQuestion question);
    /// A notice in plain text that closes by itself.
    void TimerWindowseOpen(std::string text, float seconds, std::string iconUrl = {});
    /// A banner at the top. Colour tags are obeyed, so outside text goes through EscapeMarkup first.
    void NotificationMessage(std::string text, float seconds, Callback onClick = {});
    void ShowNotification(std::string text);
    void MenuMaker(std::vector<MenuClass> entries, std::string title = {});
    /// Opens the shared list panel; Pop().People has the rest of its operations.
    void ShowPeopleList(PeopleListContent content);
    /// Runs the action later, unless the user backs out of a game's page first.
    void RunAfterEndTimer(Callback action, float seconds);
    void StopAllCoroutines();

    // Games.
    std::span<const GameBank> GameBankList() const;
    /// Null for a game that this client cannot play.
    const GameBank* GameBankShoter(std::string_view type) const;
    /// Null for a type that no listed game has.
    const GameDescriptor* DescribeGame(std::string_view type) const;
    /// Of a game still to come, which no listed game is; null for any other type.
    const GameDescriptor* DescribeGameToCome(std::string_view type) const;
    /// A listed game's descriptor, or else that of the game still to come of this type; null for neither.
    const GameDescriptor* DescribeListedOrToCome(std::string_view type) const;
    /// The level (sath) in a game: of the profile, or the user's own.
    int SathShoterFull(std::string_view type, const Net_Profile* profile = nullptr) const;
    /// A game is over: back to the waiting room after that many seconds.
    void EndGameAction(float seconds);
    /// Opens the game's own creation panel; false when it has none.
    bool OpenOwnRoomMaker(std::string_view type, int mode, const std::string& roomId);
    void NotifyLeftRoom();

    // People.
    /// A member of the current room, or a placeholder named "Empety".
    MiniProfile GetProfile(std::string_view userId) const;
    void ProfileViewOpen(const std::string& userId);
    void ProfileViewOpen(const Net_Profile& profile);
    void AddToProfileList(const Net_Profile& profile);

    // The device.
    void PlaySound(const std::string& name) const { Events.SoundRequested(name); }
    /// The mixer that the device plays, for a feature with sounds of its own to mix into it; none until the app gives
    /// it.
    Mixer* Speaker() const { return _speaker; }
    void SetSpeaker(Mixer* speaker) { _speaker = speaker; }
    /// Copies the link, opens it and says so.
    void OpenLink(const std::string& link);
    /// These two end the program, which then calls Stop.
    void Quit();
    void QuitAndRestartApp();

    // The features; see collaborators.h.
    void Install(IWaitingRoom& feature) { _waitingRoom = &feature; }
    void Install(IRoomBrowser& feature) { _roomBrowser = &feature; }
    void Install(IInGameBar& feature) { _inGameBar = &feature; }
    void Install(IPlayerLists& feature) { _playerLists = &feature; }
    void Install(IChatHub& feature) { _chatHub = &feature; }
    void Install(IInGameChat& feature) { _inGameChat = &feature; }
    void Install(IVoice& feature) { _voice = &feature; }
    void Install(IShooter& feature) { _shooter = &feature; }
    IWaitingRoom& WaitingRoom() const { return *_waitingRoom; }
    IRoomBrowser& RoomBrowser() const { return *_roomBrowser; }
    IInGameBar& InGameBar() const { return *_inGameBar; }
    IPlayerLists& PlayerLists() const { return *_playerLists; }
    IChatHub& ChatHub() const { return *_chatHub; }
    IInGameChat& InGameChat() const { return *_inGameChat; }
    IVoice& Voice() const { return *_voice; }
    IShooter& Shooter() const { return *_shooter; }

    // The surroundings and the units.
    Clock& GetClock() const { return _environment.clock; }
    Executor& GetExecutor() const { return _environment.executor; }
    Random& GetRandom() const { return _environment.random; }
    IDevice& Device() const { return _environment.device; }
    FrameTicker& Frames() const;
    Preferences& Prefs() const;
    ServerLink& Link() const;
    OutgoingQueue& Outgoing() const;
    ReceiveDispatcher& Dispatcher() const;
    TicketDesk& Tickets() const;
    LoginHandlers& Login() const;
    ProfileBook& Social() const;
    RecentProfiles& History() const;
    Invitations& Invites() const;
    GameHandOff& Games() const;
    SeatRegistry& Seats() const;
    ProfileImageManager& Avatars() const;
    PageStack& Pages() const;
    ViewStack& Views() const;
    Popups& Pop() const;

private:
    void TakeLevelFromMyRoom();
    struct Units;

    ClientEnvironment _environment;
    Mixer* _speaker = nullptr;
    std::unique_ptr<Units> _units;
    IWaitingRoom* _waitingRoom;
    IRoomBrowser* _roomBrowser;
    IInGameBar* _inGameBar;
    IPlayerLists* _playerLists;
    IChatHub* _chatHub;
    IInGameChat* _inGameChat;
    IVoice* _voice;
    IShooter* _shooter;
};

}  // namespace pelmix
