// The rules of dots and boxes: which line is valid, what a line does, the end, the result, and the line chosen for
// a robot or a player whose time ran out. No clock and no network.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/board/dots/records.h"

namespace pelmix {
class Random;
}

namespace pelmix::dots {

inline constexpr int MinSquares = 4;
inline constexpr int MaxSquares = 9;
inline constexpr int MinPlayers = 2;
inline constexpr int MaxPlayers = 5;
inline constexpr int MistakesToLose = 3;
inline constexpr int RobotLevel = 2;
inline constexpr int TimeOutLevel = 0;

using Line = std::array<int, 2>;

// The room's setting as boxes a side: at most 9, and 4 for anything up to 4.
int GridSize(int numdast);
Net_DotGameMsg_Server NewGame(const std::vector<std::string>& players, int squares, std::string_view roomId);

// The corners of box `box`: top left, top right, bottom left, bottom right.
std::array<int, 4> BoxCorners(int squares, int box);
// The boxes whose corners hold both dots, in order, filled up with -1.
std::array<int, 2> GetSquareNum(int squares, int p1, int p2);
bool IsValidLine(int squares, int p1, int p2);
bool IsDrawn(const Net_DotGameMsg_Server& game, int p1, int p2);

// Draws the line for `mover`, who holds the turn: scores the boxes it closes, keeps the turn after a box and passes
// it otherwise, and drops players who are out. False, with nothing changed, for an unlisted mover or a line that
// is invalid or drawn.
bool ApplyLine(Net_DotGameMsg_Server& game, std::string_view mover, int p1, int p2);

// Every box is closed, or fewer than two players are still in.
bool CheckEndGame(const Net_DotGameMsg_Server& game);

// The turn goes to the player at `position` in the list, at the next level.
void GiveTurnTo(Net_DotGameMsg_Server& game, int position);
// The turn holder let his time run out, which costs him a mistake: a timer of an earlier level is stale; short of
// the mistakes that put him out, a careless line is drawn for him; once out, the game has ended if fewer than two are
// still in, or else the turn passes to the next who is.
enum class Lapse { Stale, Careless, Ended, Passed };
Lapse TimeRanOut(Net_DotGameMsg_Server& game);
// A player who walks out leaves the list; whether he held the turn.
bool Leave(Net_DotGameMsg_Server& game, const std::string& player);

struct GameResult {
    std::vector<std::string> Winners;  // All with the top score.
    std::vector<std::string> Losers;
};
// Marks the game over and sorts the players by score; none when nobody scored.
std::optional<GameResult> Finish(Net_DotGameMsg_Server& game);

// The lines not drawn yet, by their first dot and then across before down.
std::vector<Line> FreeLines(const Net_DotGameMsg_Server& game);
// A robot (level 2) closes two boxes, else one, when it can; otherwise, and always at level 0, a line that gives no
// box its third side, else one that does, else one that closes boxes. None when every line is drawn.
std::optional<Line> ArtificialIntelligence(const Net_DotGameMsg_Server& game, int level, Random& random);

}  // namespace pelmix::dots
