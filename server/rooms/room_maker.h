// What a client's `Net_primaryRoom` asks for: a new room, another game type, other settings, or a game against robots.
#pragma once

#include <string>

namespace pelmix {

struct Net_primaryRoom;
struct RoomContext;

// From any thread. A refusal is silent, except that of the room's name.
void MakeOrChangeRoom(RoomContext& context, Net_primaryRoom pr, const std::string& senderId);

}  // namespace pelmix
