#include "games/action/arrowfell/descriptor.h"

#include "games/action/arrowfell/records.h"

namespace pelmix::arrowfell {

// Every setting is chosen at the table before the first turn, so the creation panel adds nothing.
const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "تیر و کمان",
        .Colour = "#6f9428",
        .Icon = "qrc:/qml/Pelmix/Arrowfell/icon.svg",
        .Seats = 8,
        .FewestPlayers = 1,
        .StartButton = [](const ReadySeats& s) { return s.Ready() >= 2 && s.IsTaken(0); },
        .Special = SpecialSeats{.Count = 1, .Label = "مدیر"},
        .LeastClientVersion = 275,
        .ChangeGamePlace = 25,
        .ChangeGameName = "نبرد نهایی",
        // The game brings its own archers when too few sit down. Robots, its own or those that its maker seats, never
        // shoot: they stand, can be hit, and let their turns run out.
        .RobotPlayers = false,
        .Form = RoomFormRow{.Panel = "RoomMakerArrowFell", .Controls = {}},
        .Info = {.Text = "{0}  سطح:{1}", .Values = {{InfoField::Level}}},
        .SavedGames = true,
        .NewcomerPlace = 2,
    };
    return game;
}

}  // namespace pelmix::arrowfell
