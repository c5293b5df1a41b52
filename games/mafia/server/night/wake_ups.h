// The short phases in which single roles are woken around the night.
#pragma once

#include "games/mafia/server/context.h"

namespace pelmix::mafia {

// Starts the next phase that is due before the night: the herbalist's, the guard's or the hostage taker's. False when
// none is left.
bool StartWakeUpBeforeNight(MafiaContext& ctx);

// After the night's window: Oshen's team, and whom the guide, the advanced psychologist and the soldier chose.
Task<> WakeChosenPlayers(MafiaContext& ctx);
// Lets the advanced commanders call off the advanced snipers' shots.
Task<> WakeAdvancedCommanders(MafiaContext& ctx);

}  // namespace pelmix::mafia
