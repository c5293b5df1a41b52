// The Mafia's shot against every protection that can stop it.
#pragma once

#include "games/mafia/server/context.h"

namespace pelmix::mafia {

void ApplyMafiaShot(MafiaContext& ctx);

// The target's role, a prison, a hero or the surrogate's shield keeps a bullet off him, and nothing is spent on it.
bool IsOutOfReach(const MafiaGame& game, const Roll& target);

// A research fellow who is hit takes the member of the Mafia that he joined with him, unless that is the Godfather.
void TakeResearchPartner(MafiaContext& ctx, const Roll& fellow, bool marksSpider, TextIn field);

}  // namespace pelmix::mafia
