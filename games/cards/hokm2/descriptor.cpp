#include "games/cards/hokm2/descriptor.h"

#include "games/cards/hokm2/records.h"
#include "games/cards/hokm2/rules.h"

namespace pelmix::hokm2 {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "حکم دونفره",
        .Colour = "#2f7fb8",
        .Icon = "qrc:/qml/Pelmix/Art/games/hokm2n.svg",
        .Seats = 2,
        // The server's quick match is Hokm's alone; a rival robot waits in the robot rooms.
        .RobotRooms = RobotRoomRule{.Robots = 1, .NumDast = DefaultTarget},
    };
    return game;
}

}  // namespace pelmix::hokm2
