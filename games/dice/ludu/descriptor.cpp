#include "games/dice/ludu/descriptor.h"

#include "games/dice/ludu/records.h"

namespace pelmix::ludu {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "منچ",
        .Colour = "#2f7fc1",
        .Icon = "qrc:/qml/Pelmix/Art/games/ludu.svg",
        .Seats = 4,
        .FewestPlayers = 2,
        .LeastClientVersion = 1.88f,
        .RobotRooms = RobotRoomRule{.Robots = 3, .BoolianList = {false, false}},
    };
    return game;
}

}  // namespace pelmix::ludu
