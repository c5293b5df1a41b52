// Makes the player known to a world that plays over the network: the player template's component, the player's
// link to the session, and the checks of what clients say of their players.
#pragma once

#include <memory>

#include "shooter/engine/world.h"

namespace pelmix::shooter {

class zv_LiteNetRuntime;
class zv_PlayerEventGuard;

// The template component "zv_PlayerParts" with its parameters ("stepOffset", "slopeLimit", "jumpSpeed",
// "gravityMultiplier", "stickToGroundForce", "eyeHeight").
void RegisterPlayerComponents(World& world);
// After the runtime is attached to its session: the player's link to it, and the checks of what clients say of their
// players, which the transport asks whenever this side serves a match (dedicated or a listen host).
std::shared_ptr<zv_PlayerEventGuard> InstallPlayers(World& world, zv_LiteNetRuntime& runtime);

}  // namespace pelmix::shooter
