// What each viewer of a game of IW is shown. Every secret that could leave the server passes through here: the roles,
// the B team's numbers, each player's votes, and what is said and exchanged in a private room.
#pragma once

#include <string>

#include "games/roles/iw/rules.h"

namespace pelmix::iw {

IW_Game PlayerView(const IW_Game& game, const std::string& viewer);
IW_Game SpectatorView(const IW_Game& game);

// Deals otherwise what `viewer` may not see, as another deal or other votes could have made it: for a player the
// others' roles (one who knows the B team sees them swap within it and within the rest), their votes, a private room
// that he is not in and a mark of the first night not meant for him; for the spectators (an empty viewer) two living
// robots' roles, as a redeal in play may, except where that would be judged by the new deal. False where nothing can be
// dealt so.
bool DealOtherwise(IW_Game& game, const std::string& viewer, Random& chance);

}  // namespace pelmix::iw
