// The seats of a waiting room drawn one character a seat: 'R' ready, 's' sitting, '.' free; and the sides that they
// show, a character a seat: '.', or the side.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/lobby/room/room_rules.h"
#include "client/lobby/room/room_seats.h"
#include "platform/async/virtual_loop.h"

namespace pelmix {

inline std::vector<TakenSeat> SeatsOf(std::string_view picture) {
    std::vector<TakenSeat> seats;
    for (int seat = 0; seat < std::ssize(picture); ++seat) {
        if (picture[static_cast<std::size_t>(seat)] != '.') seats.push_back({seat, picture[seat] == 'R'});
    }
    return seats;
}

/// The sides that the waiting room shows a room of eight seats of `type`, whose match is played in `mode`, when the
/// seats `taken` are taken.
inline std::string SidesShown(const GameDescriptors& games, std::string type, const std::vector<int>& taken,
                              std::string mode) {
    RoomRecord room{.room = {.roomType = std::move(type),
                             .PlayerGameCapacity = 8,
                             .ZorvConfig = ZorvRoomConfig{.gameMode = std::move(mode)}}};
    for (const int seat : taken) {
        room.users.push_back({.Profile = {.UserId = "u" + std::to_string(seat)}, .SeatIndex = seat});
    }
    VirtualLoop loop;
    RoomSeats seats(room, games, loop, loop);
    seats.Refresh();
    std::string shown;
    for (int row = 0; row < seats.Seats().rowCount(); ++row) {
        const int side = seats.Seats().data(seats.Seats().index(row), seats.Seats().roleNames().key("side")).toInt();
        shown += side == 0 ? '.' : static_cast<char>('0' + side);
    }
    return shown;
}

}  // namespace pelmix
