// Which picker a role gets at night.
#pragma once

#include "games/mafia/client/controller/table_context.h"

namespace pelmix::mafia {

// The role is the viewer's own, or the one that he has taken for tonight.
void ActiveSelectTargetPanel(TableContext& ctx, Rolls role, int countOfTarget, bool isFirstNight);

}  // namespace pelmix::mafia
