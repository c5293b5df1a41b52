// The modes of this library, added to a world's matches: each match of the world whose room plays one of them makes
// it in place of the match's own modes; every match gets the kill streaks.
#pragma once

#include "shooter/engine/world.h"

namespace pelmix::shooter {

void InstallRoundModes(World& world);

}  // namespace pelmix::shooter
