#include <gtest/gtest.h>

#include "client/lobby/lists/room_info_helper.h"
#include "client/lobby/room/room_rules.h"
#include "games/action/divoruzi/records.h"
#include "games/games_to_come.h"
#include "protocol/game_descriptor.h"
#include "protocol/game_types.h"
#include "testing/client/seat_picture.h"

namespace pelmix {
namespace {

// A game still to come, which no list of games holds, starts, seats and reads in the lobby by its entry in the list of
// games to come.
TEST(GamesToCome, TheLobbyStartsAndShowsTheirRoomsByTheirEntries) {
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
        EXPECT_EQ(CanStartBy(nullptr, type, picture), canStart) << type << ' ' << picture;
    }
    EXPECT_EQ(FreeSeatLabel(nullptr, "zodyak", 1).Text, "ناظر");
    EXPECT_FALSE(HasRobots(nullptr, "tank"));
    EXPECT_TRUE(HasRobots(nullptr, "godfather"));

    const Net_primaryRoom sherlock{.roomType = "godfather", .IntList = {0, 0, 0, 0, 0, 0, 2}};
    EXPECT_EQ(RoomInfoHelper::BuildRoomInfoSummary(sherlock, "G", nullptr), "شرلوک هولمز  سطح:0");
    EXPECT_EQ(RoomInfoHelper::BuildRoomInfoSummary({.roomType = "tank", .numdast = 5}, "تانک", nullptr),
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
