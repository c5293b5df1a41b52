#include "server/rooms/room_registry.h"

#include <fmt/core.h>

#include "server/rooms/active_room_session.h"

namespace pelmix {
namespace {

bool UserExistsInRoom(const RoomPtr& session, const std::string& userId) {
    return session && session->Summary()->FindMember(userId);
}

}  // namespace

bool RoomRegistry::AddSession(const RoomPtr& session) {
    const std::lock_guard lock(_mutex);
    return !_closed && !session->room.Roomid.empty() && _sessions.emplace(session->room.Roomid, session).second;
}

void RoomRegistry::RemoveSession(const ActiveRoomSession& session) {
    const std::lock_guard lock(_mutex);
    Unfile(session.room.Roomid, session.room.roomType);
    if (auto entry = _sessions.extract(session.room.Roomid)) _removed.emplace(&session, std::move(entry.mapped()));
}

void RoomRegistry::Release(const ActiveRoomSession& session) {
    std::unique_lock lock(_mutex);
    // The entry outlives the lock, so that the room is not destroyed under it.
    const auto entry = _removed.extract(&session);
    lock.unlock();
}

std::vector<RoomPtr> RoomRegistry::TakeAll() {
    const std::lock_guard lock(_mutex);
    _closed = true;
    std::vector<RoomPtr> rooms;
    for (auto& [id, session] : std::exchange(_sessions, {})) rooms.push_back(std::move(session));
    for (auto& [key, session] : std::exchange(_removed, {})) rooms.push_back(std::move(session));
    return rooms;
}

RoomPtr RoomRegistry::Find(const std::string& roomId) const {
    const auto found = _sessions.find(roomId);
    return found == _sessions.end() ? nullptr : found->second;
}

RoomPtr RoomRegistry::GetRoom(const std::string& roomId) const {
    const std::shared_lock lock(_mutex);
    return Find(roomId);
}

std::vector<RoomPtr> RoomRegistry::AllSessions() const {
    const std::shared_lock lock(_mutex);
    std::vector<RoomPtr> rooms;
    rooms.reserve(_sessions.size());
    for (const auto& [id, session] : _sessions) rooms.push_back(session);
    return rooms;
}

size_t RoomRegistry::SessionCount() const {
    const std::shared_lock lock(_mutex);
    return _sessions.size();
}

void RoomRegistry::Unfile(const std::string& roomId, const std::string& roomType) {
    for (const RoomStatus status : {RoomStatus::InRoom, RoomStatus::InGame}) {
        const auto ids = _roomIdsByType.find({roomType, status});
        if (ids != _roomIdsByType.end() && ids->second.erase(roomId) && ids->second.empty()) _roomIdsByType.erase(ids);
    }
}

void RoomRegistry::TypeIndexUpdate(const std::string& roomId, const std::string& roomType, RoomStatus newStatus) {
    const std::lock_guard lock(_mutex);
    Unfile(roomId, roomType);
    const bool isFiled = newStatus == RoomStatus::InRoom || newStatus == RoomStatus::InGame;
    if (isFiled && !roomType.empty()) _roomIdsByType[{roomType, newStatus}].insert(roomId);
}

void RoomRegistry::TypeIndexRemove(const std::string& roomId, const std::string& roomType) {
    const std::lock_guard lock(_mutex);
    Unfile(roomId, roomType);
}

std::vector<RoomPtr> RoomRegistry::RoomsOfType(const std::string& roomType, RoomStatus status) const {
    const std::shared_lock lock(_mutex);
    std::vector<RoomPtr> rooms;
    const auto ids = _roomIdsByType.find({roomType, status});
    if (ids == _roomIdsByType.end()) return rooms;
    for (const std::string& roomId : ids->second) {
        if (RoomPtr session = Find(roomId)) rooms.push_back(std::move(session));
    }
    return rooms;
}

RoomPtr RoomRegistry::IndexUserInRoom(const std::string& userId, const std::string& roomId) {
    const std::lock_guard lock(_mutex);
    return Find(std::exchange(_userRoomIndex[userId], roomId));
}

void RoomRegistry::RemoveIndexIfMatches(const std::string& userId, const std::string& expectedRoomId) {
    const std::lock_guard lock(_mutex);
    if (IndexEntry(userId) == expectedRoomId) _userRoomIndex.erase(userId);
}

std::string RoomRegistry::IndexEntry(const std::string& userId) const {
    const auto found = _userRoomIndex.find(userId);
    return found == _userRoomIndex.end() ? "" : found->second;
}

std::string RoomRegistry::IndexedRoomId(const std::string& userId) const {
    const std::shared_lock lock(_mutex);
    return IndexEntry(userId);
}

RoomPtr RoomRegistry::GetRoomByUser(const std::string& userId) const {
    const std::shared_lock lock(_mutex);
    return Find(IndexEntry(userId));
}

RoomPtr RoomRegistry::SlowFindByScan(const std::string& userId) const {
    for (const RoomPtr& session : AllSessions()) {
        const RoomSummaryPtr summary = session->Summary();
        // A player who left a running game is still on its list, but that is not where he is.
        const RoomSummary::Member* member = summary->FindMember(userId);
        if (member && (!member->HasExitedGame || member->IsSpectator)) return session;
    }
    return nullptr;
}

RoomRegistry::Lookup RoomRegistry::FindUserSessionSafe(const std::string& userId) {
    if (RoomPtr indexed = GetRoomByUser(userId); UserExistsInRoom(indexed, userId)) return {std::move(indexed), {}};
    const RoomPtr scanned = SlowFindByScan(userId);

    // The user may have moved during the scan, so both rooms are asked again under the lock.
    const std::lock_guard lock(_mutex);
    const std::string indexedId = IndexEntry(userId);
    if (RoomPtr indexed = Find(indexedId); UserExistsInRoom(indexed, userId)) return {std::move(indexed), {}};
    if (!UserExistsInRoom(scanned, userId)) {
        if (!_userRoomIndex.erase(userId)) return {};
        return {nullptr, fmt::format("dangling index to {} cleared", indexedId)};
    }
    const std::string& realId = _userRoomIndex[userId] = scanned->Summary()->Roomid;
    if (indexedId.empty()) return {scanned, "index missing → found in " + realId};
    return {scanned, fmt::format("index pointed to {}, real is {}", indexedId, realId)};
}

}  // namespace pelmix
