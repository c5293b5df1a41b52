// The rules that run with every broadcast of the views, and so take effect at the next change that is shown.
#pragma once

#include "games/mafia/server/context.h"

namespace pelmix::mafia {

// Before the views: linked deaths, lapsed investigations, players who stay disconnected, the surrogate's takeover.
void RunUpkeep(MafiaContext& ctx);

// After the views: the cues that go with the phase.
void SendReminders(MafiaContext& ctx);

}  // namespace pelmix::mafia
