#include "games/shooter/descriptor.h"

#include <fmt/format.h>

#include "games/shooter/records.h"
#include "protocol/room_settings.h"
#include "protocol/shooter_mode_names.h"

namespace pelmix::shooterroom {
namespace {

constexpr int SecondsPerMinute = 60;

// The match's settings are a record of their own, which no info pattern reads; a room without them reads as
// `Info`.
std::optional<std::string> MatchLine(const Net_primaryRoom& room, std::string_view gameName) {
    if (!room.ZorvConfig) return std::nullopt;
    const ZorvRoomConfig& match = *room.ZorvConfig;
    return fmt::format("{0}  نقشه:{1}  حالت:{2}  زمان:{3}  سطح:{4}", gameName, match.mapName.Str(),
                       ShooterModeShownName(match.gameMode.Str()), match.time / SecondsPerMinute, room.sath);
}

}  // namespace

const GameDescriptor& Descriptor() {
    static const GameDescriptor game{
        .Key = GameKey,
        .Name = "تیراندازی",
        .Colour = "#39475c",
        .Icon = "qrc:/qml/Pelmix/ShooterRoom/icon.svg",
        .Seats = MostPlayers,
        .FewestPlayers = 2,
        .StartedByHand = true,
        .EvenTeamsUpTo = MostPlayers,
        .StartButton = [](const ReadySeats& s) { return s.EvenTeamsUpTo(MostPlayers); },
        .SidesByHalves = true,
        .Spectators = false,
        .CountsExits = false,
        .OwnGameServer = true,
        .LeastClientVersion = 311,
        .ChangeGamePlace = 30,
        .RobotPlayers = false,
        .ModeratorAddsRobots = false,
        // The match's settings come from the shooter's own panel, which the form's button opens.
        .Form = RoomFormRow{.Panel = "RoomMakerZorv", .Controls = {}, .AlwaysBoolian = true, .MatchSettings = true},
        .Info = {.Text = "{0}  سطح:{1}", .Values = {{InfoField::Level}}},
        .InfoOf = MatchLine,
        .NewcomerPlace = 1,
        .LobbyChannels = {"zorv", "zorv-help"},
    };
    return game;
}

}  // namespace pelmix::shooterroom
