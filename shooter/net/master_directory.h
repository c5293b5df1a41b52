// The rooms that the master lists, as the lobby's room list shows them: the directory of the last list by room name,
// the join target that the lobby connects to when the player picks a room, and the adapter from a master entry to a
// room-list entry.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shooter/net/master_client.h"
#include "shooter/net/world.h"

namespace pelmix::shooter {

struct zv_MasterServerRoomAdapter {
    static constexpr int32_t DefaultGoal = 100;
    static constexpr int32_t DefaultMaxPing = 500;
    static constexpr int32_t DefaultCapacity = 16;

    // Nothing for an entry without a room name.
    static std::optional<RoomListEntry> ToRoomInfo(const MasterRoomEntry& entry);
    static std::vector<RoomListEntry> ToRoomInfoList(const std::vector<MasterRoomEntry>& entries);
};

class zv_MasterServerSession {
public:
    void UpdateRoomDirectory(const std::vector<MasterRoomEntry>& entries);
    const MasterRoomEntry* TryGetRoom(const std::string& roomName) const;
    // The names in the directory that are not active, in the directory's order.
    std::vector<std::string> GetStaleRoomNames(const std::set<std::string>& activeNames) const;

    void SetJoinTarget(std::string host, int32_t port, std::string roomName);
    // The listed room's server, from its properties or else from the directory; the target may stay invalid.
    void SetJoinTargetFromRoom(const RoomListEntry& room);
    void ClearJoinTarget();
    bool HasValidJoinTarget() const { return !PendingJoinHost.empty() && PendingJoinPort > 0; }
    static std::optional<std::string> ReadRoomString(const RoomListEntry& room, std::string_view key);

    // One refresh of the production list: the entries that are rooms worth showing, then those rooms and, closed, the
    // ones that have gone since the last refresh, which the list then drops.
    std::vector<RoomListEntry> AcceptRoomList(const std::vector<MasterRoomEntry>& entries);
    static bool IsShownEntry(const MasterRoomEntry& entry);

    std::string PendingJoinHost;
    int32_t PendingJoinPort = 0;
    std::string PendingJoinRoomName;

private:
    std::map<std::string, MasterRoomEntry> _roomsByName;
    // The directory's order, which is the list's.
    std::vector<std::string> _order;
};

}  // namespace pelmix::shooter
