/*
 * Plays the game on a plain fekrbekr_Game: NewGame lays it out, ProcessMove fills one row per
 * accepted guess, and Forfeit cuts it short. Both ways of finishing set win_player and then call
 * End. RedealHidden overwrites secrets in place, so the state given to it no longer holds the real
 * code.
 */
#include "games/puzzle/codebreaker/rules.h"

#include <algorithm>

#include "platform/async/random.h"

namespace pelmix::codebreaker {
namespace {

bool InPalette(std::string_view letter) {
    return std::ranges::find(AllColors, letter) != std::end(AllColors);
}

void End(fekrbekr_Game& game) {
    game.game_ended = true;
    // With nobody to move, ProcessMove refuses whatever comes later.
    game.nobat = "";
    game.state = int(Phase::Ended);
    game.currect_info = true;
}

}  // namespace

Code GenerateUniqueColors(Random& random, int count) {
    Code code;
    // Repeated letters are drawn again, so `count` may not exceed the palette's eight or the loop
    // would not finish.
    while (int(code.size()) < count) {
        std::string letter = AllColors[random.Next(0, int(std::size(AllColors)))];
        if (std::ranges::find(code, letter) == code.end()) code.push_back(std::move(letter));
    }
    return code;
}

bool IsGuess(const std::optional<Code>& colors) {
    // Repeated colours pass, although the hidden code has none.
    return colors && colors->size() == CodeLength && std::ranges::all_of(*colors, InPalette);
}

// Both codes need at least CodeLength letters, as the places are read without a check.
std::pair<int, int> CountPins(const Code& guess, const Code& answer) {
    bool usedGuess[CodeLength] = {}, usedAnswer[CodeLength] = {};
    int blacks = 0, whites = 0;
    // Exact matches are taken out first, or a white could use up a place that belongs to a black.
    // For a, a, b, n against b, a, n, k the second a is black, the first a finds no free place,
    // and b and n are white: {1, 2}.
    for (int i = 0; i < CodeLength; ++i) {
        if (guess[i] != answer[i]) continue;
        usedGuess[i] = usedAnswer[i] = true;
        ++blacks;
    }
    for (int i = 0; i < CodeLength; ++i) {
        if (usedGuess[i]) continue;
        for (int j = 0; j < CodeLength; ++j) {
            if (usedAnswer[j] || guess[i] != answer[j]) continue;
            usedAnswer[j] = true;
            ++whites;
            // One guessed letter earns one white at most.
            break;
        }
    }
    return {blacks, whites};
}

Code CalculatePins(const Code& color, const Code& correctColor, Random& random) {
    const auto [blacks, whites] = CountPins(color, correctColor);
    Code pins(blacks, BlackPin);
    pins.insert(pins.end(), whites, WhitePin);
    // Blacks and whites together never exceed four, so this only pads.
    pins.resize(CodeLength, NoPin);
    // A Fisher-Yates shuffle, so that a pin's position does not give away which place earned it.
    for (int j = CodeLength - 1; j >= 1; --j) std::swap(pins[j], pins[random.Next(0, j + 1)]);
    return pins;
}

bool IsBroken(const house& row) {
    return row.pins_state && std::ranges::count(*row.pins_state, BlackPin) == CodeLength;
}

fekrbekr_Game NewGame(std::string_view player1, std::string_view player2, std::string_view roomId, Code code) {
    // All rows exist from the start, so a round number indexes them directly. Fields not named
    // keep their defaults: round 0, Phase::Start, no winner.
    return {.RoomId = roomId,
            .player1 = player1,
            .player2 = player2,
            .nobat = player1,
            .player1_houses = std::vector<house>(Rows),
            .player2_houses = std::vector<house>(Rows),
            .currect_color = std::move(code)};
}

bool IsPlayer(const fekrbekr_Game& game, std::string_view userId) {
    return !userId.empty() && (userId == game.player1 || userId == game.player2);
}

std::string OpponentOf(const fekrbekr_Game& game, std::string_view userId) {
    // An id that is neither player's yields player1; callers check with IsPlayer where that
    // matters.
    return userId == game.player1 ? game.player2 : game.player1;
}

std::vector<house>& RowsOf(fekrbekr_Game& game, std::string_view userId) {
    return userId == game.player1 ? game.player1_houses : game.player2_houses;
}

const std::vector<house>& RowsOf(const fekrbekr_Game& game, std::string_view userId) {
    return userId == game.player1 ? game.player1_houses : game.player2_houses;
}

Result ProcessMove(fekrbekr_Game& game, std::string_view userId, const std::optional<Code>& colors, Random& random) {
    // Every check precedes the first write, so a refused move leaves the game untouched.
    if (game.game_ended || userId.empty() || userId != game.nobat || !IsGuess(colors) || game.active_house >= Rows) {
        return Result::Refused;
    }
    house& row = RowsOf(game, userId)[game.active_house];
    row.color = *colors;
    row.pins_state = CalculatePins(*colors, *game.currect_color, random);
    // Judging waits for the second player, so both have had the same number of guesses.
    if (userId == game.player2) {
        const bool first = IsBroken(game.player1_houses[game.active_house]);
        const bool second = IsBroken(game.player2_houses[game.active_house]);
        if (first || second) game.win_player = first && second ? Draw : first ? game.player1 : game.player2;
        // Raised only after this round's rows were read. After the last round it goes from 11 to
        // 12, which equals Rows, and the game is drawn unless that round already gave a winner.
        ++game.active_house;
        if (game.win_player.empty() && game.active_house == Rows) game.win_player = Draw;
    }
    // Must come before End, which empties nobat again.
    game.nobat = OpponentOf(game, userId);
    game.state = int(Phase::Playing);
    game.currect_info = true;
    if (game.win_player.empty()) return Result::Played;
    End(game);
    return Result::Ended;
}

void Forfeit(fekrbekr_Game& game, std::string_view leaver) {
    // A second departure cannot overturn a result.
    if (game.game_ended || !IsPlayer(game, leaver)) return;
    game.win_player = OpponentOf(game, leaver);
    End(game);
}

bool RedealHidden(fekrbekr_Game& game, std::string_view viewer, Random& chance) {
    if (game.game_ended) return false;
    game.currect_color = GenerateUniqueColors(chance);
    if (viewer.empty()) {
        // Only the open round is touched; in finished rounds both guesses stay as they were.
        if (game.active_house < Rows && game.player1_houses[game.active_house].color)
            game.player1_houses[game.active_house].color = GenerateUniqueColors(chance);
        return true;
    }
    if (!IsPlayer(game, viewer)) return true;
    for (house& row : RowsOf(game, OpponentOf(game, viewer))) {
        // Unplayed rows stay absent, and the pins already given are kept.
        if (row.color) row.color = GenerateUniqueColors(chance);
    }
    return true;
}

}  // namespace pelmix::codebreaker
