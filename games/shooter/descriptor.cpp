#include "games/shooter/descriptor.h"

#include "games/shooter/records.h"

namespace pelmix::zorv {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "تیراندازی",
        .Colour = "#39475c",
        .Icon = "qrc:/qml/Pelmix/Art/games/zorv.svg",
        .Seats = MostPlayers,
        .FewestPlayers = 2,
        .StartedByHand = true,
        .EvenTeamsUpTo = MostPlayers,
        .StartButton = [](const ReadySeats& s) { return s.EvenTeamsUpTo(MostPlayers); },
        .Spectators = false,
        .CountsExits = false,
        .OwnGameServer = true,
        .ChangeGamePlace = 30,
        .RobotPlayers = false,
        .ModeratorAddsRobots = false,
        // The match's settings come from the shooter's own panel, which the form's button opens.
        .Form = RoomFormRow{.Panel = "RoomMakerZorv", .Controls = {}, .AlwaysBoolian = true},
        .Info = {.Text = "{0}  سطح:{1}", .Values = {{InfoField::Level}}},
    };
    return game;
}

}  // namespace pelmix::zorv
