// What each viewer of photo pairs is shown: the table with the pictures of face-up cards only; the players also the
// robot's memory of cards seen, which both have seen too, and spectators not even that.
#pragma once

#include <vector>

#include "games/kit/server/hidden_hands.h"
#include "games/memory/photo/rules.h"

namespace pelmix::photo {

Net_PhotoGame PlayerView(const PairsGame& game);
Net_PhotoGame SpectatorView(const PairsGame& game);
// What nobody sees: the pictures of the face-down cards that the robot has not seen. (The players are shown what the
// robot has seen.)
std::vector<OwnedHand<Text>> UnseenPictures(PairsGame& game);

}  // namespace pelmix::photo
