/*
 * Turns the room and game records of one client into the page, table, voice channel and buttons
 * that the user gets. A record is first checked against the room last left, then compared with the
 * held copy, which it replaces; the button bar and the shut-out checks read the new copy, and game
 * data goes to the table named by the room's type. Two ways lead back out: a countdown that ends
 * at the room page, and a departure that empties the copy and remembers the room's id, so that
 * late records are dropped. MakeTables has to run before game data arrives, since the constructor
 * leaves the table pointers null.
 */
#include "client/core/game_hand_off.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "client/core/page_stack.h"
#include "client/core/popups/popups.h"
#include "client/core/recent_profiles.h"
#include "client/core/seat_registry.h"
#include "client/core/user_lists.h"
#include "client/core/view_stack.h"
#include "platform/async/clock.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix {
namespace {

constexpr float RemovalNoticeSeconds = 5;
// How long a game that goes on may take to come back after a new sign-in.
constexpr Duration ReturnTime = 5s;
// How long a table that ended without a result stands before the room, unless it asks for longer.
constexpr float EndWithoutResultSeconds = 1.5F;

// A level for both kinds admits everybody; otherwise it has to be the level of the user's own
// kind. A spectator under PlayersOnly is compared with SpectatorsOnly and gets false.
bool Admits(AccessLevel level, const SessionUser& user) {
    return level == AccessLevel::PlayersAndSpectators ||
           level == (user.IsSpectator ? AccessLevel::SpectatorsOnly : AccessLevel::PlayersOnly);
}

// A one-way difference: a spectator of `room` whom `other` does not list in any role, so a player
// who turned spectator is not found. The caller picks arrival or departure by the order of the
// arguments. The result points into `room.users` and lasts no longer than that list stays
// unchanged.
const SessionUser* FirstSpectatorOnlyIn(const RoomRecord& room, const RoomRecord& other) {
    for (const SessionUser& user : room.users) {
        if (user.IsSpectator && !FindMember(other, user.Profile.UserId)) return &user;
    }
    return nullptr;
}

}  // namespace

GameHandOff::GameHandOff(ClientCode& client, std::vector<GameClientEntry> games)
    : _client(client), _returnCheck(client.GetClock(), client.GetExecutor()) {
    std::vector<GameDescriptor> described, toCome;
    for (GameClientEntry& entry : games) {
        // An entry without a table factory is only announced: it gets neither a bank line nor a
        // table.
        if (!entry.MakeTable) {
            toCome.push_back(std::move(entry.Game));
            continue;
        }
        // A descriptor with a key overrides the bank's own values. Without a key the bank stands
        // as it was given; the game can then be found by its type but is not among the
        // descriptors.
        if (const GameDescriptor& game = entry.Game; !game.Key.empty()) {
            entry.Bank.Type = game.Key;
            entry.Bank.Name = game.Name;
            entry.Bank.Icon = game.Icon;
            entry.Bank.Color = game.Colour;
            entry.Bank.QuickMatch = game.QuickMatch;
            described.push_back(game);
        }
        // Looked up after the key may have replaced the type, so that index and type belong
        // together.
        entry.Bank.index = StaticProfileManager::GetGameIndex(entry.Bank.Type);
        // The bank is copied before the entry is moved into `_games`; the other way round it would
        // be read from a moved-from entry.
        _bank.push_back(entry.Bank);
        _games.push_back({std::move(entry), nullptr});
    }
    _descriptors = GameDescriptors(described);
    for (GameDescriptor& game : toCome) {
        // A game still to come gives way to a playable one with the same key, so the combined list
        // does not show that game twice.
        if (!_descriptors.Find(game.Key)) described.push_back(std::move(game));
    }
    _listedAndToCome = GameDescriptors(std::move(described));
}

void GameHandOff::MakeTables() {
    for (Game& game : _games) {
        if (game.Entry.RegisterRecords) game.Entry.RegisterRecords(_client.Records());
        game.Table = game.Entry.MakeTable(_client);
        _client.AddPage(game.Table->Panel(), {.type = PageType::Game, .Landscape = game.Entry.Landscape});
    }
}

const GameHandOff::Game* GameHandOff::Find(std::string_view type) const {
    // The first entry of a type wins. The pointer handed out stays good because `_games` grows
    // only in the constructor.
    const auto found = std::ranges::find_if(_games, [&](const Game& game) { return game.Entry.Bank.Type == type; });
    return found == _games.end() ? nullptr : &*found;
}

IGameTable* GameHandOff::TableOf(std::string_view type) const {
    // Null also for a listed game until MakeTables has run.
    const Game* game = Find(type);
    return game ? game->Table.get() : nullptr;
}

bool GameHandOff::OpenOwnRoomMaker(std::string_view type, int mode, const std::string& roomId) {
    const Game* game = Find(type);
    // False tells the caller that the game brings no room maker of its own. Past this line the
    // table is dereferenced, so MakeTables must have run.
    if (!game || !game->Entry.OpenRoomMaker) return false;
    game->Entry.OpenRoomMaker(*game->Table, mode, roomId);
    return true;
}

// Records of a game that the user has left may still be on their way, however late: the last update that no longer
// lists him, and the moves that were sent before the server let him go. They mean nothing to him until he comes back,
// which a full state or the room's own page shows.
bool GameHandOff::IsStraggler(const Net_RoomOrGameData& record) const {
    // After leaving room r7, an update for r7 is dropped, while a full state of r7 or any record
    // of r8 gets through.
    return !_leftRoomId.empty() && record.RoomData.room.Roomid == _leftRoomId &&
           record.Type != RoomDataType::FullState && !_client.Pages().IsShowing(PageType::Room);
}

void GameHandOff::SessionManagerInClaint(const Net_RoomOrGameData& record) {
    const RoomRecord& room = record.RoomData;
    if (room.room.Roomid.empty()) return Log::Error("[SESSION_MANAGER] RoomData is NULL");
    // Must come before the id is cleared, since the check reads it. The first record that passes
    // ends the watch for the room that was left.
    if (IsStraggler(record)) return;
    _leftRoomId.clear();
    // An empty room sent back from its game counts as removed. This returns before the held copy
    // is replaced, because LeaveRemovedRoom compares the id with that copy.
    if (room.roomStatus == RoomStatus::BackToRoom && room.users.empty()) return LeaveRemovedRoom(room.room.Roomid);

    const bool inGame = room.roomStatus == RoomStatus::InGame;
    if (!inGame) {
        _client.WaitingRoom().RefreshRoom(record);
        InitializeGroupChatForIngameChat(room);
    } else if (FindMember(room, _client.MyId())) {
        // A match handed off to its own servers talks in its sides' channels, which the room's news leaves alone.
        const GameDescriptor* game = _descriptors.Find(room.room.roomType);
        EnsureVoiceConnection(room, (game && game->OwnVoice) || _client.InExternalGame);
    } else {
        _client.Voice().Disconnect();
    }

    // Needs the old copy to compare with, so it comes before SetMyRoom; afterwards both sides
    // would be the same and nobody would seem to come or go.
    if (inGame && !record.GameData) CheckJoinSpectator(room);
    _client.SetMyRoom(room);
    // Reads the held copy, not the record, and so has to follow SetMyRoom.
    GameButtonManager();
    if (inGame && record.GameData) {
        // Game data proves that the game goes on, which calls off the return that
        // AwaitReturnToGame has set up.
        _returnCheck.Stop();
        StartGameManager(record);
    } else if (inGame) {
        Log::Warning("[SESSION_MANAGER] GameData is NULL while InGame");
    }
    _client.Pages().AddRoomPageToPageList();

    if (inGame) {
        LeaveIfShutOut();
    } else if (room.roomStatus == RoomStatus::BackToRoom) {
        // A game ended without a result: a table that shows its last state, such as who was put out and the scores,
        // is read before the room.
        if (_client.InExternalGame) {
            _client.Shooter().EndMatchWithoutResult();
        } else if (_client.Pages().TopIs(PageType::Game) && !_client.Pages().IsShowing(PageType::Room)) {
            // The delay applies only when a table is on top and the room page is not showing;
            // otherwise there is nothing to read and the room comes up at once.
            EndGameAction(EndWithoutResultSeconds);
        } else {
            _client.BackToRoomView();
        }
    }
}

void GameHandOff::StartGameManager(const Net_RoomOrGameData& record) {
    InitializeGroupChatForIngameChat(record.RoomData);
    // The room's type names the table; a room of a game that the client lacks shows none.
    const Game* game = Find(record.RoomData.room.roomType);
    if (!game) return;

    _client.Pages().Hide(PageType::Room);
    _client.Pages().Hide(PageType::Home);
    // Only the record that opens the table clears the overlays and raises GameOpened; later ones
    // find the panel active and go straight to the table.
    if (Screen& panel = game->Table->Panel(); !panel.IsActive()) {
        _client.Views().HideAll(ViewLayer::Overlay);
        panel.Show();
        _client.History().HistoryManager();
        _client.Events.GameOpened();
    }
    game->Table->OnGameDataReceived(record);
}

void GameHandOff::InitializeGroupChatForIngameChat(const RoomRecord& room) {
    _client.InGameChat().SetIdentity(_client.MyId(), _client.MyProfile.Name);
    _client.InGameChat().RegisterRoom(room.room.Roomid);
}

// Called for many records of the same room, so it reconnects only on a change. With
// `onlySetIpAndPort` the address is still kept up to date, but the running channel is neither
// joined nor closed.
void GameHandOff::EnsureVoiceConnection(const RoomRecord& session, bool onlySetIpAndPort) {
    IVoice& voice = _client.Voice();
    if (session.IpAddress.empty() || session.Port == 0) {
        if (!onlySetIpAndPort) voice.Disconnect();
        return;
    }
    const bool moved = voice.EnsureVoiceServerAddress(session.IpAddress, session.Port);
    // With the same address and room r7 already joined nothing happens; a new address, or a
    // connection that is not in r7, leads to a fresh connect and join.
    if (!onlySetIpAndPort && (moved || !voice.IsConect(session.room.Roomid))) {
        voice.Connect();
        voice.JoinRoom(session.room.Roomid);
    }
}

void GameHandOff::GameButtonManager() {
    const RoomRecord& room = _client.MyRoom;
    const SessionUser* me = _client.MyRoomUser();
    if (!me || !_client.IsInGame()) return _client.InGameBar().HideBar();
    // Runs with each accepted record, so a silenced user who opens his microphone during the game
    // has it closed again by the next one.
    if (HoldsId(room.SilentList, _client.MyId())) _client.Voice().CloseMic();
    _client.InGameBar().ShowButtons(Admits(room.TextChatAccessLevel, *me), Admits(room.VoiceChatAccessLevel, *me));
}

void GameHandOff::CheckJoinSpectator(const RoomRecord& room) {
    // In a game with hidden roles, comings and goings are not announced.
    if (const GameDescriptor* game = _descriptors.Find(room.room.roomType); game && game->HiddenRoles) return;
    // One notice at most for a record: if one spectator came and another went, only the arrival is
    // told. Names are escaped so that markup typed into one shows as plain text.
    if (const SessionUser* came = FirstSpectatorOnlyIn(room, _client.MyRoom)) {
        _client.ShowNotification(EscapeMarkup(came->Profile.Name) + " وارد اتاق شد.");
    } else if (const SessionUser* went = FirstSpectatorOnlyIn(_client.MyRoom, room)) {
        _client.ShowNotification(EscapeMarkup(went->Profile.Name) + " از اتاق خارج شد.");
    }
}

void GameHandOff::LeaveIfShutOut() {
    const SessionUser* me = _client.MyRoomUser();
    // In a private room only listed players may stay: a spectator, or a user missing from the
    // list, is an outsider.
    const bool outsider = _client.MyRoom.IsPrivate() && (!me || me->IsSpectator);
    // Both answers are taken before acting, because LeaveWithNotice empties the room copy that
    // they are read from.
    const bool banned = HoldsId(_client.MyRoom.BanedList, _client.MyId());
    if (_client.InExternalGame) {
        if (outsider || banned) _client.Shooter().ForceEndMatch();
        return;
    }
    if (outsider) LeaveWithNotice("اتاق خصوصی شد");
    if (banned) LeaveWithNotice("اخراج شدی 😔");
}

void GameHandOff::LeaveWithNotice(const char* text) {
    // The pages close while the held copy still names the room; ForgetRunningGame empties it last.
    _client.BackToIntro();
    _client.TimerWindowseOpen(text, RemovalNoticeSeconds);
    _client.Voice().Disconnect();
    ForgetRunningGame();
}

void GameHandOff::LeaveRemovedRoom(const std::string& roomId) {
    // News of a room other than the current one changes nothing.
    if (roomId != _client.MyRoom.room.Roomid) return;
    if (_client.InExternalGame) return _client.Shooter().ForceEndMatch();
    LeaveWithNotice("این اتاق بسته شد");
}

void GameHandOff::LeaveRoomWithoutSpectatorSupport(const std::string& roomId) {
    if (roomId == _client.MyRoom.room.Roomid) LeaveWithNotice("این بازی تماشاگر ندارد");
}

void GameHandOff::OnRoomAction(const Net_UpdateRoom& action) {
    switch (action.ActionType) {
        case RoomActionType::RequestCancel: return _client.Seats().SetCancelRequested(action.Profile.UserId, true);
        case RoomActionType::ExitGame:
        // Leaving the game also clears the leaver's cancel mark, just as withdrawing the request
        // does.
        case RoomActionType::CancelRequest: return _client.Seats().SetCancelRequested(action.Profile.UserId, false);
        case RoomActionType::EndGame: return EndGameAction(1);
        case RoomActionType::KickedNoSpectator: return LeaveRoomWithoutSpectatorSupport(action.roomid);
        default: return;
    }
}

void GameHandOff::AwaitReturnToGame() {
    if (!_client.Pages().TopIs(PageType::Game)) return;
    _returnCheck.Start(ReturnTime, [this] {
        // Asked again after the wait, since the user may have left the table by himself in those
        // five seconds.
        if (_client.Pages().TopIs(PageType::Game)) _client.BackToRoomView();
    });
}

void GameHandOff::EndGameAction(float seconds) {
    // Withdrawn before the early return, so the question goes away even when no countdown starts.
    _client.Pop().Dialog.Withdraw(ExitGameQuestion);
    if (!_client.Pages().TopIs(PageType::Game) || _client.Pages().IsShowing(PageType::Room)) return;
    // The room's end and the table's result may each ask: the later stands, so the result is read to its end.
    _returnAt = std::max(_returnAt, _client.GetClock().Now() + FromSeconds(seconds));
    _client.RunAfterEndTimer([this] { ReturnWhenDue(); }, seconds);
}

void GameHandOff::ReturnWhenDue() {
    // The user may have moved on meanwhile.
    if (!_client.Pages().TopIs(PageType::Game)) return;
    // A timer that fires at 11.5 while the return stands at 15.2 finds 3.7 seconds left and waits
    // for just those.
    if (const Duration left = _returnAt - _client.GetClock().Now(); left > Duration()) {
        return _client.RunAfterEndTimer([this] { ReturnWhenDue(); }, std::chrono::duration<float>(left).count());
    }
    IGameTable* table = TableOf(_client.MyRoom.room.roomType);
    // True means that the table takes over and calls back when it is done. The page is checked
    // once more then, since time has passed.
    if (table && table->DeferReturn([this] {
            if (_client.Pages().TopIs(PageType::Game)) _client.BackToRoomView();
        }))
        return;
    _client.BackToRoomView();
}

void GameHandOff::AskToExitGame() {
    IGameTable* table = TableOf(_client.MyRoom.room.roomType);
    // A table that shows its own panel takes the question over; the common dialog is for the rest.
    if (table && table->ShowExitGamePanel()) return;
    _client.DialogQuestion(ExitGameQuestion, [this] { ExitGame(); });
}

void GameHandOff::ExitGame() {
    // Sent first, because the message needs the room id that ForgetRunningGame empties.
    _client.SendDataToServer(Net_UpdateRoom{
        .ActionType = RoomActionType::ExitGame, .Profile = _client.MyProfile, .roomid = _client.MyRoom.room.Roomid});
    Log::Info("SendDataToServer Exit");
    _client.BackToIntro();
    ForgetRunningGame();
}

void GameHandOff::ForgetRunningGame() {
    // A second call in a row finds the copy already empty and stops here; going on would overwrite
    // the remembered id with an empty one and let late records through.
    if (_client.MyRoom.room.Roomid.empty()) return;
    _leftRoomId = _client.MyRoom.room.Roomid;
    _client.SetMyRoom({});
    _client.InGameBar().HideBar();
    _client.InGameChat().CloseInGameChat();
}

}  // namespace pelmix
