// Which team a score limit gives the match to, from the room's two team scores.
#include <gtest/gtest.h>

#include "shooter/core/utility_helper.h"
#include "shooter/net/keys.h"
#include "shooter/net/room_state.h"

namespace pelmix::shooter {
namespace {

TEST(UtilityHelper, ATeamWinsAtTheLimitAndEqualScoresThereAreEveryones) {
    const struct {
        int32_t Team1, Team2, Limit;
        Team Won;
    } cases[] = {{49, 49, 50, Team::None}, {50, 49, 50, Team::Team1}, {12, 51, 50, Team::Team2},
                 {50, 50, 50, Team::All},  {0, 0, 1, Team::None},     {3, 7, 5, Team::Team2}};
    for (const auto& each : cases) {
        zv_LiteNetRoom room;
        room.CustomProperties->Set(std::string(Keys::Team1Score), each.Team1);
        room.CustomProperties->Set(std::string(Keys::Team2Score), each.Team2);
        EXPECT_EQ(zv_UtilityHelper::CheckIfATeamWon(&room, each.Limit), each.Won)
            << each.Team1 << ":" << each.Team2 << " to " << each.Limit;
    }
    // A room without scores counts nothing for either team.
    EXPECT_EQ(zv_UtilityHelper::CheckIfATeamWon(nullptr, 5), Team::None);
}

}  // namespace
}  // namespace pelmix::shooter
