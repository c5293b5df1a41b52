#include "games/roles/shadowcouncil/descriptor.h"

#include "games/roles/shadowcouncil/records.h"
#include "games/roles/shadowcouncil/rules.h"

namespace pelmix::shadowcouncil {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "شورای سایه",
        .Colour = "#5a3585",
        .Icon = "qrc:/qml/Pelmix/ShadowCouncil/icon.svg",
        // Two overseers' seats, then the players'.
        .Seats = RoomSeats,
        .FewestPlayers = FewestPlayers,
        .StartButton =
            [](const ReadySeats& s) {
                return s.ReadyFrom(OverseerSeats) >= FewestPlayers && s.ReadyFrom(OverseerSeats) <= MostPlayers;
            },
        .Special = SpecialSeats{.Count = OverseerSeats, .Label = "ناظر"},
        // The game gives the floor to one player at a time, and its players do not write while it runs.
        .Voice = AccessLevel::None,
        .OwnVoice = true,
        .Text = AccessLevel::SpectatorsOnly,
        .Music = false,
        .ListsLiveGames = true,
        .LeastClientVersion = 300,
        .ChangeGamePlace = 19,
        // Robots fill seats but never act: every choice falls to the time limits.
        .RobotPlayers = false,
        .Form = RoomFormRow{.Panel = "RoomMakerShadowCouncil", .Controls = {form::Friendly()}},
        .Info = {.Text = "{0}  سطح:{1}", .Values = {{InfoField::Level}}},
        .Tutorial = true,
    };
    return game;
}

}  // namespace pelmix::shadowcouncil
