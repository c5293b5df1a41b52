// What each viewer of a game of IW is shown. Every secret that could leave the server passes through here: the roles,
// the B team's numbers, each player's votes, and what is said and exchanged in a private room.
#pragma once

#include "games/roles/iw/rules.h"

namespace pelmix::iw {

IW_Game PlayerView(const IW_Game& game, const std::string& viewer);
IW_Game SpectatorView(const IW_Game& game);

}  // namespace pelmix::iw
