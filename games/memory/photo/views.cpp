/*
 * Derives what may be shown from the game's state; both views edit a copy, and the spectator's
 * starts from the player's, so a name blanked there is blank in both.
 */
#include "games/memory/photo/views.h"

namespace pelmix::photo {

Net_PhotoGame PlayerView(const PairsGame& game) {
    Net_PhotoGame view = game.State;
    for (PhotoHide& card : view.PhotoHide) {
        if (card.Show == 0) card.Name = "";
    }
    return view;
}

Net_PhotoGame SpectatorView(const PairsGame& game) {
    Net_PhotoGame view = PlayerView(game);
    view.PhotoHideForRobot.clear();
    return view;
}

std::vector<OwnedHand<Text>> UnseenPictures(PairsGame& game) {
    std::vector<OwnedHand<Text>> hands;
    // Each entry points into game.State, so it holds only while PhotoHide is not resized.
    for (const int index : UnseenCards(game)) hands.push_back({"", &game.State.PhotoHide[std::size_t(index)].Name});
    return hands;
}

}  // namespace pelmix::photo
