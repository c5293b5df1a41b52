#include "games/dice/backgammon/descriptor.h"

#include "games/dice/backgammon/records.h"

namespace pelmix::backgammon {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "تخته نرد",
        .Colour = "#7a4a24",
        .Icon = "qrc:/qml/Pelmix/Art/games/backgammon.svg",
        .Seats = 2,
        .LeastClientVersion = 262,
        .RobotRooms = RobotRoomRule{.Robots = 1},
    };
    return game;
}

}  // namespace pelmix::backgammon
