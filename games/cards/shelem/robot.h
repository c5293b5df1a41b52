// How a robot values its cards, bids and discards in Shelem. It looks only at its own cards and at what the bidding
// shows; its choice of card is in robot_play.h.
#pragma once

#include <string>
#include <vector>

#include "games/cards/shelem/rules.h"

namespace pelmix::shelem {

// The suit that the robot would make hokm: length first, then its high cards; ties go to the earlier suit.
CardSuit ChooseBestHokm(const Hand& cards);

struct HandStrength {
    int Strength = 0;
    CardSuit PreferredHokm = CardSuit::None;
};
// What the hand is worth with its best suit as hokm, rounded half to even.
HandStrength DeepEvaluateHand(const Hand& hand, bool jokers);
// The bid that a strength is worth, 0 for none.
int StrengthToBid(int strength, bool jokers);

// The robot's bid in points, or `Pass`. It opens with its full valuation, then only ever raises by five, and never
// declares shelem.
int DecideTarget(const ShelemGameState& game, int position);
// The cards that the robot hakem discards, as many as the widow held.
Hand SelectCardsToDispose(const ShelemGameState& game, int position);

}  // namespace pelmix::shelem
