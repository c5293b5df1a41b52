// How a robot, or a player whose time ran out, passes and plays.
#pragma once

#include "games/cards/hearts/rules.h"

namespace pelmix::hearts {

// Lower is better.
double EvaluateAutoplayCardScore(const Card& card, const Game& game, int seat, const Cards& playable);
// The lowest score; among equals the lower card, then the earlier in the hand.
Card ChooseBestAutoplayCard(const Game& game, int seat, Random& random);
// The first three of the hand shuffled.
Cards RandomPass(const Cards& hand, Random& random);

}  // namespace pelmix::hearts
