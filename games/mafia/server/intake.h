// The gate that every client's action passes before any rule sees it.
#pragma once

#include "games/mafia/server/context.h"

namespace pelmix::mafia {

// Screens a move by the action table, then runs it, holds it for the night or drops it.
void TargetManager(MafiaContext& ctx, const Net_MafiaMove& move, const std::string& senderId);

// Runs the handler of an action that has been let in. A non-empty `OwnerActionUserId` here names the thief who chose it
// in the sender's place.
void MafiaGameController(MafiaContext& ctx, MiniMafiaAction action);

}  // namespace pelmix::mafia
