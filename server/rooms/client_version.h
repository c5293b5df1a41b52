// Whether a client is recent enough for a room's game (`LeastClientVersion`).
#pragma once

#include <optional>

namespace pelmix {

class ActiveRoomSession;
class conection;

// Nothing when the connection's version text is no number.
std::optional<float> ClientVersion(const conection& connection);

// False, with the update offered to the user, when his client is known to be too old for the room's game.
bool CheckVersionRequirement(const ActiveRoomSession& session, const conection& connection);

}  // namespace pelmix
