/*
 * Describes the two-player game in one constant record: its names and look, its seats, its robot
 * rooms, the form for making a room and the line that sums a room up.
 */
#include "games/cards/hokm2/descriptor.h"

#include "games/cards/hokm2/records.h"
#include "games/cards/hokm2/rules.h"

namespace pelmix::hokm2 {

const GameDescriptor& Descriptor() {
    using enum RoomField;
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    // DefaultTarget serves as the slider's upper end, its starting value and the robot rooms'
    // target.
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "حکم دونفره",
        .Colour = "#2f7fb8",
        .Icon = "qrc:/qml/Pelmix/Hokm2/icon.svg",
        .Seats = 2,
        .LeastClientVersion = 0.83f,
        .ChangeGamePlace = 10,
        .ChangeGameName = "حکم دو نفره",
        // The server's quick match is Hokm's alone; a rival robot waits in the robot rooms.
        .RobotRooms = RobotRoomRule{.Robots = 1, .NumDast = DefaultTarget},
        .Form = RoomFormRow{.Panel = "RoomMakerHokm2n",
                            .Controls = {form::Slider(NumDast, "تعداد دست برای برد", {1, DefaultTarget}, DefaultTarget),
                                         form::Switch(Boolian, "سرس و نرس")}},
        .Info = {.Text = "{0}  {1}X  سطح:{2}  سرس نرس:{3}",
                 .Values = {{InfoField::NumDast}, {InfoField::Level}, {InfoField::Boolian}}},
    };
    return game;
}

}  // namespace pelmix::hokm2
