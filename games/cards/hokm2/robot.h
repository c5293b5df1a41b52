// How a robot plays two-player Hokm. It knows its own cards, what it is offered and the table.
#pragma once

#include "games/cards/hokm2/rules.h"

namespace pelmix::hokm2 {

// The code that the robot hakem names from its five cards.
std::string RobotTrump(const Cards& hand, bool noTrumps);
// The two cards that it discards.
Cards RobotDiscard(const Cards& hand, std::string_view hokm);
// 1 keeps the shown card, 2 takes the hidden one.
int RobotDecision(const Cards& offered, std::string_view hokm);
// A legal card of the seat's hand; the seat must hold one.
Card RobotCard(const Hokm2_Game& game, Seat seat);

}  // namespace pelmix::hokm2
