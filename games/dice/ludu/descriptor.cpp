/*
 * Builds the game's one description on the first call and returns the same object by reference
 * afterwards.
 */
#include "games/dice/ludu/descriptor.h"

#include "games/dice/ludu/records.h"

namespace pelmix::ludu {

const GameDescriptor& Descriptor() {
    using enum RoomField;
    // The order of BoolianList has to agree in three places: the form's switches, the robot room's
    // {false, false} and the Info flags. Index 0 is snakes and ladders, index 1 is team play.
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "منچ",
        .Colour = "#2f7fc1",
        .Icon = "qrc:/qml/Pelmix/Ludu/icon.svg",
        .Seats = 4,
        .FewestPlayers = 2,
        .StartButton = [](const ReadySeats& s) { return s.Ready() >= 2; },
        .LeastClientVersion = 1.88f,
        .ListRowShowsBoolian = true,
        .ChangeGamePlace = 4,
        .RobotRooms = RobotRoomRule{.Robots = 3, .BoolianList = {false, false}},
        .QuickStartSeats = 4,
        .Form =
            RoomFormRow{.Panel = "RoomMakerLudu",
                        .Controls = {form::Switch(BoolianList, "مار و پله"), form::Switch(BoolianList, "بازی تیمی")}},
        .Info = {.Text = "{0}  سطح:{1}  مارپله:{2}  تیمی:{3}",
                 .Values = {{InfoField::Level}, {InfoField::Flag, 0}, {InfoField::Flag, 1}}},
        .StoredFavouritePlace = 2,
        .RobotFavouritePlace = 1,
    };
    return game;
}

}  // namespace pelmix::ludu
