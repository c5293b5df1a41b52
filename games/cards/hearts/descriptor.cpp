/*
 * Describes Hearts to the rest of the system and turns a room's record into game settings. The
 * form's default, the robot rooms and the fallback in Settings::Of share one constant, so they
 * agree on the target.
 */
#include "games/cards/hearts/descriptor.h"

#include "games/cards/hearts/records.h"

namespace pelmix::hearts {

const GameDescriptor& Descriptor() {
    using enum RoomField;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "بیدل",
        .Colour = "#e0457b",
        .Icon = "qrc:/qml/Pelmix/Hearts/icon.svg",
        .Seats = SeatCount,
        .FewestPlayers = SeatCount,
        .LeastClientVersion = 254,
        .ChangeGamePlace = 27,
        .RobotRooms = RobotRoomRule{.Robots = SeatCount - 1, .NumDast = Settings::DefaultTargetPoints},
        .Form = RoomFormRow{.Panel = "RoomMakerHearts",
                            .Controls = {form::Slider(NumDast, "امتیاز پایان بازی", {25, 200, 5},
                                                      Settings::DefaultTargetPoints),
                                         form::Friendly()}},
        .Info = {.Text = "{0}  امتیاز:{1}", .Values = {{InfoField::NumDast}}},
    };
    return game;
}

Settings Settings::Of(const Net_primaryRoom& room) {
    // A target below 1 falls back to the default: 0 gives 105, while 50 stays 50.
    return {.TargetPoints = room.numdast < 1 ? DefaultTargetPoints : room.numdast};
}

}  // namespace pelmix::hearts
