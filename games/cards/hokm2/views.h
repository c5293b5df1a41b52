// What each viewer is shown of a game. Every card that leaves the server passes through here.
#pragma once

#include "games/cards/hokm2/rules.h"

namespace pelmix::hokm2 {

// The seat's own hand and the card that it is shown; with `reveal` both cards that it was offered.
Hokm2_Game PlayerView(const Hokm2_Game& game, Seat seat, bool reveal = false);
// No card but those on the table.
Hokm2_Game SpectatorView(const Hokm2_Game& game);

}  // namespace pelmix::hokm2
