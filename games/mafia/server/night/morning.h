// From the end of the night's resolution to the first phase of the day.
#pragma once

#include "games/mafia/server/context.h"

namespace pelmix::mafia {

// The Mafia's talk, the morning's sound and the detectives' answers. A night of insomnia has none of them.
Task<> PlayDawn(MafiaContext& ctx);
// Counts the day and hands over to its first phase.
Task<> StartDay(MafiaContext& ctx, bool isInSomnia);

// The freemasons' wake-up, then the investigator's defence, the triple's morning or the day's talk.
Task<> FinishMorning(MafiaContext& ctx);

// True when the investigator has named suspects and they are alive. If one is dead, the case is dropped and he gets his
// use back.
bool CheckInvestigation(MafiaGame& game);

}  // namespace pelmix::mafia
