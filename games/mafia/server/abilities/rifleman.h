// The rifleman's guns: handed out at night, real or fake, and fired by their holders in the day's talk.
#pragma once

#include "games/mafia/server/move.h"

namespace pelmix::mafia {

void ProcessRiflemanGuns(MafiaContext& ctx, Move& move);
void ProcessRiflemanShots(MafiaContext& ctx, Move& move);

}  // namespace pelmix::mafia
