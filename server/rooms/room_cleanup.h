// Finds the rooms that nobody can use any more, and reports on all rooms for the operator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelmix {

class RoomRegistry;
struct RoomRoster;

// Why the room should go, for the log; nothing for a room that is in order.
std::optional<std::string_view> CheckInvalid(const RoomRoster& session);

// Has every room check itself, and remove itself if it is invalid.
void CleanupInvalidRooms(const RoomRegistry& registry);

// The running games by type, and the numbers of rooms and connections.
std::string DescribeActiveGames(const RoomRegistry& registry, size_t connections);

}  // namespace pelmix
