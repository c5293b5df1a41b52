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
// Robots pass at once, while the pass is open.
void PassForRobots(Game& game, Random& random);
// Whoever has not passed three cards when the time is up passes three drawn by lot.
void PassForIdlers(Game& game, Random& random);
// An idler plays an allowed card drawn by lot.
Card IdleCard(const Game& game, Random& random);

}  // namespace pelmix::hearts
