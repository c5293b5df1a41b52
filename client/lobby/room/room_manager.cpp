/*
 * Keeps the latest record of one waiting room and answers the view's questions from it.
 * RefreshRoom takes a server update, drops it or handles a ban, and otherwise stores it through
 * Cache, which rebuilds the seat lists and then signals the view. The actions and moderation
 * objects hold references to the same cached record, so they act on whatever was stored last.
 * Showing the page joins the cached room and hiding it leaves, which is why the record is emptied
 * after the leave is sent and not before.
 */
#include "client/lobby/room/room_manager.h"

#include "client/core/client_code.h"
#include "client/core/game_hand_off.h"
#include "client/lobby/lists/room_info_helper.h"
#include "client/lobby/room/shown_room_info.h"
#include "client/lobby/room_queries.h"
#include "platform/async/random.h"
#include "platform/log/log.h"
#include "protocol/game_types.h"

namespace pelmix {
namespace {

constexpr float BanNoticeSeconds = 3;

}  // namespace

RoomManager::RoomManager(ClientCode& client, MakeRoomManager& makeRoom, RoomExtras& extras)
    : ClientScreen(client, "Room", ViewUrl("Pelmix.Lobby", "WaitingRoomView")),
      _extras(extras),
      _seats(_room, client.Games().ListedAndToCome(), client.GetClock(), client.GetExecutor()),
      _actions(client, _room, extras),
      _moderation(client, _room, makeRoom),
      _talk(client, _room) {
    client.AddPage(*this, {.type = PageType::Room});
    client.Install(*this);
    // RefreshRoom ignores the id held here, so once a game opens, updates of the room left last
    // are let through again.
    _subscriptions += client.Events.GameOpened.Subscribe([this] { _leftRoomId.clear(); });
    _subscriptions += client.Events.RoomChatUnread.Subscribe([this](bool unread) {
        _newMessageNothif = unread;
        emit changed();
    });
}

void RoomManager::Cache(RoomRecord room) {
    _room = std::move(room);
    // The lists are rebuilt before the signal, so a view that reads its properties on `changed`
    // finds them in step with the record.
    _seats.Refresh();
    emit changed();
}

void RoomManager::SetRoomFromSession(const RoomRecord& session) {
    // A session without a room id is ignored, so it can't wipe the room that is cached now.
    if (session.room.Roomid.empty()) return;
    Log::Debug("[RoomManager] SetRoomFromSession: Room={0}, SeatCount={1}, Users={2}", session.room.Roomid.Str(),
               session.room.PlayerGameCapacity, session.users.size());
    Cache(session);
}

void RoomManager::AwaitNewRoom(std::string roomId) {
    // Emptied before Show, because OnShown joins whatever room the cache names. The id waits in
    // _awaitedRoomId until an update brings the record.
    Cache({});
    _awaitedRoomId = std::move(roomId);
    Show();
}

void RoomManager::OnShown() {
    // Coming back to the room that was just left must let its updates in again.
    _leftRoomId.clear();
    if (!RoomId().empty()) _actions.SendRoomAction(RoomActionType::AddToRoom);
}

void RoomManager::OnHidden() {
    // When no update came for a room that was just asked for, the cache still has no id. The
    // awaited one is put in, so that the leave below concerns that room.
    if (RoomId().empty()) SetRoomId(_awaitedRoomId);
    // A table that opens over the room hides it too. Voice then stays connected and the room isn't
    // marked as left, so its updates go on being cached.
    if (!_client.IsInGame()) {
        _client.Voice().LeftInRoom();
        _client.Voice().Disconnect();
        _leftRoomId = RoomId();
        // Or the home page would invite friends into the room that was left.
        if (_client.MyRoom.room.Roomid == _leftRoomId) _client.Games().ForgetRunningGame();
    }
    // Must come before the cache is emptied, since the ban check inside reads the cached record.
    RemoveInRoom();
    _awaitedRoomId.clear();
    _moderation.CloseRoomSetting();
    Cache({});
}

void RoomManager::RemoveInRoom() {
    if (IsBanned(_room, _client.MyId())) return;
    // The table of the room's game hides the waiting room, and its players are still in the room.
    if (!_client.IsInGame()) _client.NotifyLeftRoom();
    _actions.SendRoomAction(RoomActionType::RemoveFromRoom);
}

void RoomManager::RefreshRoom(const Net_RoomOrGameData& update) {
    const RoomRecord& session = update.RoomData;
    // Without the check for an empty _leftRoomId, an update whose own room id is empty would match
    // and be dropped.
    if (!_leftRoomId.empty() && session.room.Roomid == _leftRoomId) return;
    if (!session.IpAddress.empty() && session.Port != 0) {
        _client.Voice().EnsureVoiceServerAddress(session.IpAddress, session.Port);
    }
    if (IsBanned(session, _client.MyId())) {
        HandleBanned();
        return;
    }
    // Compares the update with the record still in the cache, so it must run before Cache replaces
    // that record.
    CheckPlayerChanges(session);
    Cache(session);
    _talk.SetupVoiceConnection(IsActive());
    // An equal value is enough to stay seated; just a lower one makes the player stand up.
    if (_client.SathShoterFull(session.room.roomType) < session.room.sath) _actions.barkhastan();
}

void RoomManager::CheckPlayerChanges(const RoomRecord& update) {
    // News is given when the number of users changes by exactly one. From 4 to 5 the newcomer is
    // announced, while the first update after an empty cache, say from 0 to 5, stays quiet.
    if (std::abs(std::ssize(update.users) - std::ssize(_room.users)) != 1) return;
    Announce(update, _room, "<color=white> وارد اتاق شد");
    Announce(_room, update, "<color=white> خارج شد");
}

void RoomManager::Announce(const RoomRecord& room, const RoomRecord& other, const char* news) {
    for (const SessionUser& user : room.users) {
        const std::string& id = user.Profile.UserId;
        if (id.empty() || id == _client.MyId() || IsRobotId(id) || FindMember(other, id)) continue;
        // The text is markup, so the name is escaped to keep a player's own tags from taking
        // effect. `news` begins with its own colour tag, which ends the green of the name.
        _client.ShowNotification("<color=green>" + EscapeMarkup(user.Profile.Name) + news);
    }
}

void RoomManager::HandleBanned() {
    _client.TimerWindowseOpen(BannedNotice, BanNoticeSeconds);
    // A voice room that nobody else is in takes the player out of earshot at once.
    _client.Voice().JoinRoom(std::to_string(_client.GetRandom().Next(1'111'111, 99'999'999)));
    _client.Voice().Disconnect();
    // Cleared along with the cache, or OnHidden would put the id back into the emptied record.
    _awaitedRoomId.clear();
    Cache({});
    if (IsActive()) _client.BackEjbari();
}

QString RoomManager::Title() const {
    return _room.room.roomType.empty() ? "اتاق" : ToQt("اتاق " + GameName(_client, _room.room.roomType));
}

QString RoomManager::Icon() const {
    return ToQt(GameIcon(_client, _room.room.roomType));
}

QString RoomManager::RoomInfo() const {
    const std::string& type = _room.room.roomType;
    return RoomInfoHelper::ShownRoomInfo(_room.room, GameName(_client, type), _client.DescribeGame(type),
                                         _client.DescribeGameToCome(type));
}

QString RoomManager::MyUserid() const {
    return ToQt(_client.MyId());
}

int RoomManager::ReadyCount() const {
    return GetReadyCount(_room);
}

bool RoomManager::HasFreeSeat() const {
    return std::ssize(SeatedUserIds(_room)) < _room.room.PlayerGameCapacity;
}

bool RoomManager::AmSeated() const {
    return IsSeated(_room, _client.MyId());
}

bool RoomManager::AmReady() const {
    const SessionUser* me = FindMember(_room, _client.MyId());
    return me && me->IsReady;
}

bool RoomManager::AmSilenced() const {
    return IsSilenced(_room, _client.MyId());
}

bool RoomManager::CanStart() const {
    // The start is for the room's moderator alone, and he must be ready himself; an admin account
    // gives no right to it here.
    if (!AmReady() || _room.room.Modir != _client.MyId()) return false;
    std::vector<TakenSeat> seats;
    for (const SessionUser& user : _room.users) {
        if (user.IsSeated()) seats.push_back({user.SeatIndex, user.IsReady});
    }
    return CanStartGame(_client.DescribeListedOrToCome(_room.room.roomType), _room.room.PlayerGameCapacity, seats);
}

QString RoomManager::WaitingForText() const {
    std::vector<TakenSeat> seats;
    for (const SessionUser& user : _room.users) {
        if (user.IsSeated()) seats.push_back({user.SeatIndex, user.IsReady});
    }
    const SessionUser* moderator = FindMember(_room, _room.room.Modir);
    // The name stays empty when the moderator is the player himself or isn't among the users, and
    // WaitingFor then leaves out its line about him.
    const std::string name =
        moderator && _room.room.Modir != _client.MyId() ? std::string(moderator->Profile.Name) : std::string();
    return ToQt(
        WaitingFor(_client.DescribeListedOrToCome(_room.room.roomType), _room.room.PlayerGameCapacity, seats, name));
}

void RoomManager::OpenChat() {
    _newMessageNothif = false;
    emit changed();
    _client.InGameChat().OpenInGameChat(RoomId(), {});
}

void RoomManager::Back() {
    _client.Back();
}

}  // namespace pelmix
