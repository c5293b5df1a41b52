// A room's line of settings as the waiting room and the in-game bar show it.
#pragma once

#include <QString>

namespace pelmix {
struct GameDescriptor;
struct Net_primaryRoom;
}  // namespace pelmix

namespace pelmix::RoomInfoHelper {

// With Persian digits, but for the names that people gave, a scenario's or a group's, which keep their own. `game` and
// `toCome` as for BuildRoomInfoSummary.
QString ShownRoomInfo(const Net_primaryRoom& room, std::string_view gameName, const GameDescriptor* game,
                      const GameDescriptor* toCome = nullptr);

}  // namespace pelmix::RoomInfoHelper
