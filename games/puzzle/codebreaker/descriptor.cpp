#include "games/puzzle/codebreaker/descriptor.h"

#include "games/puzzle/codebreaker/records.h"

namespace pelmix::codebreaker {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "فکر بکر",
        .Colour = "#5b5fd6",
        .Icon = "qrc:/qml/Pelmix/Art/games/fekr.svg",
        .Seats = 2,
        .RobotRooms = RobotRoomRule{.Robots = 1},
    };
    return game;
}

}  // namespace pelmix::codebreaker
