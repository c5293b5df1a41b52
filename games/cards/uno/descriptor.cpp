#include "games/cards/uno/descriptor.h"

#include "games/cards/uno/records.h"

namespace pelmix::uno {

// A room seats up to 16; it starts by hand once two are ready. The room's `numdast` is shown but plays no part.
const GameDescriptor& Descriptor() {
    using enum RoomField;
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "اونو",
        .Colour = "#e5a21d",
        .Icon = "qrc:/qml/Pelmix/Uno/icon.svg",
        .Seats = 16,
        .FewestPlayers = 2,
        .StartedByHand = true,
        .StartButton = [](const ReadySeats& s) { return s.Ready() >= 2; },
        .LeastClientVersion = 265,
        .ChangeGamePlace = 3,
        .RobotRooms = RobotRoomRule{.Robots = 6, .NumDast = 7},
        .QuickStartSeats = 4,
        .Form = RoomFormRow{.Panel = "RoomMakerUno", .Controls = {form::Rounds()}},
        .Info = {.Text = "{0}  {1}X  سطح:{2}", .Values = {{InfoField::NumDast}, {InfoField::Level}}},
        .RobotFavouritePlace = 6,
    };
    return game;
}

}  // namespace pelmix::uno
