// What a game server that hides some of its state from some players lets the checks ask of it: to redeal what one
// player, or every spectator, may not see, and what he would be shown had it been dealt otherwise.
#pragma once

#include <string>

#include "platform/async/random.h"

namespace pelmix {

class HiddenHands {
public:
    virtual ~HiddenHands() = default;
    // Swaps two hands drawn at random that `player` may not see and that are of one size, as another deal could have
    // made them; false when the two drawn are not such, or a redeal now could rightly show him some of them.
    virtual bool SwapHandsHiddenFrom(Random& chance, const std::string& player) = 0;
    // The same for the spectators: two robots' hands or piles that nobody sees, which no person has ever been shown,
    // so that nothing that anybody is sent again when he returns holds either.
    virtual bool SwapHandsHiddenFromSpectators(Random& chance) = 0;
    // What `viewer` would be shown now had the hands that he may not see been dealt otherwise, where that differs
    // from what he is shown: the place of the first difference, or empty. Empty also where nothing of his can be
    // redealt now. The state itself is left alone.
    virtual std::string ShownOfHiddenTo(const std::string& viewer) const = 0;
};

}  // namespace pelmix
