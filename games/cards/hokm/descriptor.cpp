#include "games/cards/hokm/descriptor.h"

#include "games/cards/hokm/records.h"
#include "games/cards/hokm/rules.h"

namespace pelmix::hokm {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "حکم",
        .Colour = "#1f9d6b",
        .Icon = "qrc:/qml/Pelmix/Art/games/hokm.svg",
        .Seats = SeatCount,
        .RobotRooms = RobotRoomRule{.Robots = SeatCount - 1, .NumDast = DefaultPointsToWin},
        .QuickMatch = true,
    };
    return game;
}

Settings Settings::Of(const Net_primaryRoom& room) {
    return {.PointsToWin = SettingInRange(room.numdast, 1, MostPointsToWin, DefaultPointsToWin),
            .NoTrumps = room.boolian};
}

}  // namespace pelmix::hokm
