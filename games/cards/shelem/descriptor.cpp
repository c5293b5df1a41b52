#include "games/cards/shelem/descriptor.h"

#include "games/cards/shelem/records.h"
#include "games/cards/shelem/rules.h"

namespace pelmix::shelem {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "شلم",
        .Colour = "#b4472c",
        .Icon = "qrc:/qml/Pelmix/Art/games/shelem.svg",
        .Seats = SeatCount,
        .FewestPlayers = SeatCount,
        .LeastClientVersion = 308,
        .RobotRooms = RobotRoomRule{.Robots = SeatCount - 1, .NumDast = 665, .BoolianList = {false, false}},
        // The server's quick match is Hokm's alone; Shelem starts against robots from its tile's menu.
    };
    return game;
}

}  // namespace pelmix::shelem
