// The seats of a waiting room drawn one character a seat: 'R' ready, 's' sitting, '.' free; what its start, its
// waiting line and its free seats make of them; and the sides that they show, a character a seat: '.', or the side.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/lobby/room/room_rules.h"
#include "client/lobby/room/room_seats.h"
#include "platform/async/virtual_loop.h"
#include "protocol/game_descriptor.h"

namespace pelmix {

inline std::vector<TakenSeat> SeatsOf(std::string_view picture) {
    std::vector<TakenSeat> seats;
    for (int seat = 0; seat < std::ssize(picture); ++seat) {
        if (picture[static_cast<std::size_t>(seat)] != '.') seats.push_back({seat, picture[seat] == 'R'});
    }
    return seats;
}

/// A room's seats drawn as above, and whether its moderator is offered the start button.
struct StartCase {
    std::string_view Seats;
    bool CanStart;
};

/// Whether the moderator of a room of the game whose seats are drawn as `picture` is offered the start button.
inline bool CanStartBy(const GameDescriptor* game, std::string_view picture) {
    return CanStartGame(game, static_cast<int>(picture.size()), SeatsOf(picture));
}
inline bool CanStartBy(const GameDescriptor& game, std::string_view picture) {
    return CanStartBy(&game, picture);
}

/// A room's seats drawn as above, its moderator's name, and what a ready player is told that the game waits for.
struct WaitCase {
    std::string_view Seats;
    const char* Moderator;
    std::string_view Said;
};

/// What a ready player of a room of the game whose seats are drawn as `picture` is told that the game waits for,
/// under the moderator of that name.
inline std::string WaitingLineBy(const GameDescriptor* game, std::string_view picture, const std::string& moderator) {
    return WaitingFor(game, static_cast<int>(picture.size()), SeatsOf(picture), moderator);
}
inline std::string WaitingLineBy(const GameDescriptor& game, std::string_view picture, const std::string& moderator) {
    return WaitingLineBy(&game, picture, moderator);
}

/// A free seat, what it says, and whether it is the seat of somebody who runs the game.
struct SeatCase {
    int Seat;
    std::string_view Label;
    bool Special;
};

/// What a free seat of a room of the game says, and whether it is the seat of somebody who runs the game.
inline std::pair<std::string_view, bool> FreeSeatBy(const GameDescriptor& game, int seat) {
    const SeatLabel shown = FreeSeatLabel(&game, seat);
    return {shown.Text, shown.IsSpecial};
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
