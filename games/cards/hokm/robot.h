// How a robot plays Hokm. It knows only its hand and the table, always takes a higher rank for the stronger card,
// and tries to win every trick, even from its partner.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "games/cards/hokm/records.h"
#include "games/cards/hokm/rules.h"
#include "platform/async/random.h"

namespace pelmix::hokm {

// The longest suit of the hand; among equally long ones, that with the greatest sum of ranks.
std::string RobotTrump(const Cards& hand);

// A legal card of a hand that is not empty.
std::string RobotCard(const Cards& hand, const Cards& onTable, std::string_view trump);

// A trump, a card, or a request for one's hand.
using HokmMove = std::variant<Net_hokmremovevaraq, Net_activehokmselect, Net_hokmvaraqlistbefrest>;
// The robot's trump or card, for the hakem who names it or the player whose turn it is.
HokmMove RobotChoice(const hokmdavar& game);
// An idler names a suit drawn by lot and plays his first legal card.
HokmMove IdleChoice(const hokmdavar& game, Random& chance);

}  // namespace pelmix::hokm
