#include "games/bluffing/rorezared/descriptor.h"

#include "games/bluffing/rorezared/records.h"
#include "games/bluffing/rorezared/rules.h"

namespace pelmix::rorezared {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "مافیای کوبا",
        .Colour = "#c9402b",
        .Icon = "qrc:/qml/Pelmix/RoreZared/icon.svg",
        .Seats = MostPlayers,
        .FewestPlayers = FewestPlayers,
        .StartButton = [](const ReadySeats& s) { return !s.IsFull() && s.Ready() > 4 && s.IsTaken(0); },
        .Special = SpecialSeats{.Count = 1, .Label = "پدرخوانده"},
        // The game gives the floor to one player at a time, and its players do not write while it runs.
        .Voice = AccessLevel::None,
        .OwnVoice = true,
        .Text = AccessLevel::SpectatorsOnly,
        .Music = false,
        .LeastClientVersion = 267,
        .ChangeGamePlace = 18,
        // Robots that its maker seats take nothing, and are given an item when their time is up.
        .RobotPlayers = false,
        .Form = RoomFormRow{.Panel = "RoomMakerRoreZared", .Controls = {form::Friendly()}},
        .Info = {.Text = "{0}  سطح:{1}", .Values = {{InfoField::Level}}},
        .Tutorial = true,
    };
    return game;
}

}  // namespace pelmix::rorezared
