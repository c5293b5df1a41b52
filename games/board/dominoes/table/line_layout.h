// Where each tile of the line of play lies, in the table's world units (x right, y up, angles counter-clockwise):
// the first tile lies near the middle, the right arm runs right and the left arm left, and where the next tile would
// pass the side of the view the arm turns a corner, a row further out, and comes back, so that the line winds across
// the table like a snake. An upright tile shows its first digit below and its second above.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "games/kit/board/glide.h"

namespace pelmix::dominoes {

struct LaidTile {
    std::string Name;  // Two digits, as played.
    board::Point At;
    double Rotation = 0;  // Degrees.
    int Order = 0;        // Later tiles lie above earlier ones.
};

// Where the first tile of a round lies.
inline constexpr board::Point FirstTilePosition{0, 0.642};

class LineLayout {
public:
    // The line from its left end to its right end.
    const std::deque<LaidTile>& Tiles() const { return _tiles; }
    // The two open ends, "--" on an empty line.
    const std::string& Ends() const { return _ends; }

    void Clear();
    // Lays a play text ("65R", "43L"); on an empty line a bare name ("65") too. False for anything else.
    bool AddTileToMiddle(std::string_view play);
    // Where a play text would lie, without laying it.
    std::optional<LaidTile> GetTileDestination(std::string_view play) const;

private:
    struct Arm {
        int Direction = 1;     // −1 towards the left, +1 towards the right.
        bool NewLine = false;  // Its last tile turned a corner.
    };

    LaidTile Place(std::string_view play, Arm& arm) const;

    std::deque<LaidTile> _tiles;
    std::string _ends = "--";
    Arm _left{-1}, _right{1};
    int _order = 0;
};

}  // namespace pelmix::dominoes
