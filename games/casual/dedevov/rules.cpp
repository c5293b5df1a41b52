/*
 * Deals the cards, calls the numbers, marks houses and finds a win, all on a `DedevovGame` the
 * caller owns. Calls gather in `SendedNumbers`, markings are checked against them, and a win is
 * read from the marked houses alone. `Mark` does not look for a win, so the caller must follow it
 * with `CheckWin`.
 */
#include "games/casual/dedevov/rules.h"

#include <algorithm>
#include <array>

namespace pelmix::dedevov {
namespace {

// Five columns of 15 make up the 75 numbers, so this must change along with `HighestNumber`.
constexpr int ColumnSpan = 15;

bool Contains(const std::vector<int>& list, int value) {
    return std::ranges::find(list, value) != list.end();
}

// Rows, columns and the two diagonals, as houses.
std::vector<std::array<int, 5>> Lines() {
    std::vector<std::array<int, 5>> lines;
    for (int i = 0; i < 5; ++i) {
        // Houses run down the columns, so steps of 5 follow a row: i = 1 gives row 1, 6, 11, 16,
        // 21, and the next line gives column 5 to 9.
        lines.push_back({i, i + 5, i + 10, i + 15, i + 20});
        lines.push_back({5 * i, 5 * i + 1, 5 * i + 2, 5 * i + 3, 5 * i + 4});
    }
    lines.push_back({0, 6, 12, 18, 24});
    lines.push_back({4, 8, 12, 16, 20});
    return lines;
}

}  // namespace

Paper NewPaper(const std::string& userId, Random& chance) {
    Paper paper{.UserId = userId, .GetedHouse = {FreeHouse}};
    for (int house = 0; house < Houses; ++house) {
        if (house == FreeHouse) {
            paper.Numbers.push_back(0);
            continue;
        }
        // House 7 lies in column 1, so its numbers run from 16 to 30.
        const int lowest = house / 5 * ColumnSpan + 1;
        int number = 0;
        // Draws again on a duplicate. This ends, as a column takes at most 5 of its 15 numbers.
        do number = chance.Next(lowest, lowest + ColumnSpan);
        while (Contains(paper.Numbers, number));
        paper.Numbers.push_back(number);
    }
    return paper;
}

DedevovGame NewGame(const std::vector<std::string>& players, const std::string& roomId, int speed, Random& chance) {
    DedevovGame game{.RoomID = roomId, .Players = players, .Speed = speed};
    for (const std::string& player : players) game.Papers.push_back(NewPaper(player, chance));
    return game;
}

bool AllCalled(const DedevovGame& game) {
    return game.SendedNumbers.size() >= size_t(HighestNumber);
}

int CallNumber(DedevovGame& game, Random& chance) {
    int number = 0;
    // Once all 75 are called this would loop forever, hence the need to ask `AllCalled` first.
    do number = chance.Next(1, HighestNumber + 1);
    while (Contains(game.SendedNumbers, number));
    game.SendedNumbers.push_back(number);
    game.PieceNumber = number;
    return number;
}

Paper* PaperOf(DedevovGame& game, const std::string& userId) {
    const auto found = std::ranges::find(game.Papers, userId, &Paper::UserId);
    return found == game.Papers.end() ? nullptr : &*found;
}

const Paper* PaperOf(const DedevovGame& game, const std::string& userId) {
    // The cast only shares the search, which writes nothing, and the result is const again.
    return PaperOf(const_cast<DedevovGame&>(game), userId);
}

bool Mark(DedevovGame& game, const DedevovMove& move) {
    Paper* paper = PaperOf(game, move.UserId);
    // The house comes from the client, so its range is checked before it is used as an index.
    if (!paper || move.IndexHouse < 0 || move.IndexHouse >= int(paper->Numbers.size())) return false;
    if (paper->Numbers[move.IndexHouse] != move.Number || !Contains(game.SendedNumbers, move.Number)) return false;
    if (Contains(paper->GetedHouse, move.IndexHouse)) return false;
    paper->GetedHouse.push_back(move.IndexHouse);
    return true;
}

bool CheckWin(const Paper& paper) {
    // Four marked houses can be enough: 0, 6, 18 and 24 win, as the free house 12 completes the
    // diagonal.
    return std::ranges::any_of(Lines(), [&](const std::array<int, 5>& line) {
        return std::ranges::all_of(line, [&](int house) { return Contains(paper.GetedHouse, house); });
    });
}

std::optional<int> HouseOfLastCall(const DedevovGame& game, const Paper& paper) {
    if (game.PieceNumber == 0) return std::nullopt;
    for (int house = 0; house < int(paper.Numbers.size()); ++house) {
        if (paper.Numbers[house] == game.PieceNumber && !Contains(paper.GetedHouse, house)) return house;
    }
    return std::nullopt;
}

}  // namespace pelmix::dedevov
