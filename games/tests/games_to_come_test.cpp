#include <gtest/gtest.h>

#include <QFile>

#include "client/lobby/lists/room_info_helper.h"
#include "client/lobby/room/room_rules.h"
#include "games/action/divoruzi/records.h"
#include "games/client_games.h"
#include "games/games_to_come.h"
#include "protocol/game_descriptor.h"
#include "protocol/game_types.h"
#include "testing/client/offline_client.h"
#include "testing/client/seat_picture.h"

namespace pelmix {
namespace {

// The rows of the games still to come that the catalogue registers into the client, without those of the games that
// it plays.
std::vector<GameClientEntry> RowsToCome() {
    std::vector<GameClientEntry> rows = ClientCatalogue();
    std::erase_if(rows, [](const GameClientEntry& row) { return static_cast<bool>(row.MakeTable); });
    return rows;
}

// A game still to come, which no folder holds, is known to the client by the row that the catalogue registers: it has
// no tile, its picture, where it has one, is carried beside the list, and the lobby starts, seats and reads its rooms
// by its descriptor.
TEST(GamesToCome, TheClientKnowsThemByTheirRowsInTheCatalogue) {
    OfflineClient app(RowsToCome());
    const ClientCode& client = app.Client;
    for (const GameDescriptor& game : GamesToCome().All()) {
        SCOPED_TRACE(game.Key);
        EXPECT_EQ(client.DescribeGame(game.Key), nullptr);
        EXPECT_EQ(client.GameBankShoter(game.Key), nullptr) << "a tile";
        const GameDescriptor* known = client.DescribeGameToCome(game.Key);
        ASSERT_NE(known, nullptr);
        EXPECT_EQ(known, client.DescribeListedOrToCome(game.Key));
        if (known->Icon.empty()) continue;  // The lobby gives it the pair of dice.
        EXPECT_TRUE(known->Icon.starts_with("qrc:/") && QFile::exists(QString::fromStdString(known->Icon.substr(3))))
            << "no picture " << known->Icon;
    }

    // One character a seat: ready, sitting or free.
    const struct {
        const char* Type;
        std::string_view Seats;
        bool CanStart;
    } cases[] = {
        {"tank", "RRRRRR", true},
        {"tank", "RRRRR.", false},
        {"godfather", "..RRRRRRR", true},
        {"godfather", "RRRRRRRR.", false},
    };
    for (const auto& [type, picture, canStart] : cases) {
        EXPECT_EQ(CanStartBy(client.DescribeListedOrToCome(type), picture), canStart) << type << ' ' << picture;
    }
    EXPECT_EQ(FreeSeatLabel(client.DescribeListedOrToCome("zodyak"), 1).Text, "ناظر");
    EXPECT_FALSE(HasRobots(client.DescribeListedOrToCome("tank")));
    EXPECT_TRUE(HasRobots(client.DescribeListedOrToCome("godfather")));

    const Net_primaryRoom sherlock{.roomType = "godfather", .IntList = {0, 0, 0, 0, 0, 0, 2}};
    EXPECT_EQ(RoomInfoHelper::BuildRoomInfoSummary(sherlock, "G", nullptr, client.DescribeGameToCome("godfather")),
              "شرلوک هولمز  سطح:0");
    EXPECT_EQ(RoomInfoHelper::BuildRoomInfoSummary({.roomType = "tank", .numdast = 5}, "تانک", nullptr,
                                                   client.DescribeGameToCome("tank")),
              "تانک  زمان: 5");
}

// The tank game has no level of its own: its players are shown and held to their DivOruzi level.
TEST(GamesToCome, TheTanksPlayersAreRankedByDivOruzi) {
    const Net_Profile profile{.Sath = std::vector<int>(GameIndexCount, 1)};
    Net_Profile ranked = profile;
    ranked.Sath[divoruzi::GameIndex] = 17;
    EXPECT_EQ(StaticProfileManager::GetLevelIndex("tank"), divoruzi::GameIndex);
    EXPECT_EQ(StaticProfileManager::GetLevel(ranked, StaticProfileManager::GetLevelIndex("tank")), 17);
    EXPECT_EQ(StaticProfileManager::GetLevelIndex(divoruzi::GameKey), divoruzi::GameIndex);
    // Its own key keeps the place of an unknown one, where nothing of it is written.
    EXPECT_EQ(StaticProfileManager::GetGameIndex("tank"), 0);
}

}  // namespace
}  // namespace pelmix
