// What each game's room-creation panel offers: its seats, its controls and the field of the room record that each
// control fills. Each game brings its row in its descriptor: the listed games', then those of the games still to come
// (`GameHandOff::ListedAndToCome`).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/game_descriptor.h"

namespace pelmix {

struct RoomFormLayout {
    std::string Name;
    std::string RoomType;
    int GamerCount = 0;
    std::vector<FormControl> Controls;
    // The game has no control for `boolian` and always sends it set.
    bool AlwaysBoolian = false;
    // The room carries a match's settings from the game's own panel.
    bool MatchSettings = false;
};

// The forms that this client offers. Made once; its layouts never move.
class RoomFormList {
public:
    explicit RoomFormList(const GameDescriptors& games);

    std::span<const RoomFormLayout> All() const { return _layouts; }
    // Null for a game that has no form here.
    const RoomFormLayout* Find(std::string_view roomType) const;

private:
    std::vector<RoomFormLayout> _layouts;
};

}  // namespace pelmix
