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

TEST(Catalogue, BothListsHoldTheSameGamesEachWithAllItNeeds) {
    const GameCatalog server = ServerGames();
    const std::vector<GameClientEntry> client = ClientGames();
    ASSERT_EQ(server.Entries().size(), client.size());
    for (const GameClientEntry& entry : client) {
        const GameDescriptor& game = entry.Game;
        SCOPED_TRACE(game.Key);
        const GameDescriptor* served = server.Describe(game.Key);
        ASSERT_NE(served, nullptr) << "no server entry";
        EXPECT_EQ(served->Name, game.Name);
        EXPECT_TRUE(std::ranges::any_of(GameTypes(), [&](const GameTypeInfo& type) { return type.Key == game.Key; }))
            << "no place in a profile's levels";
        EXPECT_FALSE(game.Name.empty() || game.Colour.empty());
        EXPECT_TRUE(entry.MakeTable && entry.Accepts && entry.RegisterRecords);

        const std::string icon = std::filesystem::path(game.Icon).filename();
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(PELMIX_TESTS_FOLDER) / "../../assets/games" / icon))
            << "no icon " << icon;
        // Mafia brings its own creation panel.
        if (game.Key != mafia::Descriptor().Key) EXPECT_NE(FindRoomFormLayout(game.Key), nullptr) << "no form row";
        EXPECT_FALSE(RoomInfoHelper::BuildRoomInfoSummary({.roomType = game.Key}, game.Name).empty()) << "no info line";
    }
}

// Every listed game has a driver, and from every seed its game ends, keeps its secrets and replays exactly.
TEST(Catalogue, TheHarnessPlaysEveryListedGame) {
    constexpr uint64_t Seeds = 500;
    constexpr uint64_t ReplayedEvery = 25;
    const auto drivers = HarnessDrivers();
    const GameCatalog listed = ServerGames();
    for (const GameServerEntry& entry : listed.Entries()) {
        const std::string& key = entry.Game.Key;
        const auto maker = std::ranges::find_if(drivers, [&](auto make) { return make()->Entry().Game.Key == key; });
        ASSERT_NE(maker, drivers.end()) << key << " is listed but has no harness driver";
        for (uint64_t seed = 0; seed < Seeds; ++seed) {
            const std::unique_ptr<GameDriver> first = (*maker)();
            const std::unique_ptr<GameDriver> second = (*maker)();
            const PlayResult result =
                seed % ReplayedEvery == 0 ? PlayRandomGameTwice(*first, *second, seed) : PlayRandomGame(*first, seed);
            ASSERT_THAT(result.Problems, testing::IsEmpty()) << key << " from seed " << seed;
        }
    }
}

}  // namespace
}  // namespace pelmix
