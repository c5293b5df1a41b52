// How the night's held actions block and turn one another before the survivors run.
#pragma once

#include "games/mafia/server/context.h"

namespace pelmix::mafia {

void ApplyNightTargetInTargetHolder(MafiaContext& ctx);

}  // namespace pelmix::mafia
