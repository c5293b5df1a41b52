#include "games/puzzle/codebreaker/driver/driver.h"

#include "platform/json/json.h"

namespace pelmix::codebreaker {
namespace {

const fekrbekr_Game& StateOf(const DrivenGame& driven) {
    return static_cast<const CodeBreakerServer&>(driven.Server).Truth().Game;
}

AnyRecord Move(const fekrbekr_Game& game, const std::string& player, std::optional<Code> colors) {
    return Net_FekrBekrMove{{game.RoomId, player, std::move(colors)}};
}

// The rows of `rows` from `from` on whose guesses `view` shows.
std::string ShownGuess(const std::vector<house>& rows, int from, const char* whose) {
    for (int i = std::max(from, 0); i < int(rows.size()); ++i)
        if (rows[i].color) return std::string(whose) + " guess in row " + std::to_string(i);
    return "";
}

}  // namespace

TableSetup Driver::Setup(Random& chance) {
    return {.Seats = {Occupant::Person, chance.Chance(0.3) ? Occupant::Robot : Occupant::Person}};
}

AnyRecord Driver::LegalMove(const DrivenGame& driven, const std::string& player) {
    const fekrbekr_Game& game = StateOf(driven);
    if (game.game_ended || game.nobat != player) return {};
    // Now and then the code itself, so that games are won as well as drawn.
    if (driven.Chance.Chance(0.05)) return Move(game, player, game.currect_color);
    Code guess;
    for (int i = 0; i < CodeLength; ++i) guess.push_back(driven.Chance.Pick(AllColors));
    return Move(game, player, guess);
}

AnyRecord Driver::IllegalMove(const DrivenGame& driven, const std::string& member) {
    const fekrbekr_Game& game = StateOf(driven);
    const std::optional<Code> wrongs[] = {std::nullopt,
                                          Code{},
                                          Code{"a", "b", "n"},
                                          Code{"x", "a", "b", "n"},
                                          Code{"a", "b", "n", "z", "g"},
                                          Code{"A", "b", "n", "z"}};
    if (member != game.nobat) return Move(game, member, Code{"a", "b", "n", "z"});
    return Move(game, member, driven.Chance.Pick(wrongs));
}

std::string Driver::Fingerprint(const DrivenGame& driven) {
    return WriteJson(StateOf(driven), Dialect::Plain);
}

std::string Driver::FindLeak(const DrivenGame& driven, const std::string& viewer, const AnyRecord& data) {
    const fekrbekr_Game* view = data.As<fekrbekr_Game>();
    if (!view || view->game_ended) return "";
    if (view->currect_color) return "the code";
    const fekrbekr_Game& game = StateOf(driven);
    if (viewer == game.player1) return ShownGuess(view->player2_houses, 0, "the second player's");
    if (viewer == game.player2) return ShownGuess(view->player1_houses, 0, "the first player's");
    const std::string first = ShownGuess(view->player1_houses, view->active_house, "a current");
    return first.empty() ? ShownGuess(view->player2_houses, view->active_house, "a current") : first;
}

// Another code, and another guess for a first player who has guessed in this round, leave a spectator's view alone.
bool Driver::Redeal(IGameServer& server, Random& chance) {
    fekrbekr_Game& game = static_cast<CodeBreakerServer&>(server).Truth().Game;
    if (game.game_ended) return false;
    game.currect_color = GenerateUniqueColors(chance);
    if (game.active_house < Rows && game.player1_houses[game.active_house].color)
        game.player1_houses[game.active_house].color = GenerateUniqueColors(chance);
    return true;
}

}  // namespace pelmix::codebreaker
