/*
 * Describes Atallo to the rest of the program: its key, look, seats, room form and robot rule.
 */
#include "games/board/atallo/descriptor.h"

#include "games/board/atallo/records.h"

namespace pelmix::atallo {

const GameDescriptor& Descriptor() {
    using enum RoomField;
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "آتالو",
        .Colour = "#2c8a45",
        .Icon = "qrc:/qml/Pelmix/Atallo/icon.svg",
        .Seats = 2,
        .ChangeGamePlace = 6,
        .RobotRooms = RobotRoomRule{.Robots = 1},
        .QuickStartSeats = 2,
        .Form = RoomFormRow{.Panel = "RoomMakerAtallo", .Controls = {form::Rounds()}, .AlwaysBoolian = true},
        .Info = {.Text = "{0}  {1}X  سطح:{2}", .Values = {{InfoField::NumDast}, {InfoField::Level}}},
        .RobotFavouritePlace = 2,
    };
    return game;
}

}  // namespace pelmix::atallo
