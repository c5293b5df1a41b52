#include "games/board/dots/descriptor.h"

#include "games/board/dots/rules.h"

namespace pelmix::dots {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "نقطه خط",
        .Colour = "#cf5bb4",
        .Icon = "qrc:/qml/Pelmix/Art/games/dot.svg",
        .Seats = 2,
        .RobotRooms = RobotRoomRule{.Robots = 1, .NumDast = 4, .HighestNumDast = 6},
    };
    return game;
}

Settings Settings::Of(const Net_primaryRoom& room) {
    return {.Squares = GridSize(room.numdast)};
}

}  // namespace pelmix::dots
