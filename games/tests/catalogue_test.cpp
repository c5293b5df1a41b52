// The lists of games agree, every listed game has all that it needs, and the harness plays each of them.
#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>

#include <fmt/format.h>
#include <QFile>

#include "client/lobby/create/room_form.h"
#include "client/lobby/create/room_forms.h"
#include "client/lobby/lists/room_info_helper.h"
#include "games/client_games.h"
#include "games/games_to_come.h"
#include "games/harness_drivers.h"
#include "games/server_games.h"
#include "games/shooter/records.h"
#include "protocol/game_types.h"
#include "protocol/notice_records.h"
#include "server/rooms/room_context.h"
#include "server/rooms/room_texts.h"
#include "testing/games/room_bed.h"
#include "testing/games/room_shape.h"

namespace pelmix {
namespace {

// Games that the server hosts before their tables are drawn: they may have no client entry yet, and so no form row.
const std::vector<std::string> ServedAheadOfTheirTables = {shooterroom::GameKey};

bool ServedAhead(const std::string& key) {
    return std::ranges::count(ServedAheadOfTheirTables, key) > 0;
}

const GameClientEntry* ClientEntryOf(const std::vector<GameClientEntry>& client, const std::string& key) {
    const auto found =
        std::ranges::find_if(client, [&](const GameClientEntry& entry) { return entry.Game.Key == key; });
    return found == client.end() ? nullptr : &*found;
}

TEST(Catalogue, EveryClientGameIsServedAndEveryServedGameHasAClientEntryOrIsAhead) {
    const GameCatalog server = ServerGames();
    const std::vector<GameClientEntry> client = ClientGames();
    for (const GameClientEntry& entry : client) {
        SCOPED_TRACE(entry.Game.Key);
        const GameDescriptor* served = server.Describe(entry.Game.Key);
        ASSERT_NE(served, nullptr) << "no server entry";
        EXPECT_EQ(served->Name, entry.Game.Name);
    }
    for (const GameServerEntry& entry : server.Entries()) {
        if (!ServedAhead(entry.Game.Key)) EXPECT_NE(ClientEntryOf(client, entry.Game.Key), nullptr) << entry.Game.Key;
    }
    for (const std::string& key : ServedAheadOfTheirTables) EXPECT_NE(server.Describe(key), nullptr) << key;
}

TEST(Catalogue, EveryGameHasAColourOfItsOwn) {
    std::set<std::string> colours;
    // Held: the list of descriptors lives as long as its catalogue.
    const GameCatalog served = ServerGames();
    for (const GameDescriptor& game : served.Descriptors().All()) {
        EXPECT_TRUE(colours.insert(game.Colour).second) << game.Key;
    }
    for (const GameDescriptor& game : GamesToCome().All()) {
        if (!served.Contains(game.Key)) EXPECT_TRUE(colours.insert(game.Colour).second) << game.Key;
    }
}

// The games whose rooms' makers may seat robots; the shooter, IW, DivOruzi and the games still to come but these two
// take none.
const std::set<std::string> MakersSeatRobots = {
    "ludu",       "photo",     "atallo",  "pasur4barg", "uno",       "fekr",     "checkers",
    "backgammon", "dot",       "debarna", "domino",     "shelem",    "carom",    "quiz",
    "airsoccer",  "rorezared", "hokm2n",  "mafia",      "godfather", "zodyak",   "arrowfell",
    "hearts",     "billiard",  "hokm",    "chess",      "coup",      "monopoly", "shadowcouncil"};

// The maker of a room seats a robot in every game of the list and in no other, and a tile that says "without robots"
// belongs to a game that no robot plays and nobody seats one in.
TEST(Catalogue, ARoomsMakerSeatsRobotsInTheGamesThatTakeThem) {
    const GameCatalog server = ServerGames();
    for (const GameServerEntry& entry : server.Entries()) {
        const GameDescriptor& game = entry.Game;
        SCOPED_TRACE(game.Key);
        RoomBed bed({entry});
        bed.MakeRoom("maker", {.roomType = game.Key, .PlayerGameCapacity = game.Seats});
        bed.Sit("maker", 0);
        constexpr char Robot[] = "robot1x123456";
        bed.AddRobot(Robot, game.Seats - 1);
        const bool seated = bed.Room().IsUserSeated(Robot);
        EXPECT_EQ(seated, MakersSeatRobots.contains(game.Key));
        if (seated) EXPECT_TRUE(bed.Room().GetUserById(Robot)->IsReady);
    }
    for (const GameDescriptor& game : GamesToCome().All()) {
        if (!server.Contains(game.Key))
            EXPECT_EQ(game.ModeratorAddsRobots, MakersSeatRobots.contains(game.Key)) << game.Key;
    }
    for (const GameClientEntry& entry : ClientGames()) {
        if (entry.Bank.Summary.find("بدون ربات") == std::string::npos) continue;
        SCOPED_TRACE(entry.Game.Key);
        const GameDescriptor& game = *server.Describe(entry.Game.Key);
        EXPECT_FALSE(game.RobotPlayers || game.ModeratorAddsRobots);
        EXPECT_FALSE(game.RobotRooms || game.QuickMatch);
    }
}

// A client older than a game is offered the update and stays standing, and a client of the game's least version sits;
// the versions below 2 are as low as they read. Every other game asks for no version.
TEST(Catalogue, AClientOlderThanItsGameIsAskedToUpdateAndStaysStanding) {
    const std::map<std::string, float> least = {
        {"vurovur", 310},       {"mafia", 310},       {"checkers", 1.89f}, {"zorv", 311},       {"carom", 0.88f},
        {"ironwarden", 310},    {"godfather", 1.95f}, {"hearts", 254},     {"arrowfell", 275},  {"rorezared", 267},
        {"shadowcouncil", 300}, {"hokm2n", 0.83f},    {"billiard", 310},   {"backgammon", 262}, {"ludu", 1.88f},
        {"pasur4barg", 267},    {"shelem", 308},      {"uno", 265},        {"monopoly", 290},   {"airsoccer", 292},
        {"quiz", 0.75f}};
    const GameCatalog server = ServerGames();
    std::set<std::string> tried;
    for (const GameServerEntry& entry : server.Entries()) {
        const GameDescriptor& game = entry.Game;
        SCOPED_TRACE(game.Key);
        const auto found = least.find(game.Key);
        if (found == least.end()) {
            EXPECT_EQ(game.LeastClientVersion, 0);
            continue;
        }
        tried.insert(game.Key);
        RoomBed bed({entry});
        bed.MakeRoom("maker", {.roomType = game.Key, .PlayerGameCapacity = game.Seats});
        const int seat = game.Seats - 1;
        bed.Hub.Connect({.UserId = "old"}, fmt::format("{:.2f}", found->second - 0.01f));
        bed.Sit("old", seat);
        EXPECT_FALSE(bed.Room().IsUserSeated("old"));
        const std::optional<Net_AppUpdate> offer = bed.Hub.Last<Net_AppUpdate>("old");
        ASSERT_TRUE(offer);
        EXPECT_EQ(offer->Msg.Str(), RoomTexts::UpdateTheApp);
        EXPECT_EQ(offer->Url.Str(), bed.Master.Context().Settings.AppDownloadUrl);

        bed.Hub.Connect({.UserId = "recent"}, fmt::format("{}", found->second));
        bed.Sit("recent", seat);
        EXPECT_TRUE(bed.Room().IsUserSeated("recent"));
        EXPECT_FALSE(bed.Hub.Last<Net_AppUpdate>("recent"));
    }
    for (const GameDescriptor& game : GamesToCome().All()) {
        if (server.Contains(game.Key)) continue;
        const auto found = least.find(game.Key);
        EXPECT_EQ(game.LeastClientVersion, found == least.end() ? 0 : found->second) << game.Key;
        if (found != least.end()) tried.insert(game.Key);
    }
    EXPECT_EQ(tried.size(), least.size()) << "a listed game that is neither served nor to come";
}

// A game that forgets its place would fall to the end of the change-game list, or share a place with another.
TEST(Catalogue, EveryGameHasAPlaceOfItsOwnInTheChangeGameList) {
    std::set<int> places;
    const GameCatalog served = ServerGames();
    for (const GameDescriptor& game : served.Descriptors().All()) {
        EXPECT_LT(game.ChangeGamePlace, LastChangeGamePlace) << game.Key;
        EXPECT_TRUE(places.insert(game.ChangeGamePlace).second) << game.Key;
    }
}

// A user's record holds these favourites until he changes them, a newcomer is shown the showpiece games, and each robot
// names one of the robots' favourites; each of the lists names a game once.
TEST(Catalogue, TheFavouritesOfARecordANewcomerAndARobotAreTheGamesInTheirPlaces) {
    const GameCatalog served = ServerGames();
    EXPECT_THAT(served.KeysInPlaces(&GameDescriptor::StoredFavouritePlace),
                testing::ElementsAre("hokm", "ludu", "photo", "mafia", "backgammon"));
    EXPECT_THAT(served.KeysInPlaces(&GameDescriptor::NewcomerPlace),
                testing::ElementsAre(shooterroom::GameKey, "arrowfell", "hokm", "mafia", "carom", "backgammon"));
    EXPECT_THAT(served.KeysInPlaces(&GameDescriptor::RobotFavouritePlace),
                testing::ElementsAre("ludu", "atallo", "photo", "pasur4barg", "hokm", "uno", "backgammon", "chess"));
    for (const auto place : {&GameDescriptor::StoredFavouritePlace, &GameDescriptor::NewcomerPlace,
                             &GameDescriptor::RobotFavouritePlace}) {
        std::set<int> places;
        for (const GameDescriptor& game : served.Descriptors().All()) {
            if (game.*place > 0) EXPECT_TRUE(places.insert(game.*place).second) << game.Key;
        }
    }
}

std::vector<std::string> ServedKeys() {
    const GameCatalog served = ServerGames();
    std::vector<std::string> keys;
    for (const GameServerEntry& entry : served.Entries()) keys.push_back(entry.Game.Key);
    return keys;
}

class CatalogueGame : public testing::TestWithParam<std::string> {};

TEST_P(CatalogueGame, HasAllItNeeds) {
    const std::string& key = GetParam();
    const GameCatalog server = ServerGames();
    const std::vector<GameClientEntry> client = ClientGames();
    const GameDescriptor& game = *server.Describe(key);
    EXPECT_TRUE(std::ranges::any_of(GameTypes(), [&](const GameTypeInfo& type) { return type.Key == key; }))
        << "no place in a profile's levels";
    EXPECT_FALSE(game.Name.empty() || game.Colour.empty());

    EXPECT_EQ(std::ranges::count(GameTypes(), game.Index(), &GameTypeInfo::Index), 1) << "a place that another holds";
    // The icon lies in the game's own folder, which its table carries.
    EXPECT_TRUE(game.Icon.starts_with("qrc:/") && QFile::exists(QString::fromStdString(game.Icon.substr(3))))
        << "no icon " << game.Icon;
    EXPECT_FALSE(game.Info.Text.empty()) << "no info line";

    EXPECT_TRUE(game.Form || game.OwnForm) << "no form row";

    const GameClientEntry* entry = ClientEntryOf(client, key);
    if (entry == nullptr) return;
    EXPECT_TRUE(entry->MakeTable && entry->RegisterRecords);
}

// The values that a control offers: a slider's ends and its start, each choice, a switch's two positions, and each
// value of a multiple choice alone.
std::vector<int> OfferedValues(const FormControl& control) {
    switch (control.Kind) {
        case ControlKind::Slider: {
            std::set<int> values{control.Minimum, control.Initial, control.Maximum};
            return {values.begin(), values.end()};
        }
        case ControlKind::Choice: {
            std::vector<int> positions(std::max(control.Choices.size(), control.ChoicesWithFirstSwitch.size()));
            std::iota(positions.begin(), positions.end(), 0);
            return positions;
        }
        case ControlKind::Switch: return {0, 1};
        case ControlKind::Multiple: {
            std::vector<int> bits;
            for (std::size_t choice = 0; choice < control.Choices.size(); ++choice) bits.push_back(1 << choice);
            return bits;
        }
    }
    return {};
}

// The places of a room's record that its info line shows: a field, with the position in a list where it is one.
using Place = std::pair<RoomField, int>;

// Of a room of the given kind: a part that belongs to another kind of game shows nothing.
std::set<Place> PlacesShown(const InfoLine& info, int gameType) {
    std::set<Place> places;
    const auto note = [&](const InfoValue& value) {
        switch (value.Field) {
            case InfoField::NumDast:
            case InfoField::NumDastChoice: places.insert({RoomField::NumDast, 0}); break;
            case InfoField::Number: places.insert({RoomField::Number, 0}); break;
            case InfoField::GameType: places.insert({RoomField::GameType, 0}); break;
            case InfoField::Boolian: places.insert({RoomField::Boolian, 0}); break;
            case InfoField::Flag: places.insert({RoomField::BoolianList, value.Index}); break;
            case InfoField::Int: places.insert({RoomField::IntList, value.Index}); break;
            case InfoField::Topics: places.insert({RoomField::GenerList, 0}); break;
            default: break;
        }
    };
    for (const InfoValue& value : info.Values) note(value);
    for (const InfoPart& part : info.PartsWhenSet)
        if (!part.ForGameType || *part.ForGameType == gameType) note(part.Value);
    return places;
}

// Where two rooms' settings differ.
std::set<Place> PlacesThatDiffer(const Net_primaryRoom& one, const Net_primaryRoom& other) {
    std::set<Place> places;
    if (one.numdast != other.numdast) places.insert({RoomField::NumDast, 0});
    if (one.Number != other.Number) places.insert({RoomField::Number, 0});
    if (one.GameType != other.GameType) places.insert({RoomField::GameType, 0});
    if (one.boolian != other.boolian) places.insert({RoomField::Boolian, 0});
    if (one.GenerList != other.GenerList) places.insert({RoomField::GenerList, 0});
    const auto lists = [&](const auto& first, const auto& second, RoomField field) {
        for (std::size_t at = 0; at < std::max(first.size(), second.size()); ++at) {
            if (at >= first.size() || at >= second.size() || first[at] != second[at]) places.insert({field, int(at)});
        }
    };
    lists(one.IntList, other.IntList, RoomField::IntList);
    lists(one.BoolianList, other.BoolianList, RoomField::BoolianList);
    return places;
}

// Every game's form, each control at each value that it offers: the room has the game's seats, each value lands in
// the field that the control names (the first switch may also change what a choice stands for), and wherever the room's
// info line shows that field, the line tells the values apart. So a game's form and its info line agree on where its
// settings travel, without a row here.
TEST(Catalogue, EachFormFillsTheFieldsThatItsInfoLineShows) {
    const GameCatalog games = ServerGames();
    const RoomFormList forms(games.Descriptors());
    for (const GameDescriptor& game : games.Descriptors().All()) {
        if (!game.Form) continue;
        SCOPED_TRACE(game.Key);
        const RoomFormLayout* layout = forms.Find(game.Key);
        ASSERT_NE(layout, nullptr);
        for (std::size_t control = 0; control < layout->Controls.size(); ++control) {
            const FormControl& made = layout->Controls[control];
            SCOPED_TRACE(made.Label);
            std::vector<std::pair<Net_primaryRoom, std::string>> rooms;
            for (const int value : OfferedValues(made)) {
                RoomForm form(*layout);
                form.SetValue(control, value);
                Net_primaryRoom room = form.BuildRoom(0);
                room.roomType = game.Key;
                EXPECT_EQ(room.PlayerGameCapacity, game.Seats);
                rooms.emplace_back(room, RoomInfoHelper::BuildRoomInfoSummary(room, "G", &game));
            }
            for (std::size_t one = 0; one < rooms.size(); ++one) {
                for (std::size_t other = one + 1; other < rooms.size(); ++other) {
                    const std::set<Place> differ = PlacesThatDiffer(rooms[one].first, rooms[other].first);
                    EXPECT_TRUE(std::ranges::any_of(differ, [&](const Place& place) {
                        return place.first == made.Field;
                    })) << "two values of the control that leave its field alone";
                    const std::set<Place> shown = PlacesShown(game.Info, rooms[one].first.GameType),
                                          alsoShown = PlacesShown(game.Info, rooms[other].first.GameType);
                    const bool seen = std::ranges::any_of(
                        differ, [&](const Place& place) { return shown.contains(place) || alsoShown.contains(place); });
                    if (seen) EXPECT_NE(rooms[one].second, rooms[other].second) << RoomShape(rooms[one].first);
                }
            }
        }
    }
}

// A short run; `PELMIX_HARNESS_SEEDS=500` plays the long one.
int HarnessSeeds() {
    const char* wanted = std::getenv("PELMIX_HARNESS_SEEDS");
    return wanted && std::atoi(wanted) > 0 ? std::atoi(wanted) : 100;
}

// The driver's game ends from every seed, keeps its secrets and replays exactly.
TEST_P(CatalogueGame, TheHarnessPlaysIt) {
    const std::string& key = GetParam();
    constexpr uint64_t ReplayedEvery = 25;
    constexpr uint64_t RedealtForAPlayerEvery = 5;
    const auto drivers = HarnessDrivers();
    const auto maker = std::ranges::find_if(drivers, [&](auto make) { return make()->Entry().Game.Key == key; });
    ASSERT_NE(maker, drivers.end()) << "listed but has no harness driver";
    const int seeds = HarnessSeeds();
    int decided = 0;
    uint64_t traffic = 0;
    for (uint64_t seed = 0; seed < static_cast<uint64_t>(seeds); ++seed) {
        const std::unique_ptr<GameDriver> first = (*maker)();
        const std::unique_ptr<GameDriver> second = (*maker)();
        const PlayResult result =
            seed % ReplayedEvery == 0 ? PlayRandomGameTwice(*first, *second, seed) : PlayRandomGame(*first, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "from seed " << seed;
        decided += result.HadWinners;
        traffic = traffic * 1099511628211u ^ result.TrafficDigest;
        if (seed % RedealtForAPlayerEvery == 0) {
            const std::unique_ptr<GameDriver> plain = (*maker)();
            const std::unique_ptr<GameDriver> redealt = (*maker)();
            ASSERT_THAT(CheckRedealForAPlayer(*plain, *redealt, seed), testing::IsEmpty()) << "from seed " << seed;
        }
    }
    // What every seed sent, for comparing a change that should not alter a game's traffic.
    std::printf("traffic %s %d %016llx\n", key.c_str(), seeds, static_cast<unsigned long long>(traffic));
    const std::optional<GameDriver::Decided> rule = (*maker)()->Results();
    if (!rule) return;
    EXPECT_GT(decided, rule->Fewest * seeds) << "too few seeds bring a result";
    if (rule->SomeUndecided) EXPECT_LT(decided, seeds);
}

INSTANTIATE_TEST_SUITE_P(Served, CatalogueGame, testing::ValuesIn(ServedKeys()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace pelmix
