#include "games/roles/iw/descriptor.h"

#include "games/roles/iw/records.h"

namespace pelmix::iw {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "آیرونواردن",
        .Colour = "#5f7d8c",
        .Icon = "qrc:/qml/Pelmix/IW/icon.svg",
        .Seats = PlayerCount,
        // The room may start with fewer; the server cancels any game that is not of ten.
        // The game gives the floor to one player at a time, and its players do not write while it runs.
        .Voice = AccessLevel::None,
        .OwnVoice = true,
        .Text = AccessLevel::SpectatorsOnly,
        .Music = false,
        .ClanGame = true,
        .ListsLiveGames = true,
        .LeastClientVersion = 310,
        .ChangeGamePlace = 17,
        .ChangeGameName = "پارتیزان",
        // Robots have no play in it: it is a game of talk.
        .RobotPlayers = false,
        .ModeratorAddsRobots = false,
        .OwnAppPackage = "com.PelmixGame.Ironwarden",
        // The room's `boolian` is read by no rule, so its switch is not offered.
        .Form = RoomFormRow{.Panel = "RoomMakerIronwarden"},
        .Info = {.Text = "{0}  سطح:{1}", .Values = {{InfoField::Level}}},
        .Tutorial = true,
    };
    return game;
}

}  // namespace pelmix::iw
