// The lists of games agree, every listed game has all that it needs, and the harness plays each of them.
#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <QFile>

#include "client/art/game_art.h"
#include "client/lobby/create/room_form.h"
#include "client/lobby/lists/room_info_helper.h"
#include "games/client_games.h"
#include "games/harness_drivers.h"
#include "games/server_games.h"
#include "protocol/game_types.h"
#include "testing/games/room_shape.h"

namespace pelmix {
namespace {

// Games that the server hosts before their tables are drawn: they may have no client entry yet, and so no form row.
const std::vector<std::string> ServedAheadOfTheirTables = {"zorv"};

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
    for (const QString& type : GameArt().types()) {
        const std::string key = ToStd(type);
        if (!served.Contains(key)) EXPECT_TRUE(colours.insert(GameColor(key)).second) << key;
    }
}

// A tile that says "without robots" promises a table of people: no quick start or robot room fills it with robots, and
// its moderator seats none, but where robots only take the seats that the game leaves to its time limits.
TEST(Catalogue, ATileWithoutRobotsBelongsToAGameThatNoRobotPlays) {
    const std::set<std::string> seatFillers = {"mafia", "rorezared", "shadowcouncil"};
    const GameCatalog server = ServerGames();
    for (const GameClientEntry& entry : ClientGames()) {
        if (entry.Bank.Summary.find("بدون ربات") == std::string::npos) continue;
        SCOPED_TRACE(entry.Game.Key);
        const GameDescriptor& game = *server.Describe(entry.Game.Key);
        EXPECT_FALSE(game.RobotPlayers);
        EXPECT_FALSE(game.RobotRooms || game.QuickMatch);
        EXPECT_EQ(game.ModeratorAddsRobots, seatFillers.contains(game.Key));
    }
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

TEST(Catalogue, EachFormFillsTheFieldsThatItsGameReads) {
    const RoomFormList forms(ServerGames().Descriptors());
    const struct {
        const char* Type;
        std::vector<int> Values;
        const char* Expected;
    } cases[] = {
        {"domino", {}, "2 100 0 false 0 [] []"},
        {"backgammon", {2}, "2 2 0 true 0 [] []"},
        {"chess", {15, 5, 1}, "2 15 5 true 0 [] []"},
        {"billiard", {45, 0, 1}, "2 0 0 false 0 [45] [ny]"},
        {"coup", {1, 0, 1}, "8 0 0 false 0 [] [yny]"},
        {"shelem", {0, 1, 2}, "4 1000 0 false 0 [] [ny]"},
        {"shelem", {1, 0, 2}, "4 1200 0 false 0 [] [yn]"},
        {"dot", {99}, "2 9 0 false 0 [] []"},
        {"monopoly", {1500, 9000, 0, 1}, "4 0 0 true 0 [1500 9000 0] []"},
    };
    for (const auto& [type, values, expected] : cases) {
        RoomForm form(*forms.Find(type));
        for (std::size_t control = 0; control < values.size(); ++control) form.SetValue(control, values[control]);
        EXPECT_EQ(RoomShape(form.BuildRoom(0)), expected) << type;
    }
}

TEST(Catalogue, EachInfoLineShowsItsGamesSettings) {
    const GameCatalog games = ServerGames();
    const std::pair<Net_primaryRoom, const char*> cases[] = {
        {{.roomType = "monopoly", .IntList = {1000, 9000}}, "G  شروع:1000  هدف:9000  دور:0"},
        {{.roomType = "backgammon", .numdast = 2}, "G  5X  سطح:0"},
        {{.roomType = "backgammon", .numdast = 3}, "G  X  سطح:0"},
        {{.roomType = "chess", .numdast = 10, .boolian = true, .Number = 5, .sath = 1},
         "G     سطح:1  زمان:10    فیشر:5  960:✅"},
        {{.roomType = "coup", .BoolianList = {true}}, "G  سطح:0  ✅  ❌  ❌"},
        {{.roomType = "uno", .numdast = 3}, "G  3X  سطح:0"},
    };
    for (const auto& [room, line] : cases) {
        EXPECT_EQ(RoomInfoHelper::BuildRoomInfoSummary(room, "G", games.Describe(room.roomType)), line);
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
