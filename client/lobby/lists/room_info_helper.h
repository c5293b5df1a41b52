// A room's game settings as one short line of Persian text, drawn from the game's info line.
#pragma once

#include <string>
#include <string_view>

namespace pelmix {
struct GameDescriptor;
struct Net_primaryRoom;
}  // namespace pelmix

namespace pelmix::RoomInfoHelper {

/// Empty for a room without settings. `gameName` is the display name of the room's game; `game` is null for a game
/// that this client does not list, whose line, if it has one, is that of its descriptor among the games still to come
/// (`toCome`).
std::string BuildRoomInfoSummary(const Net_primaryRoom& room, std::string_view gameName, const GameDescriptor* game,
                                 const GameDescriptor* toCome = nullptr);

}  // namespace pelmix::RoomInfoHelper
