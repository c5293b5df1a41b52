#include "games/board/dominoes/descriptor.h"

#include "games/board/dominoes/rules.h"

namespace pelmix::dominoes {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "دومینو",
        .Colour = "#0f8fb0",
        .Icon = "qrc:/qml/Pelmix/Art/games/domino.svg",
        .Seats = 2,
        .RobotRooms = RobotRoomRule{.Robots = 1, .NumDast = 100},
    };
    return game;
}

Settings Settings::Of(const Net_primaryRoom& room) {
    return {.TargetScore = dominoes::TargetScore(room.numdast), .Bank = room.boolian};
}

}  // namespace pelmix::dominoes
