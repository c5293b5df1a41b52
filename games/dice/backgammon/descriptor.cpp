/*
 * Describes backgammon to the rest of the program as constant data: seats, robots, room form, info
 * line and places in lists. The form keeps the match score as a choice number, not as points:
 * choice 1 is shown as 3 and choice 2 as 5.
 */
#include "games/dice/backgammon/descriptor.h"

#include "games/dice/backgammon/records.h"

namespace pelmix::backgammon {

const GameDescriptor& Descriptor() {
    using enum RoomField;
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "تخته نرد",
        .Colour = "#7a4a24",
        .Icon = "qrc:/qml/Pelmix/Backgammon/icon.svg",
        .Seats = 2,
        .LeastClientVersion = 262,
        .ChangeGamePlace = 9,
        .RobotRooms = RobotRoomRule{.Robots = 1},
        .QuickStartSeats = 2,
        .Form = RoomFormRow{.Panel = "RoomMakerBackgammon",
                            .Controls = {form::Choice(NumDast, "امتیاز مسابقه", {{0, "1"}, {1, "3"}, {2, "5"}})},
                            .AlwaysBoolian = true},
        .Info = {.Text = "{0}  {1}X  سطح:{2}", .Values = {{InfoField::NumDastChoice, 0}, {InfoField::Level}}},
        .NewcomerPlace = 6,
        .StoredFavouritePlace = 5,
        .RobotFavouritePlace = 7,
    };
    return game;
}

}  // namespace pelmix::backgammon
