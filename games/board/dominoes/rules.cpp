/*
 * Keeps a two-player round as plain data in DominoGame and changes it only through the functions
 * here. StartNewRound must come first, since it fills the boneyard and the hands that the others
 * read. A play travels as text such as "65R", which Lay parses, checks against the open ends and
 * then applies. Scores outlive a round, and GameWinner is meant to be asked after ScoreRound.
 */
#include "games/board/dominoes/rules.h"

#include <algorithm>

#include "platform/async/random.h"

namespace pelmix::dominoes {
namespace {

// What is left in a hand; a hand laid out counts 0.
int PipsOfHand(const std::vector<std::string>& tiles) {
    int total = 0;
    for (const std::string& tile : tiles) total += Pips(tile);
    return total;
}

// The end after laying the tile on it: the tile's other digit.
char NewEnd(char end, std::string_view tile) {
    // On end '6' the tile "65" leaves '5'; a double such as "66" leaves '6' again. The tile must
    // already be known to fit.
    return tile[0] == end ? tile[1] : tile[0];
}

}  // namespace

// Built once, on first use, and kept for the whole run, so the reference stays valid. The rows
// give 7 + 6 + ... + 1 = 28 names.
const std::vector<std::string>& AllTiles() {
    static const std::vector<std::string> tiles = [] {
        std::vector<std::string> all;
        for (char high = '6'; high >= '0'; --high) {
            for (char low = high; low >= '0'; --low) all.push_back({high, low});
        }
        return all;
    }();
    return tiles;
}

int Pips(std::string_view tile) {
    // "65" gives 6 + 5 = 11.
    return tile.size() < 2 ? 0 : (tile[0] - '0') + (tile[1] - '0');
}

int TargetScore(int numdast) {
    return numdast == 100 || numdast == 200 ? numdast : 100;
}

std::optional<Play> ParsePlay(std::string_view text) {
    if (text.size() != 3 || (text[2] != 'L' && text[2] != 'R')) return std::nullopt;
    const std::string tile(text.substr(0, 2));
    // The name must match the set's spelling, so "65R" parses but "56R" does not.
    if (std::ranges::find(AllTiles(), tile) == AllTiles().end()) return std::nullopt;
    return Play{tile, text[2]};
}

bool CanPlayTile(std::string_view ends, const Play& play) {
    // Both ends are set together by the first tile, so looking at the left one is enough to know
    // the line is empty.
    if (ends.size() < 2 || ends[0] == NoEnd) return true;
    const char end = play.side == 'L' ? ends[0] : ends[1];
    return play.tile[0] == end || play.tile[1] == end;
}

bool HasPlayableTile(const DominoGame& game, int player) {
    return std::ranges::any_of(game.players[player].tiles, [&](const std::string& tile) {
        return CanPlayTile(game.ends, {tile, 'L'}) || CanPlayTile(game.ends, {tile, 'R'});
    });
}

void StartNewRound(DominoGame& game, Random& random) {
    game.boneyard = AllTiles();
    game.laid.clear();
    game.ends = {NoEnd, NoEnd};
    for (DominoPlayer& player : game.players) {
        player.tiles.clear();
        for (int i = 0; i < HandSize; ++i) {
            const int at = random.Next(int(game.boneyard.size()));
            player.tiles.push_back(game.boneyard[at]);
            // Taking the tile out keeps it from being dealt twice. Two hands of seven leave 14 in
            // the boneyard.
            game.boneyard.erase(game.boneyard.begin() + at);
        }
    }
}

bool Lay(DominoGame& game, int player, std::string_view text) {
    const std::optional<Play> play = ParsePlay(text);
    if (!play || player < 0 || player >= int(game.players.size())) return false;
    std::vector<std::string>& hand = game.players[player].tiles;
    const auto held = std::ranges::find(hand, play->tile);
    // Last of the checks: nothing is changed before this line, so a refused play leaves the game
    // as it was.
    if (held == hand.end() || !CanPlayTile(game.ends, *play)) return false;
    hand.erase(held);
    if (game.laid.empty()) {
        // The first tile sets both ends and its side is ignored: "65L" and "65R" both give '6' on
        // the left and '5' on the right.
        game.ends = play->tile;
    } else if (play->side == 'L') {
        game.ends[0] = NewEnd(game.ends[0], play->tile);
    } else {
        game.ends[1] = NewEnd(game.ends[1], play->tile);
    }
    // The whole text is kept, side included, so the line can be laid again in the same order.
    game.laid.push_back(std::string(text));
    return true;
}

std::optional<std::string> DrawTile(DominoGame& game, int player, Random& random) {
    if (game.boneyard.empty()) return std::nullopt;
    const int at = random.Next(int(game.boneyard.size()));
    // Copied before the erase, which shifts the later tiles into this place.
    std::string tile = game.boneyard[at];
    game.boneyard.erase(game.boneyard.begin() + at);
    game.players[player].tiles.push_back(tile);
    return tile;
}

std::optional<std::string> AutoPlayTile(const DominoGame& game, int player) {
    const std::vector<std::string>& hand = game.players[player].tiles;
    if (hand.empty()) return std::nullopt;
    if (game.laid.empty()) return hand.front() + "R";
    for (const std::string& tile : hand) {
        for (const char side : {'L', 'R'}) {
            if (CanPlayTile(game.ends, {tile, side})) return tile + side;
        }
    }
    return std::nullopt;
}

void ScoreRound(DominoGame& game) {
    // The winner gains the other's count, not the difference: with 4 pips against 9, the first
    // player gains 9.
    const int first = PipsOfHand(game.players[0].tiles);
    const int second = PipsOfHand(game.players[1].tiles);
    if (first < second) game.players[0].score += second;
    if (second < first) game.players[1].score += first;
}

std::optional<int> GameWinner(const DominoGame& game) {
    const int first = game.players[0].score;
    const int second = game.players[1].score;
    if (first < game.winScore && second < game.winScore) return std::nullopt;
    // ScoreRound raises one score at most, so when this is asked after each round only one player
    // can have reached the target.
    return first > second ? 0 : 1;
}

}  // namespace pelmix::dominoes
