// How a robot bids and discards in Shelem. It looks only at its own cards and at what lies open on the table; its
// choice of card is in robot_play.h.
#pragma once

#include <string>
#include <vector>

#include "games/cards/shelem/rules.h"

namespace pelmix::shelem {

// The robot's bid in decimal terms, or `Pass`. It never declares shelem.
int RobotBid(const ShelemGameState& game, int position);
// The names of the cards that the robot hakem discards.
std::vector<std::string> RobotDiscard(const ShelemGameState& game, int position);
// The suit that the robot means to make hokm.
CardSuit PreferredHokm(const Hand& hand);

}  // namespace pelmix::shelem
