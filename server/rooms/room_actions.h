// The requests that members send about their room: sit, get ready, join, leave, moderate, walk out of a game.
#pragma once

#include <string>

namespace pelmix {

class ActiveRoomSession;
struct Net_UpdateRoom;

// Applies one action under its rules, on the room's queue. Most refusals are silent.
void ProcessUpdateRoom(ActiveRoomSession& session, const Net_UpdateRoom& msg, const std::string& senderId);

}  // namespace pelmix
