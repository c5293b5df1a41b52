// The abilities of the roles that play for themselves, and of the wolves.
#pragma once

#include "games/mafia/server/move.h"

namespace pelmix::mafia {

void ProcessKiller(MafiaContext& ctx, Move& move);
void ProcessZudiakTarget(MafiaContext& ctx, Move& move);
void ProcessSherlockAction(MafiaContext& ctx, Move& move);
void ProcessSparrowEnchant(MafiaContext& ctx, Move& move);
void ProcessHezarchehrehTargetAction(MafiaContext& ctx, Move& move);
void ProcessAnashistTargetAction(MafiaContext& ctx, Move& move);
void ProcessBombAnaChangeAction(MafiaContext& ctx, Move& move);
void ProcessJigsawTargetAction(MafiaContext& ctx, Move& move);
void ProcessMalariaTargetAction(MafiaContext& ctx, Move& move);
void ProcessGorgnamaTargetAction(MafiaContext& ctx, Move& move);

}  // namespace pelmix::mafia
