/*
 * Makes the copy of the game that a viewer may see: the true game is left as it is, and a finished
 * game is copied whole.
 */
#include "games/puzzle/codebreaker/views.h"

namespace pelmix::codebreaker {
namespace {

// The guesses of rows `from` on go, their pins stay.
void HideGuesses(std::vector<house>& rows, int from) {
    for (int i = std::max(from, 0); i < int(rows.size()); ++i) rows[i].color.reset();
}

}  // namespace

fekrbekr_Game PlayerView(const fekrbekr_Game& game, const std::string& player) {
    fekrbekr_Game view = game;
    if (game.game_ended) return view;
    view.currect_color.reset();
    // Whoever is not `player1` is treated as the second player and loses the first player's
    // guesses.
    HideGuesses(player == game.player1 ? view.player2_houses : view.player1_houses, 0);
    return view;
}

fekrbekr_Game SpectatorView(const fekrbekr_Game& game) {
    fekrbekr_Game view = game;
    if (game.game_ended) return view;
    view.currect_color.reset();
    // With `active_house` at 2, rows 0 and 1 keep their guesses and row 2 onwards lose them.
    HideGuesses(view.player1_houses, game.active_house);
    HideGuesses(view.player2_houses, game.active_house);
    return view;
}

}  // namespace pelmix::codebreaker
