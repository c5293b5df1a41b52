// The settings of a room's record that the creation forms fill, as one line that a test can compare.
#pragma once

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>

#include "protocol/room_settings.h"

namespace pelmix {

// "capacity numdast Number boolian GameType [IntList] [BoolianList]"
inline std::string RoomShape(const Net_primaryRoom& room) {
    std::string flags;
    for (const bool flag : room.BoolianList) flags += flag ? 'y' : 'n';
    return fmt::format("{} {} {} {} {} [{}] [{}]", room.PlayerGameCapacity, room.numdast, room.Number, room.boolian,
                       room.GameType, fmt::join(room.IntList, " "), flags);
}

}  // namespace pelmix
