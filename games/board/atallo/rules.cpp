/*
 * Holds the rules of Atallo as functions on an `Atallo_Game` that the caller owns. `Flips` is the
 * centre: a house is legal exactly when it flips something, and placing, passing and both ways of
 * picking a house rest on that. An accepted placement or pass goes on through `NextTurn`, which
 * first looks for the end and only then hands over the turn. A refused one leaves the game
 * untouched.
 */
#include "games/board/atallo/rules.h"

#include <algorithm>

#include "platform/async/random.h"

namespace pelmix::atallo {
namespace {

constexpr int Size = 8;

constexpr bool OnBoard(int bound, int index) {
    return bound >= 1 && bound <= Size && index >= 1 && index <= Size;
}

// Rows and columns count from 1 and the list runs row by row, so (3, 4) is entry 2 * 8 + 3 = 19.
// Off the board the result is null, which ends the walks in `Flips`.
Places* HouseAt(Atallo_Game& game, int bound, int index) {
    if (!OnBoard(bound, index)) return nullptr;
    const size_t at = size_t((bound - 1) * Size + (index - 1));
    return at < game.all_place.size() ? &game.all_place[at] : nullptr;
}

const Places* HouseAt(const Atallo_Game& game, int bound, int index) {
    // The cast only saves a second copy of the lookup; nothing is written and the result is const
    // again.
    return HouseAt(const_cast<Atallo_Game&>(game), bound, index);
}

Owner Other(Owner owner) {
    return owner == WhiteDisc ? BlackDisc : WhiteDisc;
}

// The end by the board: a side without discs loses, a full board goes to the larger count (32-32 to `Player1`),
// and after two passes the larger count wins and equal counts draw.
bool CheckEnd(Atallo_Game& game) {
    const int black = CountDiscs(game, BlackDisc);
    const int white = CountDiscs(game, WhiteDisc);
    if (black == 0) {
        game.win_player = game.Player2;
    } else if (white == 0) {
        game.win_player = game.Player1;
    } else if (black + white == Size * Size) {
        game.win_player = black >= white ? game.Player1 : game.Player2;
    } else if (game.havent_count >= 2) {
        // Equal counts leave `win_player` unset, which is the draw.
        if (black != white) game.win_player = black > white ? game.Player1 : game.Player2;
    } else {
        return false;
    }
    game.game_is_ended = true;
    game.state = int(State::Ended);
    return true;
}

Result NextTurn(Atallo_Game& game) {
    // Comes first, so at the end `Nobat` stays with the one who moved last.
    if (CheckEnd(game)) return Result::Ended;
    game.state = int(State::TurnChanged);
    game.Nobat = game.Nobat == game.Player1 ? game.Player2 : game.Player1;
    game.info_curret = true;
    return Result::Played;
}

}  // namespace

Atallo_Game NewGame(std::string_view player1, std::string_view player2, std::string_view roomId) {
    Atallo_Game game{.Player1 = player1, .Player2 = player2, .Room_Id = roomId, .Nobat = player1};
    game.info_curret = true;
    for (int bound = 1; bound <= Size; ++bound) {
        for (int index = 1; index <= Size; ++index) game.all_place.push_back({bound, index, Nobody});
    }
    HouseAt(game, 4, 4)->saheb = HouseAt(game, 5, 5)->saheb = WhiteDisc;
    HouseAt(game, 4, 5)->saheb = HouseAt(game, 5, 4)->saheb = BlackDisc;
    game.AllClients = {game.Player1, game.Player2};
    return game;
}

Owner DiscOf(const Atallo_Game& game, std::string_view userId) {
    if (userId.empty()) return Nobody;
    if (userId == game.Player1) return BlackDisc;
    if (userId == game.Player2) return WhiteDisc;
    return Nobody;
}

int CountDiscs(const Atallo_Game& game, Owner owner) {
    return int(std::ranges::count(game.all_place, int(owner), &Places::saheb));
}

std::vector<Places> Flips(const Atallo_Game& game, int bound, int index, Owner owner) {
    std::vector<Places> flips;
    const Places* house = HouseAt(game, bound, index);
    if (!house || house->saheb != Nobody || owner == Nobody) return flips;
    for (const Step& step : Ways) {
        std::vector<Places> run;
        const Places* at = HouseAt(game, bound + step.Bound, index + step.Index);
        while (at && at->saheb == Other(owner)) {
            run.push_back(*at);
            at = HouseAt(game, at->bound + step.Bound, at->index + step.Index);
        }
        // A run counts only when a disc of the same owner closes it; one that meets an empty house
        // or the edge is dropped. Black opening on (3, 4) passes white on (4, 4), meets black on
        // (5, 4) and flips one disc.
        if (at && at->saheb == owner) flips.insert(flips.end(), run.begin(), run.end());
    }
    return flips;
}

std::vector<Places> LegalHouses(const Atallo_Game& game, Owner owner) {
    std::vector<Places> houses;
    for (const Places& house : game.all_place) {
        if (!Flips(game, house.bound, house.index, owner).empty()) houses.push_back(house);
    }
    return houses;
}

Result Take_information(Atallo_Game& game, int bound, int index) {
    const Owner owner = DiscOf(game, game.Nobat);
    if (game.game_is_ended) return Result::Refused;
    // Worked out before the disc is set, as `Flips` gives nothing for an occupied house. An empty
    // result also covers a house off the board, so `HouseAt` below cannot be null.
    std::vector<Places> flips = Flips(game, bound, index, owner);
    if (flips.empty()) return Result::Refused;
    Places& placed = *HouseAt(game, bound, index);
    placed.saheb = owner;
    game.moved = placed;
    game.changed.clear();
    for (const Places& flip : flips) {
        HouseAt(game, flip.bound, flip.index)->saheb = owner;
        game.changed.push_back({flip.bound, flip.index, owner});
    }
    // A placement breaks the row of passes; only two passes with none between them end the game.
    game.havent_count = 0;
    return NextTurn(game);
}

Result have_not_move(Atallo_Game& game) {
    const Owner owner = DiscOf(game, game.Nobat);
    if (game.game_is_ended || owner == Nobody || !LegalHouses(game, owner).empty()) return Result::Refused;
    game.moved.reset();
    game.changed.clear();
    ++game.havent_count;
    return NextTurn(game);
}

std::optional<Places> GreedyHouse(const Atallo_Game& game, Owner owner) {
    std::optional<Places> best;
    size_t bestCount = 0;
    for (const Places& house : game.all_place) {
        const size_t count = Flips(game, house.bound, house.index, owner).size();
        // Strictly greater, so the first house in row order wins a tie and a house that flips
        // nothing is never taken. Black's four openings flip one disc each, which makes (3, 4) the
        // choice.
        if (count > bestCount) {
            best = house;
            bestCount = count;
        }
    }
    return best;
}

std::optional<Places> RandomHouse(const Atallo_Game& game, Random& random) {
    const std::vector<Places> houses = LegalHouses(game, DiscOf(game, game.Nobat));
    // There is nothing to pick from when the player has to pass.
    if (houses.empty()) return std::nullopt;
    return random.Pick(houses);
}

}  // namespace pelmix::atallo
