// The games still to come, which have no folder yet: the places that profiles keep for them, the game whose level
// ranks their players, and what the lobby shows of their rooms. Each entry moves into its game's folder, and the game
// into the list of games, when it comes.
#include <algorithm>
#include <vector>

#include "games/action/divoruzi/records.h"
#include "protocol/game_descriptor.h"
#include "protocol/game_types.h"

namespace pelmix {
namespace {

using enum RoomField;
using form::Friendly, form::Rounds, form::Slider;

// Each has its picture among the client's pictures of games.
std::string Icon(std::string_view key) {
    return "qrc:/qml/Pelmix/Art/games/" + std::string(key) + ".svg";
}

struct GameToCome {
    int Index = 0;  // Its place in a profile's `Sath` and `Medal`, or 0 where profiles keep none.
    std::string_view LevelOf = {};
    GameDescriptor Game;
};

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

const std::vector<GameToCome>& Entries() {
    static const std::vector<GameToCome> entries = {
        // Bluffing and hidden roles: Zodyak has a form, but rooms of it are not offered.
        {.Index = 20,
         .Game = {.Key = "zodyak",
                  .Colour = "#33408f",
                  .Icon = Icon("zodyak"),
                  .Seats = 14,
                  .StartButton = OverseenStart,
                  .Special = Overseers,
                  .Form = RoomFormRow{.Panel = "RoomMakerZodyak", .Controls = {Friendly()}},
                  .RoomsOffered = false,
                  .Info = LevelOnly}},
        // Casual
        {.Game = {.Key = "jh",
                  .Colour = "#ee6a5f",
                  .Icon = Icon("jh"),
                  .Seats = 20,
                  .ModeratorAddsRobots = false,
                  .Form = RoomFormRow{.Panel = "RoomMakerJh", .Controls = {Rounds()}, .AlwaysBoolian = true},
                  .BestPlayers = false}},
        {.Game = {.Key = "singer",
                  .Colour = "#b13fc4",
                  .Icon = Icon("singer"),
                  .Seats = 20,
                  .ModeratorAddsRobots = false,
                  .Form = RoomFormRow{.Panel = "RoomMakerSinger", .Controls = {Rounds()}, .AlwaysBoolian = true},
                  .BestPlayers = false}},
        // Action: the tank's players are ranked by DivOruzi's level.
        {.LevelOf = divoruzi::GameKey,
         .Game = {.Key = "tank",
                  .Colour = "#6d7a3a",
                  .Icon = Icon("tank"),
                  .Seats = 6,
                  .StartButton = [](const ReadySeats& s) { return s.EvenTeamsUpTo(6); },
                  .ModeratorAddsRobots = false,
                  .Form = RoomFormRow{.Panel = "RoomMakerTank",
                                      .Controls = {Slider(NumDast, "زمان (دقیقه)", {1, 15}, 5), Friendly()}},
                  .Info = {.Text = "{0}  زمان: {1}", .Values = {{InfoField::NumDast}}}}},
        {.Index = 19,
         .Game = {.Key = "godfather",
                  .Colour = "#4b4458",
                  .Icon = Icon("godfather"),
                  .StartButton = OverseenStart,
                  .Special = Overseers,
                  .InfoOf = GodfatherLine,
                  .Tutorial = true}},
        // Its tile offers a quick start of two.
        {.Game = {.Key = "dotx", .QuickStartSeats = 2, .ModeratorAddsRobots = false}},
    };
    return entries;
}

std::vector<GameTypeInfo> TypesWhere(bool (*keep)(const GameToCome&)) {
    std::vector<GameTypeInfo> types;
    for (const GameToCome& entry : Entries()) {
        if (keep(entry)) types.push_back({.Key = entry.Game.Key, .Index = entry.Index, .LevelOf = entry.LevelOf});
    }
    return types;
}

}  // namespace

const GameDescriptors& GamesToCome() {
    static const GameDescriptors games = [] {
        std::vector<GameDescriptor> all;
        for (const GameToCome& entry : Entries()) all.push_back(entry.Game);
        return GameDescriptors(std::move(all));
    }();
    return games;
}

const GameDescriptor* ListedOrToCome(const GameDescriptor* listed, std::string_view key) {
    return listed ? listed : GamesToCome().Find(key);
}

std::span<const GameTypeInfo> UnbuiltGameTypes() {
    static const std::vector<GameTypeInfo> types = TypesWhere([](const GameToCome& entry) { return entry.Index > 0; });
    return types;
}

std::span<const GameTypeInfo> RankedByOtherGames() {
    static const std::vector<GameTypeInfo> types =
        TypesWhere([](const GameToCome& entry) { return !entry.LevelOf.empty(); });
    return types;
}

}  // namespace pelmix
