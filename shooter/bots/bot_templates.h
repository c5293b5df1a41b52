// The bots' templates, on whichever machine runs them.
#pragma once

#include "shooter/engine/world.h"

namespace pelmix::shooter {

// A new bot of a team is made from the operators' catalogue's bot template for it (a random one of the team's list
// when the catalogue asks), else from the game data's.
void InstallBotTemplates(World& world);

}  // namespace pelmix::shooter
