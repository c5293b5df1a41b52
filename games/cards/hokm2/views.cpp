/*
 * Builds each viewer's copy of the game by first emptying it of hidden cards, then giving a player
 * back his own. PlayerView starts from SpectatorView's result, so a hidden pile cleared there
 * stays hidden from both kinds of viewer. Hokm2Turns::View picks between the two, while Hands
 * pairs the piles themselves, not copies, with their owners.
 */
#include "games/cards/hokm2/views.h"

#include "games/cards/hokm2/turns.h"

namespace pelmix::hokm2 {

Hokm2_Game SpectatorView(const Hokm2_Game& game) {
    Hokm2_Game view = game;
    view.Player1_Cards.clear();
    view.Player2_Cards.clear();
    view.cards1.clear();
    view.cards2.clear();
    view.All_Cards.clear();
    view.CardsOutOfPlay.clear();
    view.laqv.clear();
    view.Player1_picked = view.Player2_picked = view.IsProcessingNextRound = false;
    view.IsSpectatorData = true;
    return view;
}

Hokm2_Game PlayerView(const Hokm2_Game& game, Seat seat, bool reveal) {
    Hokm2_Game view = SpectatorView(game);
    view.IsSpectatorData = false;
    HandOf(view, seat) = HandOf(game, seat);
    // The reference is into the view, so cutting it to one card below leaves the game's own offer
    // whole.
    Cards& offered = OfferedTo(view, seat) = OfferedTo(game, seat);
    // The second offered card lies face down until the seat has decided.
    if (!reveal && offered.size() > 1) offered.resize(1);
    if (reveal) view.State = Reveal;
    return view;
}

AnyRecord Hokm2Turns::View(const State& state, const Viewer& viewer) {
    // A viewer of kind Player must hold a seat, since value() throws on an empty optional.
    if (viewer.What == Viewer::Kind::Player) return PlayerView(state.Game, SeatOf(state.Game, viewer.UserId).value());
    return SpectatorView(state.Game);
}

std::vector<OwnedHand<Cards>> Hokm2Turns::Hands(State& state) {
    Hokm2_Game& game = state.Game;
    return {{game.Player1, &game.Player1_Cards},
            {game.Player2, &game.Player2_Cards},
            {game.Player1, &game.cards1},
            {game.Player2, &game.cards2},
            {"", &game.All_Cards},
            {"", &game.CardsOutOfPlay}};
}

}  // namespace pelmix::hokm2
