#include "games/board/atallo/descriptor.h"

#include "games/board/atallo/records.h"

namespace pelmix::atallo {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "آتالو",
        .Colour = "#2c8a45",
        .Icon = "qrc:/qml/Pelmix/Art/games/atallo.svg",
        .Seats = 2,
        .RobotRooms = RobotRoomRule{.Robots = 1},
    };
    return game;
}

}  // namespace pelmix::atallo
