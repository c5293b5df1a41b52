// A room's game settings as one short line of Persian text.
#pragma once

#include <string>
#include <string_view>

namespace pelmix {
struct Net_primaryRoom;
}

namespace pelmix::RoomInfoHelper {

/// Empty for a room without settings. `gameName` is the display name of the room's game.
std::string BuildRoomInfoSummary(const Net_primaryRoom& room, std::string_view gameName);

/// Unlike the other games' lines, it leaves out what is switched off.
std::string BuildMafiaInfo(const Net_primaryRoom& room);

}  // namespace pelmix::RoomInfoHelper
