// What the players and spectators of Arrowfell are shown: the whole game, the same to everybody.
#pragma once

#include "games/action/arrowfell/rules.h"

namespace pelmix::arrowfell {

// The game as it stands, labelled with what the step showed, and the time left of the set-up, or of the turn while
// its clock runs.
Net_ArrowfellData BattleView(const Battle& battle);

}  // namespace pelmix::arrowfell
