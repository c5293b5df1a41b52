// The night from the end of a day to the next morning, in its fixed order.
#pragma once

#include "games/mafia/server/context.h"

namespace pelmix::mafia {

// Counts the night, too: no caller advances `CurrentNight`. The wake-ups before the night start it anew when they end.
Task<> ChangeNobatAtNight(MafiaContext& ctx);
// Starts `ChangeNobatAtNight` as the new phase.
void StartNight(MafiaContext& ctx);

// After a testament or a duel: the night when it is forced or the day's vote is over, else the rest of the day's talk.
void ProceedToNextPhase(MafiaContext& ctx, bool forceNight);

}  // namespace pelmix::mafia
