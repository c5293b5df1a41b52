// The oldest client that may sit at, or watch, each game.
#pragma once

#include <optional>
#include <string_view>

namespace pelmix {

class ActiveRoomSession;
class conection;

// 0 when any client will do.
float GetRequiredVersion(std::string_view gameType);

// Nothing when the connection's version text is no number.
std::optional<float> ClientVersion(const conection& connection);

// False, with the update offered to the user, when his client is known to be too old for the room's game.
bool CheckVersionRequirement(const ActiveRoomSession& session, const conection& connection);

}  // namespace pelmix
