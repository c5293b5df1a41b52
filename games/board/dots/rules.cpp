/*
 * Holds the game as plain functions over one state record that the caller owns. A drawn line goes
 * through ApplyLine, then CheckEndGame, then Finish once that says the game is over; a lapse goes
 * through TimeRanOut and a walk-out through Leave. Places in `playersInfo` shift when a player is
 * dropped, so a place found before a removal must not be used after it. `level` rises with each
 * line and each turn handed on, which tells a timer of an earlier turn from the current one.
 */
#include "games/board/dots/rules.h"

#include <algorithm>

#include "platform/async/random.h"

namespace pelmix::dots {
namespace {

int DotCount(int squares) {
    return (squares + 1) * (squares + 1);
}

// An empty id finds nobody, so a game without a turn holder gives -1 as well.
int FindPlayer(const Net_DotGameMsg_Server& game, std::string_view id) {
    for (size_t i = 0; i < game.playersInfo.size(); ++i) {
        if (!id.empty() && game.playersInfo[i].playerId == id) return int(i);
    }
    return -1;
}

}  // namespace

int GridSize(int numdast) {
    return std::max(MinSquares, std::min(numdast, MaxSquares));
}

// The first player holds the turn, and his level and the game's both start at 0, so his first
// timer counts as current. `color` keeps the starting place even when the list later shrinks.
Net_DotGameMsg_Server NewGame(const std::vector<std::string>& players, int squares, std::string_view roomId) {
    Net_DotGameMsg_Server game;
    game.squaresNum = squares;
    game.roomId = roomId;
    game.nobat = players.empty() ? "" : players.front();
    for (size_t i = 0; i < players.size(); ++i) game.playersInfo.push_back({.playerId = players[i], .color = int(i)});
    game.squaresLinesNum.assign(size_t(squares * squares), 0);
    game.AllClients = players;
    return game;
}

std::array<int, 4> BoxCorners(int squares, int box) {
    // A row has one more dot than it has boxes. On a 4-wide grid box 5 is in row 1, column 1, so
    // its top left dot is 1 + 1 * 5 = 6 and its corners are 6, 7, 11 and 12.
    const int top = box % squares + box / squares * (squares + 1);
    return {top, top + 1, top + squares + 1, top + squares + 2};
}

// On a 4-wide grid dots 6 and 7 give {1, 5}, while 0 and 1 lie on the rim and give {0, -1}. The
// two ends of a box's diagonal find that box too, so check the line with IsValidLine first.
std::array<int, 2> GetSquareNum(int squares, int p1, int p2) {
    std::array<int, 2> boxes = {-1, -1};
    if (squares < MinSquares || squares > MaxSquares) return boxes;
    int found = 0;
    for (int box = 0; box < squares * squares && found < 2; ++box) {
        const std::array<int, 4> corners = BoxCorners(squares, box);
        if (std::ranges::count(corners, p1) && std::ranges::count(corners, p2)) boxes[found++] = box;
    }
    return boxes;
}

bool IsValidLine(int squares, int p1, int p2) {
    const int last = DotCount(squares) - 1;
    if (p1 < 0 || p2 < 0 || p1 > last || p2 > last) return false;
    const int gap = std::abs(p1 - p2);
    // Numbers run on from one row to the next, so a gap of 1 is not enough: on a 4-wide grid 4 and
    // 5 are the end of one row and the start of the next, and 4 % 5 == 4 refuses them. A gap of 5
    // is straight down.
    return (gap == 1 && std::min(p1, p2) % (squares + 1) != squares) || gap == squares + 1;
}

bool IsDrawn(const Net_DotGameMsg_Server& game, int p1, int p2) {
    return std::ranges::any_of(game.lines, [&](const DotLine& line) {
        return (line.point_1 == p1 && line.point_2 == p2) || (line.point_1 == p2 && line.point_2 == p1);
    });
}

bool ApplyLine(Net_DotGameMsg_Server& game, std::string_view mover, int p1, int p2) {
    const int moverAt = FindPlayer(game, mover);
    // All the checks come before the first write, which is what leaves the state untouched on a
    // refusal.
    if (moverAt < 0 || !IsValidLine(game.squaresNum, p1, p2) || IsDrawn(game, p1, p2)) return false;
    game.verifiedLine = {p1, p2, moverAt};
    bool closed = false;
    for (int box : GetSquareNum(game.squaresNum, p1, p2)) {
        if (box < 0 || size_t(box) >= game.squaresLinesNum.size()) continue;
        // A line between two boxes that have three sides each closes both and scores 2.
        if (++game.squaresLinesNum[box] == 4) {
            ++game.playersInfo[moverAt].score;
            closed = true;
        }
    }
    // Signed with the turn holder, so it has to be stored before the turn moves on below.
    game.lines.push_back({p1, p2, game.nobat});
    ++game.level;
    // Those out of the game leave the list, and with it the recipients.
    std::erase_if(game.playersInfo, [&](const DotGamePlayerInfo& player) {
        if (player.mistakes < MistakesToLose) return false;
        std::erase(game.AllClients, player.playerId.Str());
        return true;
    });
    // Looked up after the removal, which may have shifted the places; `moverAt` can be out of date
    // by now.
    const int holder = FindPlayer(game, game.nobat);
    if (closed) {
        // He keeps the turn, but with a new level, so the timer of his previous line becomes
        // stale.
        if (holder >= 0) game.playersInfo[holder].level = game.level;
    } else if (holder >= 0 && game.playersInfo.size() >= 2) {
        // Wraps round at the end of the list: of three players, the one at 2 hands on to the one
        // at 0.
        DotGamePlayerInfo& next = game.playersInfo[(holder + 1) % game.playersInfo.size()];
        game.nobat = next.playerId;
        next.level = game.level;
    }
    return true;
}

// Players who are out but still listed do not count as in. A state with no boxes counts as all
// closed.
bool CheckEndGame(const Net_DotGameMsg_Server& game) {
    const bool allClosed = std::ranges::all_of(game.squaresLinesNum, [](int sides) { return sides == 4; });
    const auto stillIn = std::ranges::count_if(
        game.playersInfo, [](const DotGamePlayerInfo& player) { return player.mistakes < MistakesToLose; });
    return allClosed || stillIn < 2;
}

std::optional<GameResult> Finish(Net_DotGameMsg_Server& game) {
    game.endGame = true;
    game.level = -1;
    // Stable, so players with equal scores stay in turn order. The top score is then at the front,
    // and a 0 there means that nobody scored; the game is marked over even so.
    std::ranges::stable_sort(game.playersInfo, std::greater(), &DotGamePlayerInfo::score);
    if (game.playersInfo.empty() || game.playersInfo.front().score == 0) return std::nullopt;
    GameResult result;
    for (const DotGamePlayerInfo& player : game.playersInfo) {
        (player.score == game.playersInfo.front().score ? result.Winners : result.Losers).push_back(player.playerId);
    }
    return result;
}

std::vector<Line> FreeLines(const Net_DotGameMsg_Server& game) {
    std::vector<Line> lines;
    const int across = game.squaresNum + 1;
    const int dots = across * across;
    for (int p = 0; p < dots; ++p) {
        // Each line is listed once, from its lower dot. The last column has no neighbour to the
        // right and the last row none below.
        if (p % across != game.squaresNum && !IsDrawn(game, p, p + 1)) lines.push_back({p, p + 1});
        if (p + across < dots && !IsDrawn(game, p, p + across)) lines.push_back({p, p + across});
    }
    return lines;
}

std::optional<Line> ArtificialIntelligence(const Net_DotGameMsg_Server& game, int level, Random& random) {
    std::vector<Line> safe, risky, oneBox, twoBoxes;
    for (const Line& line : FreeLines(game)) {
        // `third` counts the boxes this line would close. A line between a box with 3 sides and
        // one with 2 goes to `oneBox`, although it also gives the other box its third side.
        int third = 0;
        bool second = false;
        for (int box : GetSquareNum(game.squaresNum, line[0], line[1])) {
            if (box < 0 || size_t(box) >= game.squaresLinesNum.size()) continue;
            third += game.squaresLinesNum[box] == 3;
            second = second || game.squaresLinesNum[box] == 2;
        }
        (third == 1 ? oneBox : third == 2 ? twoBoxes : second ? risky : safe).push_back(line);
    }
    if (level > 0) {
        if (!twoBoxes.empty()) return random.Pick(twoBoxes);
        if (!oneBox.empty()) return random.Pick(oneBox);
    }
    for (const std::vector<Line>* group : {&safe, &risky, &oneBox, &twoBoxes}) {
        if (!group->empty()) return random.Pick(*group);
    }
    return std::nullopt;
}

// The game and the player get the same new level, which is what TimeRanOut compares. `position`
// must be a valid place in the list.
void GiveTurnTo(Net_DotGameMsg_Server& game, int position) {
    DotGamePlayerInfo& player = game.playersInfo[position];
    game.nobat = player.playerId;
    player.level = ++game.level;
}

Lapse TimeRanOut(Net_DotGameMsg_Server& game) {
    const auto holder = std::ranges::find(game.playersInfo, game.nobat, &DotGamePlayerInfo::playerId);
    if (holder == game.playersInfo.end() || holder->level != game.level) return Lapse::Stale;
    // Short of the limit only the count changes: turn and level stay, so the line still to be
    // drawn for him is his own.
    if (++holder->mistakes < MistakesToLose) return Lapse::Careless;
    // Out of the game: he stays listed with his mistakes, for his own table, until the next line drops him.
    if (CheckEndGame(game)) return Lapse::Ended;
    const int count = int(game.playersInfo.size());
    int next = int(holder - game.playersInfo.begin());
    // Ends because CheckEndGame has just found at least two players still in. Of four, with the
    // holder at 3 and the player at 0 both out, the turn goes to 1.
    do next = (next + 1) % count;
    while (game.playersInfo[next].mistakes >= MistakesToLose);
    GiveTurnTo(game, next);
    return Lapse::Passed;
}

// `nobat` still names him afterwards, so on true the caller has to hand the turn on if the game
// continues.
bool Leave(Net_DotGameMsg_Server& game, const std::string& player) {
    std::erase_if(game.playersInfo, [&](const DotGamePlayerInfo& p) { return p.playerId == player; });
    std::erase(game.AllClients, player);
    return game.nobat == player;
}

}  // namespace pelmix::dots
