// A room's line of settings as the waiting room and the in-game bar show it.
#pragma once

#include <QString>

namespace pelmix {
struct Net_primaryRoom;
}

namespace pelmix::RoomInfoHelper {

// With Persian digits, but for the names that people gave, a scenario's or a group's, which keep their own.
QString ShownRoomInfo(const Net_primaryRoom& room, std::string_view gameName);

}  // namespace pelmix::RoomInfoHelper
