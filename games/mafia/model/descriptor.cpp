#include "games/mafia/model/descriptor.h"

#include "games/mafia/model/records.h"

namespace pelmix::mafia {

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = MafiaTypeKey,
        .Name = "مافیا",
        .Colour = "#b3243c",
        .Icon = "qrc:/qml/Pelmix/Art/games/mafia.svg",
        .Seats = 12,
        .StartedByHand = true,
        .ModeratorSeat = true,
        // The game runs its own voice, and its players do not write while it runs.
        .Voice = AccessLevel::None,
        .OwnVoice = true,
        .Text = AccessLevel::SpectatorsOnly,
        .Music = false,
        .ClanGame = true,
        .ListsLiveGames = true,
        .ServedWhenBusy = true,
        .LeastClientVersion = 310,
        // A game of Mafia lasts hours and has a human moderator, who can steer it past a failed step.
        .KeepsRoomOnFailure = true,
    };
    return game;
}

}  // namespace pelmix::mafia
