// The ways in which a player changes sides at night.
#pragma once

#include "games/mafia/server/context.h"

namespace pelmix::mafia {

bool IsConvertible(const Roll& player);
void ConvertToMafia(Roll& player);

void ApplyNegotiatirAction(MafiaContext& ctx);
void ApplySodagary(MafiaContext& ctx);
// The wolves' bite.
void ApplyGorgineShot(MafiaGame& game);

}  // namespace pelmix::mafia
