/*
 * Answers requests for room lists and pushes later changes to subscribers. A request is either
 * answered at once or, in batch mode, stored by type until ProcessBatches takes the whole store
 * and answers all askers of a type together. Rooms are first picked by their summaries, then each
 * one checks its live state on its own queue and sends its own entry. Subscriptions and pending
 * requests sit in separate stores, each behind its own mutex, and no store is locked while
 * messages are sent.
 */
#include "server/rooms/room_lists.h"

#include "server/rooms/game_catalog.h"

#include <algorithm>

#include "protocol/game_types.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/room_registry.h"
#include "server/rooms/room_texts.h"

namespace pelmix {
namespace {

// With more connections than this, lists are short and changes are no longer pushed.
constexpr size_t BusyServerConnections = 700;
constexpr size_t FullListRooms = 150;
// Also the limit for a batch with more than CrowdedBatchUsers receivers.
constexpr size_t ShortListRooms = 20;
constexpr size_t BatchListRooms = 50;
constexpr size_t CrowdedBatchUsers = 500;
constexpr size_t LiveListGames = 20;

// Shared by the actions of all rooms in one answer.
using Receivers = std::shared_ptr<const UserIds>;

// Drops private rooms and those where everyone is a spectator; all_of is true for no members, so
// empty rooms go too. Filtering comes before the cut, so hidden rooms do not use up the limit.
std::vector<RoomPtr> FirstPublic(std::vector<RoomPtr> rooms, size_t limit) {
    std::erase_if(rooms, [](const RoomPtr& session) {
        const RoomSummaryPtr summary = session->Summary();
        const auto watches = [](const RoomSummary::Member& member) { return member.IsSpectator; };
        return summary->IsPrivate || std::ranges::all_of(summary->Members, watches);
    });
    // Without the min, resize would pad a short list with null pointers, which the callers would
    // then dereference.
    rooms.resize(std::min(rooms.size(), limit));
    return rooms;
}

void SendWaitingRooms(const std::vector<RoomPtr>& rooms, UserIds userIds, const std::string& askedBy) {
    const Receivers receivers = std::make_shared<UserIds>(std::move(userIds));
    for (const RoomPtr& listed : rooms) {
        listed->Run([&session = *listed, receivers, askedBy] {
            // The room was picked from a summary, and may have started or turned private before
            // this action ran.
            if (session.IsPrivate() || session.roomStatus != RoomStatus::InRoom) return;
            const Net_getroomtoserver list{
                .userId = askedBy, .roomtype = session.room.roomType, .AllSessions = {session}};
            session.SC().SendDatatoClienListString(list, *receivers);
        });
    }
}

// A room without a clan gets a score of 0 and an empty clan id.
Net_SeeData LiveGameEntry(const ActiveRoomSession& session) {
    const std::optional<RoomClan> clan = session.Clan();
    return {.Score = clan ? clan->WeekScore : 0,
            .AdminId = session.room.Modir,
            .Type = session.room.roomType,
            .ClanID = clan ? Text(clan->ID) : Text(),
            .RoomID = session.room.Roomid,
            .Gamers = session.UserIdsWhere([](const SessionUser& user) { return !user.IsSpectator; }),
            .StartGameDate = session.StartGameDate};
}

void SendLiveGames(const std::vector<RoomPtr>& rooms, UserIds userIds) {
    const Receivers receivers = std::make_shared<UserIds>(std::move(userIds));
    for (const RoomPtr& listed : FirstPublic(rooms, LiveListGames)) {
        listed->Run([&session = *listed, receivers] {
            if (session.IsPrivate() || !session.IsInGame()) return;
            // The outer Type marks the message as a list, so the game's type travels in Type2;
            // inside the entry, Type is the game's type again.
            const Net_SeeData list{
                .Type = "showlist", .Type2 = session.room.roomType, .Net_SeeDatas = {LiveGameEntry(session)}};
            session.SC().SendDatatoClienListString(list, *receivers);
        });
    }
}

}  // namespace

void RoomLists::GetRoomList(const std::string& userId, const std::string& roomType) {
    // Drops the stored request as well, so the next batch does not answer someone who has closed
    // the list.
    if (roomType == "remove") {
        PendingRoomUpdates.Remove(userId);
        _pendingRoomListRequests.Remove(userId);
        return;
    }
    // Subscribing comes before the rooms are gathered. A room that opens in between misses the
    // list but, while changes are pushed, still reaches the user as a change.
    PendingRoomUpdates.Set(userId, roomType);
    if (_batched) return _pendingRoomListRequests.Set(userId, roomType);

    const GameDescriptor* game = _games.Describe(roomType);
    // At 700 connections the list is still full; from 701 it is short, unless the game is marked
    // ServedWhenBusy. A type the catalog does not know counts as unmarked.
    const bool isShort = _hub.ConnectionCount() > BusyServerConnections && !(game && game->ServedWhenBusy);
    const std::vector<RoomPtr> rooms = _registry.RoomsOfType(roomType, RoomStatus::InRoom);
    SendWaitingRooms(FirstPublic(rooms, isShort ? ShortListRooms : FullListRooms), {userId}, userId);
}

void RoomLists::GetRunedGame(const std::string& userId, const std::string& gameType) {
    const GameDescriptor* game = _games.Describe(gameType);
    if (!game || !game->ListsLiveGames) {
        SendNotice(_hub, userId, RoomTexts::CannotBeWatched);
    } else if (_batched) {
        _pendingLiveGameRequests.Set(userId, gameType);
    } else {
        SendLiveGames(_registry.RoomsOfType(gameType, RoomStatus::InGame), {userId});
    }
}

void RoomLists::ProcessBatches() {
    ProcessBatchedRoomLists();
    ProcessBatchedLiveGames();
}

void RoomLists::ProcessBatchedRoomLists() {
    for (const auto& [roomType, askers] : _pendingRoomListRequests.TakeAll()) {
        // Askers may have disconnected since they were stored.
        const UserIds receivers = Connected(askers);
        if (receivers.empty()) continue;
        const std::vector<RoomPtr> rooms = _registry.RoomsOfType(roomType, RoomStatus::InRoom);
        // Rooms are sent one message each, so with no rooms the askers would hear nothing; this
        // empty list is their answer. The steps below then do nothing.
        if (rooms.empty()) _hub.SendDatatoClienListString(Net_getroomtoserver{.roomtype = roomType}, receivers);
        // 500 receivers still get up to 50 rooms, 501 get up to 20.
        const size_t limit = receivers.size() > CrowdedBatchUsers ? ShortListRooms : BatchListRooms;
        // The answer is shared by many users, so it names none as the asker.
        SendWaitingRooms(FirstPublic(rooms, limit), receivers, "");
    }
}

void RoomLists::ProcessBatchedLiveGames() {
    for (const auto& [gameType, askers] : _pendingLiveGameRequests.TakeAll()) {
        SendLiveGames(_registry.RoomsOfType(gameType, RoomStatus::InGame), Connected(askers));
    }
}

UserIds RoomLists::Connected(const std::unordered_set<std::string>& userIds) const {
    UserIds connected(userIds.begin(), userIds.end());
    std::erase_if(connected, [this](const std::string& userId) { return !_hub.VojodDarNcList(userId); });
    return connected;
}

void RoomLists::ClearSubscriptions() {
    PendingRoomUpdates.TakeAll();
    _pendingRoomListRequests.TakeAll();
}

// Runs through the cheap tests first and looks up subscribers last. A room that is still being
// created is not pushed.
void RoomLists::NotifyRoomListClients(const RoomRecord& session) {
    if (session.IsPrivate() || session.roomStatus != RoomStatus::InRoom) return;
    if (_hub.ConnectionCount() > BusyServerConnections) return;
    const UserIds subscribers = PendingRoomUpdates.UsersOf(session.room.roomType);
    if (subscribers.empty()) return;
    _hub.SendDatatoClienListString(Net_getroomtoserver{.roomtype = session.room.roomType, .AllSessions = {session}},
                                   subscribers);
}

// For someone browsing waiting rooms, a started room is as gone as a removed one.
void RoomLists::NotifyRoomStarted(const std::string& roomId, const std::string& roomType) {
    NotifyRoomRemoved(roomId, roomType);
}

// Unlike NotifyRoomListClients, this has no connection limit, so stale rooms leave the lists on a
// busy server too.
void RoomLists::NotifyRoomRemoved(const std::string& roomId, const std::string& roomType) {
    const UserIds subscribers = PendingRoomUpdates.UsersOf(roomType);
    if (subscribers.empty()) return;
    // A client takes a room without members off its list.
    const RoomRecord placeholder{.room = {.roomType = roomType, .Roomid = roomId}};
    _hub.SendDatatoClienListString(Net_getroomtoserver{.roomtype = roomType, .AllSessions = {placeholder}},
                                   subscribers);
}

void RoomLists::Requests::Set(const std::string& userId, const std::string& type) {
    const std::lock_guard lock(_mutex);
    // Takes the user off his former type first, so he is never listed under two. After "a" and
    // then "b", he stands under "b" alone, and "a" vanishes if nobody else wants it.
    Erase(userId);
    _typeOfUser.emplace(userId, type);
    _usersOfType[type].insert(userId);
}

void RoomLists::Requests::Remove(const std::string& userId) {
    const std::lock_guard lock(_mutex);
    Erase(userId);
}

// The caller must hold _mutex. Set uses this rather than Remove, which would lock the same mutex a
// second time.
void RoomLists::Requests::Erase(const std::string& userId) {
    const auto request = _typeOfUser.extract(userId);
    if (!request) return;
    const auto users = _usersOfType.find(request.mapped());
    // The iterator needs no check against end, because both maps change together under the lock.
    users->second.erase(userId);
    if (users->second.empty()) _usersOfType.erase(users);
}

UserIds RoomLists::Requests::UsersOf(const std::string& type) const {
    const std::lock_guard lock(_mutex);
    const auto users = _usersOfType.find(type);
    return users == _usersOfType.end() ? UserIds() : UserIds(users->second.begin(), users->second.end());
}

// Empties both maps under one lock, so a request that arrives meanwhile falls wholly into this
// batch or wholly into the next.
RoomLists::Requests::UsersByType RoomLists::Requests::TakeAll() {
    const std::lock_guard lock(_mutex);
    _typeOfUser.clear();
    return std::exchange(_usersOfType, {});
}

}  // namespace pelmix
