#include "games/cards/hearts/descriptor.h"

#include "games/cards/hearts/records.h"

namespace pelmix::hearts {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "بیدل",
        .Colour = "#e0457b",
        .Icon = "qrc:/qml/Pelmix/Art/games/hearts.svg",
        .Seats = SeatCount,
        .RobotRooms = RobotRoomRule{.Robots = SeatCount - 1, .NumDast = Settings::DefaultTargetPoints},
    };
    return game;
}

Settings Settings::Of(const Net_primaryRoom& room) {
    return {.TargetPoints = room.numdast < 1 ? DefaultTargetPoints : room.numdast};
}

}  // namespace pelmix::hearts
