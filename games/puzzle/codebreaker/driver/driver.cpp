/*
 * Makes moves for a hosted game, both ones the rules accept and ones they refuse. Setup fills the
 * two seats; LegalMove and IllegalMove then build records from the server's true state, hidden
 * code included, not from a player's view. Fingerprint writes that same state as JSON, so two
 * states can be compared as text.
 */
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

}  // namespace

TableSetup Driver::Setup(Random& chance) {
    // About three tables in ten get a robot, always in the second seat.
    return {.Seats = {Occupant::Person, chance.Chance(0.3) ? Occupant::Robot : Occupant::Person}};
}

AnyRecord Driver::LegalMove(const DrivenGame& driven, const std::string& player) {
    const fekrbekr_Game& game = StateOf(driven);
    // An empty record means that this player has no move now.
    if (game.game_ended || game.nobat != player) return {};
    // Now and then the code itself, so that games are won as well as drawn.
    if (driven.Chance.Chance(0.05)) return Move(game, player, game.currect_color);
    Code guess;
    for (int i = 0; i < CodeLength; ++i) guess.push_back(driven.Chance.Pick(AllColors));
    return Move(game, player, guess);
}

AnyRecord Driver::IllegalMove(const DrivenGame& driven, const std::string& member) {
    const fekrbekr_Game& game = StateOf(driven);
    // Each one fails IsGuess: no colours, a wrong length (0, 3 or 5), or four letters of which one
    // is outside the palette. "A" counts as outside because letters are compared exactly.
    const std::optional<Code> wrongs[] = {std::nullopt,
                                          Code{},
                                          Code{"a", "b", "n"},
                                          Code{"x", "a", "b", "n"},
                                          Code{"a", "b", "n", "z", "g"},
                                          Code{"A", "b", "n", "z"}};
    // The guess itself is well formed, so the turn alone gets it refused.
    if (member != game.nobat) return Move(game, member, Code{"a", "b", "n", "z"});
    return Move(game, member, driven.Chance.Pick(wrongs));
}

std::string Driver::Fingerprint(const DrivenGame& driven) {
    return WriteJson(StateOf(driven), Dialect::Plain);
}

}  // namespace pelmix::codebreaker
