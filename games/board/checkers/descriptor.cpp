#include "games/board/checkers/descriptor.h"

#include "games/board/checkers/records.h"

namespace pelmix::checkers {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "چکرز",
        .Colour = "#b5532f",
        .Icon = "qrc:/qml/Pelmix/Art/games/checkers.svg",
        .Seats = 2,
        .RobotRooms = RobotRoomRule{.Robots = 1},
    };
    return game;
}

}  // namespace pelmix::checkers
