// The seats of a waiting room drawn one character a seat: 'R' ready, 's' sitting, '.' free.
#pragma once

#include <string_view>
#include <vector>

#include "client/lobby/room/room_rules.h"

namespace pelmix {

inline std::vector<TakenSeat> SeatsOf(std::string_view picture) {
    std::vector<TakenSeat> seats;
    for (int seat = 0; seat < std::ssize(picture); ++seat) {
        if (picture[static_cast<std::size_t>(seat)] != '.') seats.push_back({seat, picture[seat] == 'R'});
    }
    return seats;
}

}  // namespace pelmix
