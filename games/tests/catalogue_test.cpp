// The lists of games agree, every listed game has all that it needs, and the harness plays each of them.
#include <gmock/gmock.h>

#include <filesystem>

#include "client/lobby/create/room_forms.h"
#include "client/lobby/lists/room_info_helper.h"
#include "games/client_games.h"
#include "games/harness_drivers.h"
#include "games/mafia/model/descriptor.h"
#include "games/server_games.h"
#include "protocol/game_types.h"

namespace pelmix {
namespace {

// Games that the server hosts before their tables are drawn: they may have no client entry yet, and so no form row.
const std::vector<std::string> ServedAheadOfTheirTables = {"billiard"};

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

    const std::string icon = std::filesystem::path(game.Icon).filename();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(PELMIX_TESTS_FOLDER) / "../../assets/games" / icon))
        << "no icon " << icon;
    EXPECT_FALSE(RoomInfoHelper::BuildRoomInfoSummary({.roomType = key}, game.Name).empty()) << "no info line";

    const GameClientEntry* entry = ClientEntryOf(client, key);
    if (entry == nullptr) return;
    EXPECT_TRUE(entry->MakeTable && entry->Accepts && entry->RegisterRecords);
    // Mafia brings its own creation panel.
    if (key != mafia::Descriptor().Key) EXPECT_NE(FindRoomFormLayout(key), nullptr) << "no form row";
}

// The driver's game ends from every seed, keeps its secrets and replays exactly.
TEST_P(CatalogueGame, TheHarnessPlaysIt) {
    const std::string& key = GetParam();
    constexpr uint64_t Seeds = 500;
    constexpr uint64_t ReplayedEvery = 25;
    const auto drivers = HarnessDrivers();
    const auto maker = std::ranges::find_if(drivers, [&](auto make) { return make()->Entry().Game.Key == key; });
    ASSERT_NE(maker, drivers.end()) << "listed but has no harness driver";
    for (uint64_t seed = 0; seed < Seeds; ++seed) {
        const std::unique_ptr<GameDriver> first = (*maker)();
        const std::unique_ptr<GameDriver> second = (*maker)();
        const PlayResult result =
            seed % ReplayedEvery == 0 ? PlayRandomGameTwice(*first, *second, seed) : PlayRandomGame(*first, seed);
        ASSERT_THAT(result.Problems, testing::IsEmpty()) << "from seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Served, CatalogueGame, testing::ValuesIn(ServedKeys()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace pelmix
