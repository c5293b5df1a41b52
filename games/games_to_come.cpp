// What the lobby shows of the rooms of the games still to come (their places in profiles are in
// games_to_come_types.cpp). Each entry moves into its game's folder, and the game into the list of games, when it
// comes.
#include "games/games_to_come.h"

#include <algorithm>
#include <vector>

namespace pelmix {
namespace {

using enum RoomField;
using form::Friendly, form::Rounds, form::Slider;

// Each has its picture in to_come/, which the client's list of games carries.
std::string Icon(std::string_view key) {
    return "qrc:/qml/Pelmix/GamesToCome/" + std::string(key) + ".svg";
}

// In the games with overseers, these sit in seats 0 and 1.
constexpr int FirstPlayerSeat = 2;

bool OverseenStart(const ReadySeats& s) {
    return s.Ready() >= std::max(7, s.Capacity - 2) && s.EveryTakenFrom(FirstPlayerSeat);
}

const SpecialSeats Overseers = {.Count = FirstPlayerSeat, .Label = "ناظر"};
const InfoLine LevelOnly = {.Text = "{0}  سطح:{1}", .Values = {{InfoField::Level}}};

// The Godfather's line names the scenario that the room plays.
std::optional<std::string> GodfatherLine(const Net_primaryRoom& room, std::string_view) {
    constexpr std::size_t Variant = 6;
    const std::string_view name = [&] {
        switch (SettingAt(room.IntList, Variant, 0)) {
            case 1: return "جک";
            case 2: return "شرلوک هولمز";
            default: return "پدرخوانده";
        }
    }();
    return std::string(name) + "  سطح:" + std::to_string(room.sath);
}

const GameDescriptors& Entries() {
    static const GameDescriptors entries(std::vector<GameDescriptor>{
        // Bluffing and hidden roles: Zodyak has a form, but rooms of it are not offered.
        GameDescriptor{.Key = std::string(to_come::Zodyak),
                       .Colour = "#33408f",
                       .Icon = Icon(to_come::Zodyak),
                       .Seats = 14,
                       .StartButton = OverseenStart,
                       .Special = Overseers,
                       .Form = RoomFormRow{.Panel = "RoomMakerZodyak", .Controls = {Friendly()}},
                       .RoomsOffered = false,
                       .Info = LevelOnly},
        // Casual
        GameDescriptor{.Key = std::string(to_come::Jh),
                       .Colour = "#ee6a5f",
                       .Icon = Icon(to_come::Jh),
                       .Seats = 20,
                       .ModeratorAddsRobots = false,
                       .Form = RoomFormRow{.Panel = "RoomMakerJh", .Controls = {Rounds()}, .AlwaysBoolian = true},
                       .BestPlayers = false},
        GameDescriptor{.Key = std::string(to_come::Singer),
                       .Colour = "#b13fc4",
                       .Icon = Icon(to_come::Singer),
                       .Seats = 20,
                       .ModeratorAddsRobots = false,
                       .Form = RoomFormRow{.Panel = "RoomMakerSinger", .Controls = {Rounds()}, .AlwaysBoolian = true},
                       .BestPlayers = false},
        // Action
        GameDescriptor{.Key = std::string(to_come::Tank),
                       .Colour = "#6d7a3a",
                       .Icon = Icon(to_come::Tank),
                       .Seats = 6,
                       .StartButton = [](const ReadySeats& s) { return s.EvenTeamsUpTo(6); },
                       .ModeratorAddsRobots = false,
                       .Form = RoomFormRow{.Panel = "RoomMakerTank",
                                           .Controls = {Slider(NumDast, "زمان (دقیقه)", {1, 15}, 5), Friendly()}},
                       .Info = {.Text = "{0}  زمان: {1}", .Values = {{InfoField::NumDast}}}},
        GameDescriptor{.Key = std::string(to_come::Godfather),
                       .Colour = "#4b4458",
                       .Icon = Icon(to_come::Godfather),
                       .StartButton = OverseenStart,
                       .Special = Overseers,
                       .LeastClientVersion = 1.95f,
                       .InfoOf = GodfatherLine,
                       .Tutorial = true},
        // Its tile offers a quick start of two.
        GameDescriptor{.Key = std::string(to_come::Dotx), .QuickStartSeats = 2, .ModeratorAddsRobots = false},
    });
    return entries;
}

}  // namespace

const GameDescriptors& GamesToCome() {
    return Entries();
}

}  // namespace pelmix
