// Makes the player known to a world that plays over the network: the player template's component, the player's
// link to the session, and on the dedicated server the checks of what clients say of their players.
#pragma once

#include "shooter/engine/world.h"

namespace pelmix::shooter {

class zv_LiteNetRuntime;

// The template component "zv_PlayerParts" with its parameters ("stepOffset", "slopeLimit", "jumpSpeed",
// "gravityMultiplier", "stickToGroundForce", "eyeHeight").
void RegisterPlayerComponents(World& world);
// After the runtime is attached to its session.
void InstallPlayers(World& world, zv_LiteNetRuntime& runtime);

}  // namespace pelmix::shooter
