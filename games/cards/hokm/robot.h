// How a robot plays Hokm. It knows only its hand and the table, always takes a higher rank for the stronger card,
// and tries to win every trick, even from its partner.
#pragma once

#include <string>
#include <string_view>

#include "games/cards/hokm/records.h"

namespace pelmix::hokm {

// The longest suit of the hand; among equally long ones, that with the greatest sum of ranks.
std::string RobotTrump(const Cards& hand);

// A legal card of a hand that is not empty.
std::string RobotCard(const Cards& hand, const Cards& onTable, std::string_view trump);

}  // namespace pelmix::hokm
