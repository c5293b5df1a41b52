// How somebody comes to watch a running game of each listed game: the running-games list of the games that may be
// watched from it, and for every game a friend who follows a player in, whose table reads what he is sent.
#include <gmock/gmock.h>

#include "games/client_games.h"
#include "games/harness_drivers.h"
#include "games/server_games.h"
#include "platform/json/record_registry.h"
#include "protocol/notice_records.h"
#include "testing/games/room_bed.h"

namespace pelmix {
namespace {

// The watcher's user id. He is none of the people seated by the harness, so he enters the room
// only by following one of them.
constexpr char Friend[] = "friend";

// Keys are taken from the server's catalog with no look at drivers, so a served game that has no
// driver fails its case at the first assertion instead of dropping out.
std::vector<std::string> ServedKeys() {
    const GameCatalog served = ServerGames();
    std::vector<std::string> keys;
    for (const GameServerEntry& entry : served.Entries()) keys.push_back(entry.Game.Key);
    return keys;
}

class WatchingAGame : public testing::TestWithParam<std::string> {};

TEST_P(WatchingAGame, IsListedWhereItMayBeAndAFriendWhoFollowsAPlayerInWatchesIt) {
    const std::string& key = GetParam();
    const std::unique_ptr<GameDriver> driver = DriverOf(key);
    ASSERT_NE(driver, nullptr);
    const GameDescriptor& game = driver->Entry().Game;
    RoomBed bed({driver->Entry()});
    const std::vector<std::string> people = StartAsTheHarnessSeatsIt(bed, *driver);
    ASSERT_FALSE(people.empty());
    const std::string& player = people.front();
    ASSERT_TRUE(bed.Room().IsInGame());

    // Asked for before he follows anyone, so the answer is the one an outsider gets.
    bed.Send(Friend, Net_SeeData{.Type = "sendmelist", .Type2 = key, .Net_Profile = {.UserId = Friend}});
    const std::vector<Net_SeeData> listed = bed.Hub.SentOf<Net_SeeData>(Friend);
    if (game.ListsLiveGames) {
        ASSERT_THAT(listed, testing::SizeIs(1)) << "a running game that may be watched is listed";
        ASSERT_THAT(listed[0].Net_SeeDatas, testing::SizeIs(1));
        EXPECT_EQ(listed[0].Net_SeeDatas[0].RoomID, RoomBed::RoomId);
    } else {
        // Such a game is answered with no list at all, not with an empty one, and a single message
        // takes its place.
        EXPECT_THAT(listed, testing::IsEmpty());
        EXPECT_THAT(bed.Hub.SentOf<Net_ServerMessage>(Friend), testing::SizeIs(1)) << "the privacy notice";
    }

    bed.Send(Friend, Net_Follow{.FollowTarget = player, .SenderUserID = Friend});
    const SessionUser* watcher = bed.Room().GetUserById(Friend);
    // Where spectators are not taken, the follow must leave him out of the room, and there is no
    // state left to check.
    if (!game.Spectators) {
        EXPECT_EQ(watcher, nullptr);
        return;
    }
    ASSERT_NE(watcher, nullptr) << "following " << player << " takes the friend in";
    EXPECT_TRUE(watcher->IsSpectator);
    std::vector<Net_RoomOrGameData> states = bed.Hub.SentOf<Net_RoomOrGameData>(Friend);
    // Other room data may reach him as well; just the full state counts, and it must come exactly
    // once.
    std::erase_if(states, [](const Net_RoomOrGameData& sent) { return sent.Type != RoomDataType::FullState; });
    ASSERT_THAT(states, testing::SizeIs(1)) << "the game as it stands";
    const std::vector<GameClientEntry> tables = ClientGames();
    const auto table = std::ranges::find(tables, key, [](const GameClientEntry& entry) { return entry.Game.Key; });
    ASSERT_NE(table, tables.end());
    // Filled by this game's table alone, so a record that only some other table registers does not
    // pass.
    RecordRegistry read;
    table->RegisterRecords(read);
    ASSERT_TRUE(states[0].GameData);
    EXPECT_NE(read.Find(states[0].GameData.Type()->Name), nullptr)
        << "the table reads what a spectator is sent: " << states[0].GameData.TypeName();
}

INSTANTIATE_TEST_SUITE_P(Served, WatchingAGame, testing::ValuesIn(ServedKeys()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace pelmix
