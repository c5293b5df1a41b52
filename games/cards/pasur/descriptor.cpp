/*
 * Holds the description of Pasur that the rest of the program reads, and turns a room's `numdast`
 * into its number of rounds. The description is built on the first call and shared by later ones,
 * so a caller may keep the reference.
 */
#include "games/cards/pasur/descriptor.h"

#include "games/cards/pasur/records.h"

namespace pelmix::pasur {

// The server's quick-match queue is Hokm's alone; Pasur starts against a robot from its tile.
const GameDescriptor& Descriptor() {
    using enum RoomField;
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "پاسور ۴ برگ",
        .Colour = "#d9622b",
        .Icon = "qrc:/qml/Pelmix/Pasur/icon.svg",
        .Seats = 2,
        .LeastClientVersion = 267,
        .ChangeGamePlace = 1,
        .RobotRooms = RobotRoomRule{.Robots = 1, .NumDast = 7},
        .QuickStartSeats = 2,
        .Form = RoomFormRow{.Panel = "RoomMakerPasur4Barg",
                            .Controls = {form::Choice(NumDast, "تعداد دست", form::Numbers({1, 2, 3}))}},
        .Info = {.Text = "{0}  {1}X  سطح:{2}", .Values = {{InfoField::NumDast}, {InfoField::Level}}},
        .RobotFavouritePlace = 4,
    };
    return game;
}

Settings Settings::Of(const Net_primaryRoom& room) {
    // The bounds match the choices 1, 2 and 3 of the form above.
    return {.TotalRounds = SettingInRange(room.numdast, 1, 3, 1)};
}

}  // namespace pelmix::pasur
