// What the round modes and the kill streaks take from a dedicated server beyond the match itself: its bots behind
// the modes' small interfaces (who lives, a round's revival in place, a turret's or the missile's damage, the gun
// race's guns), the bots' deaths and kills as the modes' news, and the kill streaks' word on the damage that a
// turret's bullet or the missile's blast did to a player, which no gun of the game data bounds.
#pragma once

#include "shooter/engine/world.h"

namespace pelmix::shooter {

class zv_LiteNetRuntime;

// Once, after the bots and the other checks of the runtime are installed.
void InstallRoundModeServer(World& world, zv_LiteNetRuntime& runtime);

}  // namespace pelmix::shooter
