/*
 * Builds the constant description of a two-seat game, with a rule for one robot, on the first
 * call; every caller gets the same object, which lives until the program ends.
 */
#include "games/puzzle/codebreaker/descriptor.h"

#include "games/puzzle/codebreaker/records.h"

namespace pelmix::codebreaker {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "فکر بکر",
        .Colour = "#5b5fd6",
        .Icon = "qrc:/qml/Pelmix/CodeBreaker/icon.svg",
        .Seats = 2,
        .ChangeGamePlace = 8,
        .RobotRooms = RobotRoomRule{.Robots = 1},
        .QuickStartSeats = 2,
        .Form = RoomFormRow{.Panel = "RoomMakerFekreBekr", .Controls = {form::Rounds()}, .AlwaysBoolian = true},
        .Info = {.Text = "{0}  {1}X  سطح:{2}", .Values = {{InfoField::NumDast}, {InfoField::Level}}},
    };
    return game;
}

}  // namespace pelmix::codebreaker
