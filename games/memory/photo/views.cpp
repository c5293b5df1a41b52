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

}  // namespace pelmix::photo
