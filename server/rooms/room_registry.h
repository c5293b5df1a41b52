// Every live room: by id, by the users in it, and by type and status.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "protocol/room_records.h"

namespace pelmix {

class ActiveRoomSession;
using RoomPtr = std::shared_ptr<ActiveRoomSession>;

// Any thread may call it. The user index is a hint, and a room's member list the truth.
class RoomRegistry {
public:
    // False when the id is taken, or the server is stopping.
    bool AddSession(const RoomPtr& session);
    // For the room itself: nobody finds it any more, but it lives until `Release`.
    void RemoveSession(const ActiveRoomSession& session);
    void Release(const ActiveRoomSession& session);
    // Gives up every room, removed ones too, and takes no new ones.
    std::vector<RoomPtr> TakeAll();

    RoomPtr GetRoom(const std::string& roomId) const;
    bool SessionExists(const std::string& roomId) const { return GetRoom(roomId) != nullptr; }
    std::vector<RoomPtr> AllSessions() const;
    size_t SessionCount() const;

    // Files the room as waiting (`InRoom`), as playing (`InGame`) or as neither.
    void TypeIndexUpdate(const std::string& roomId, const std::string& roomType, RoomStatus newStatus);
    void TypeIndexRemove(const std::string& roomId, const std::string& roomType);
    std::vector<RoomPtr> RoomsOfType(const std::string& roomType, RoomStatus status) const;

    // Returns the room that the index named before.
    RoomPtr IndexUserInRoom(const std::string& userId, const std::string& roomId);
    // A user who has gone on to another room keeps his entry.
    void RemoveIndexIfMatches(const std::string& userId, const std::string& expectedRoomId);
    // Empty without an entry.
    std::string IndexedRoomId(const std::string& userId) const;
    // By the index alone.
    RoomPtr GetRoomByUser(const std::string& userId) const;

    struct Lookup {
        RoomPtr Room;
        std::string FallbackReason;  // What was wrong with the index, if anything.
    };
    // The room that really holds the user; repairs the index on the way.
    Lookup FindUserSessionSafe(const std::string& userId);
    // By the rooms' member lists alone.
    RoomPtr SlowFindByScan(const std::string& userId) const;

private:
    using TypeAndStatus = std::pair<std::string, RoomStatus>;

    // These expect the lock to be held.
    RoomPtr Find(const std::string& roomId) const;
    std::string IndexEntry(const std::string& userId) const;
    void Unfile(const std::string& roomId, const std::string& roomType);

    mutable std::shared_mutex _mutex;
    std::unordered_map<std::string, RoomPtr> _sessions;
    std::unordered_map<const ActiveRoomSession*, RoomPtr> _removed;
    std::unordered_map<std::string, std::string> _userRoomIndex;
    std::map<TypeAndStatus, std::set<std::string>> _roomIdsByType;
    bool _closed = false;
};

}  // namespace pelmix
