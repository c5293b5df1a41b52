#include "games/mafia/model/descriptor.h"

#include <algorithm>

#include "games/mafia/model/records.h"

namespace pelmix::mafia {
namespace {

// The overseers' seats come first; the players sit from here on.
constexpr int OverseerSeats = 2;

}  // namespace

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = MafiaTypeKey,
        .Name = "مافیا",
        .Colour = "#b3243c",
        .Icon = "qrc:/qml/Pelmix/Mafia/icon.svg",
        .Seats = 12,
        .StartedByHand = true,
        .StartButton =
            [](const ReadySeats& s) {
                return s.Ready() >= std::max(7, s.Capacity - 2) && s.EveryTakenFrom(OverseerSeats);
            },
        .Special = SpecialSeats{.Count = OverseerSeats, .Label = "ناظر"},
        // The game runs its own voice, and its players do not write while it runs.
        .Voice = AccessLevel::None,
        .OwnVoice = true,
        .Text = AccessLevel::SpectatorsOnly,
        .Music = false,
        .HiddenRoles = true,
        .ClanGame = true,
        .ListsLiveGames = true,
        .ServedWhenBusy = true,
        .LeastClientVersion = 310,
        .ChangeGamePlace = 15,
        // Robots only take seats: without a moderator who leads it, a table of them stands still.
        .RobotPlayers = false,
        // A game of Mafia lasts hours and has a human moderator, who can steer it past a failed step.
        .KeepsRoomOnFailure = true,
        .StandingLevel = true,
        .OwnForm = true,
        // Unlike other games' lines, it leaves out what is switched off.
        .Info = {.Text = "{0} ",
                 .PartsWhenSet = {{"سطح:{0} ", {InfoField::Level}},
                                  {"کارتها:✅ ", {InfoField::Boolian}},
                                  {"دوئل:✅ ", {InfoField::Duel}},
                                  {"نماینده:✅ ", {InfoField::Flag, 1}},
                                  {"معتمد:✅ ", {InfoField::Flag, 2}},
                                  {"سناریو:{0} ", {InfoField::ScenarioName}},
                                  {"گروه:{0} ", {InfoField::GroupName}}}},
        .Tutorial = true,
        .SavedGames = true,
        .NewcomerPlace = 4,
        .StoredFavouritePlace = 4,
    };
    return game;
}

}  // namespace pelmix::mafia
