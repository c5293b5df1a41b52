/*
 * Describes checkers to the rest of the program as one constant record, from seats and room form
 * to the info line. The server entry is built from the same record.
 */
#include "games/board/checkers/descriptor.h"

#include "games/board/checkers/records.h"

namespace pelmix::checkers {

const GameDescriptor& Descriptor() {
    using enum RoomField;
    // Built on the first call; later calls return a reference to the same object.
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "چکرز",
        .Colour = "#b5532f",
        .Icon = "qrc:/qml/Pelmix/Checkers/icon.svg",
        .Seats = 2,
        .LeastClientVersion = 1.89f,
        .ChangeGamePlace = 5,
        .RobotRooms = RobotRoomRule{.Robots = 1},
        .QuickStartSeats = 2,
        .Form = RoomFormRow{.Panel = "RoomMakerCheckers", .Controls = {form::Rounds()}, .AlwaysBoolian = true},
        .Info = {.Text = "{0}  {1}X  سطح:{2}", .Values = {{InfoField::NumDast}, {InfoField::Level}}},
    };
    return game;
}

}  // namespace pelmix::checkers
