// What each viewer is shown of a game. Every card that leaves the server passes through here.
#pragma once

#include "games/cards/shelem/rules.h"

namespace pelmix::shelem {

// The view of the player at `position`: his own hand and the sizes of the others'.
ServerActionDataShelem PlayerView(const ShelemGameState& game, int position, ServerActionShelem action);
// The four hand sizes and no card of anybody's.
ServerActionDataShelem SpectatorView(const ShelemGameState& game, ServerActionShelem action);

}  // namespace pelmix::shelem
